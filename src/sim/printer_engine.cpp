#include "sim/printer_engine.h"

#include <algorithm>
#include <utility>

#include "sim/key_line.h"

namespace vorn::sim {

namespace {

constexpr std::uint8_t kTextEnd = 0x00;

}  // namespace

PrinterEngine::PrinterEngine(ModelProfile profile, SimFaults faults)
    : profile_(std::move(profile)),
      faults_(faults),
      values_(profile_.values.begin(), profile_.values.end()) {}

void PrinterEngine::connect() {
  decoder_.clear();
  answers_.clear();
  connectionBytes_ = 0;
  dropped_ = false;
}

std::size_t PrinterEngine::receive(std::span<const std::uint8_t> bytes) {
  if (dropped_) {
    return 0;
  }
  std::size_t taken = bytes.size();
  if (faults_.disconnectAfter) {
    taken = std::min(taken, *faults_.disconnectAfter - std::min(connectionBytes_, *faults_.disconnectAfter));
  }
  const auto accepted = bytes.first(taken);
  connectionBytes_ += taken;
  journal_.recordBytes(accepted);
  decoder_.feed(accepted);
  while (auto frame = decoder_.next()) {
    carryOut(*frame);
  }
  if (faults_.disconnectAfter && connectionBytes_ >= *faults_.disconnectAfter) {
    dropped_ = true;
    answers_.clear();
  }
  return taken;
}

std::vector<ScheduledAnswer> PrinterEngine::takeAnswers() {
  std::vector<ScheduledAnswer> answers;
  answers.swap(answers_);
  return answers;
}

std::optional<std::string> PrinterEngine::value(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

void PrinterEngine::setValue(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

void PrinterEngine::carryOut(const Frame& frame) {
  switch (frame.kind) {
    case FrameKind::ProtocolQuestion:
      journal_.recordCommand({CommandKind::ProtocolQuestion, {}, {}, frame.raw});
      answer({static_cast<std::uint8_t>(profile_.protocolCode)});
      return;
    case FrameKind::GetVersion:
      journal_.recordCommand({CommandKind::GetVersion, {}, {}, frame.raw});
      answer(profile_.version);
      return;
    case FrameKind::KeyLine:
      carryOutKeyLine(frame);
      return;
    case FrameKind::Data:
      journal_.recordCommand({CommandKind::Data, {}, {}, frame.raw});
      return;
  }
}

void PrinterEngine::carryOutKeyLine(const Frame& frame) {
  const KeyLine line = ParseKeyLine(frame.body);
  if (line.verb == "getval") {
    journal_.recordCommand({CommandKind::GetVal, line.name, {}, frame.raw});
    Bytes text = TextBytes(value(line.name).value_or(std::string{}));
    text.push_back(kTextEnd);
    answer(text);
  } else if (line.verb == "setval") {
    std::string stored = Unquoted(line.arguments);
    journal_.recordCommand({CommandKind::SetVal, line.name, stored, frame.raw});
    setValue(line.name, std::move(stored));
  } else if (line.verb == "do") {
    journal_.recordCommand({CommandKind::Do, line.name, line.arguments, frame.raw});
    doAction(line.name);
  } else {
    journal_.recordCommand({CommandKind::OtherKeyLine, line.verb, frame.body, frame.raw});
  }
}

void PrinterEngine::doAction(const std::string& action) {
  if (action == "factory_default") {
    values_ = {profile_.values.begin(), profile_.values.end()};
  } else if (action == "reset_printer") {
    // A printer that restarts loses whatever it had not yet read.
    decoder_.clear();
  }
}

void PrinterEngine::answer(const Bytes& bytes) {
  if (auto scheduled = ScheduleAnswer(bytes, faults_)) {
    answers_.push_back(std::move(*scheduled));
  }
}

}  // namespace vorn::sim
