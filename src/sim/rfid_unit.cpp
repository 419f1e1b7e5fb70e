/*
 * Models a printer's RFID unit: RfidUnitOf gives the profile for a model, and RfidUnit parses and
 * carries out tag commands in carryOut. With runsOnPrint set, command only queues each value, and
 * print later runs the queue in order, returns the last answer and empties it; otherwise command
 * answers at once. The fault flags are checked only after a command has parsed, so a malformed
 * command answers NG even when no tag is present.
 */
#include "sim/rfid_unit.h"

#include <charconv>

namespace vorn::sim {

namespace {

constexpr std::string_view kFieldsAfterVerb = "h,2,1,";

Bytes textBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

const Bytes kWriteOk = textBytes(std::string_view("ok\0ok\0", 6));
const Bytes kWriteNg = textBytes(std::string_view("NG\0NG\0", 6));
const Bytes kNg = textBytes(std::string_view("NG\0", 3));
const Bytes kNoTag = textBytes("error");

// Accepts only a whole decimal string: "8" gives 8, while "8x" or "" gives nothing.
std::optional<std::size_t> byteCount(std::string_view text) {
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

}  // namespace

std::optional<RfidUnitProfile> RfidUnitOf(std::string_view model) {
  if (model == "Rowan-R") return RfidUnitProfile{true, "RF 2.1.0", "E28011606000020A4C5B3F17"};
  return std::nullopt;
}

RfidUnit::RfidUnit(RfidUnitProfile profile) : profile_(std::move(profile)), tag_(profile_.tag) {}

void RfidUnit::startJob() { job_.clear(); }

std::optional<Bytes> RfidUnit::command(std::string_view value, const SimFaults& faults) {
  if (profile_.runsOnPrint) {
    job_.emplace_back(value);
    return std::nullopt;
  }
  return carryOut(value, faults);
}

std::optional<Bytes> RfidUnit::print(const SimFaults& faults) {
  if (job_.empty()) return std::nullopt;
  Bytes answer;
  for (const std::string& value : job_) answer = carryOut(value, faults);
  job_.clear();
  return answer;
}

Bytes RfidUnit::carryOut(std::string_view value, const SimFaults& faults) {
  if (value.size() < 2 || value[1] != ',' || value.substr(2, kFieldsAfterVerb.size()) != kFieldsAfterVerb) return kNg;
  const char verb = value[0];
  // For "r,h,2,1,4", rest is "4".
  std::string_view rest = value.substr(2 + kFieldsAfterVerb.size());
  if (faults.rfidNoTag) return kNoTag;
  if (verb == 'w') {
    if (faults.rfidNg) return kWriteNg;
    tag_ = std::string(rest);
    return kWriteOk;
  }
  // Any verb other than w, r or s leaves count empty and answers NG.
  std::optional<std::size_t> count;
  if (verb == 'r') {
    count = byteCount(rest);
  } else if (verb == 's') {
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) return kNg;
    count = byteCount(rest.substr(0, comma));
    // The tag is replaced only when the count parses and no NG fault is set, so a bad count leaves
    // the old data in place.
    if (count && !faults.rfidNg) tag_ = std::string(rest.substr(comma + 1));
  }
  if (!count || *count == 0 || faults.rfidNg) return kNg;
  // A read of N bytes answers the first 2N characters of the tag: N 4 on the 24-character starting
  // tag gives 8 characters, and a count past the tag's length gives the whole tag.
  return textBytes(std::string_view(tag_).substr(0, 2 * *count));
}

int RfidOperationMs(const SimFaults& faults) { return faults.rfidDelayMs.value_or(kRfidOperationMs); }

}  // namespace vorn::sim
