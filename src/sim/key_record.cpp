/*
 * Reads binary getkey and setkey records by fixed offsets, and builds the fixed-length answer to a
 * getkey from a stored value.
 */
#include "sim/key_record.h"

#include <algorithm>
#include <string_view>

namespace vorn::sim {

namespace {

constexpr std::size_t kVerbAt = 7;
constexpr std::size_t kModeAt = 15;
constexpr std::size_t kDataAt = 19;

}  // namespace

std::optional<KeyRecord> ParseKeyRecord(std::span<const std::uint8_t> raw) {
  // Nineteen bytes cover the header up to the data, so the field reads below stay in range.
  if (raw.size() < kDataAt) {
    return std::nullopt;
  }
  const std::string_view verb(reinterpret_cast<const char*>(raw.data()) + kVerbAt, 6);
  if (verb != "getkey" && verb != "setkey") {
    return std::nullopt;
  }
  KeyRecord record;
  record.set = verb == "setkey";
  record.mode = raw[kModeAt];
  record.key = static_cast<std::uint16_t>(raw[kModeAt + 1] | (raw[kModeAt + 2] << 8));
  record.length = raw[kModeAt + 3];
  if (record.set) {
    // A setkey must hold exactly its announced length of data, and any other size is no record.
    // Bytes after a getkey's header are not checked.
    if (raw.size() != kDataAt + record.length) {
      return std::nullopt;
    }
    record.data.assign(raw.begin() + kDataAt, raw.end());
  }
  return record;
}

Bytes GetKeyAnswer(const Bytes& stored, std::uint8_t length) {
  Bytes answer(length, 0);
  std::copy_n(stored.begin(), std::min(stored.size(), answer.size()), answer.begin());
  return answer;
}

}  // namespace vorn::sim
