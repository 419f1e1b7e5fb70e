/*
 * Turns the bytes a client sends into journal entries, setting changes and queued answers for the
 * virtual printer. receive() counts each byte against the disconnect fault and journals it. In
 * package mode it hands the bytes to the package receiver; otherwise it feeds the decoder and
 * passes each complete frame to carryOut, which dispatches on the frame kind. Settings are held
 * twice, in current_ and saved_, and each path here that changes saved_ hands it to the save sink
 * when one is set. Answers pass through answer(), which schedules them with the faults and queues
 * them until takeAnswers() swaps them out.
 */
#include "sim/printer_engine.h"

#include "sim/status_block.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "sim/block_families.h"
#include "sim/key_line.h"
#include "sim/key_record.h"
#include "sim/named_value_lists.h"
#include "sim/network_settings.h"
#include "sim/param_block.h"

namespace vorn::sim {

namespace {

// The byte appended after every text answer; the utility's text reads stop at it.
constexpr std::uint8_t kTextEnd = 0x00;

// Even an empty text answers one byte, the lone kTextEnd, so the client's read still ends.
Bytes textAnswer(const std::string& text) {
  Bytes bytes = TextBytes(text);
  bytes.push_back(kTextEnd);
  return bytes;
}

// Most significant byte first: 0x01020304 gives 01 02 03 04.
Bytes bigEndian32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// A "PRINT" line of a CPCL label, at the start of the bytes or of a line.
bool holdsPrintLine(const Bytes& raw) {
  // Only "PRINT" followed by CR LF counts; a line ended by a bare LF, or one the bytes cut off
  // before its line end, is not found here.
  constexpr std::string_view kPrintLine = "PRINT\r\n";
  const std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
  // Each match is tried in turn, starting one past the previous one, so a "PRINT\r\n" inside a
  // line does not hide a later one that starts a line.
  for (auto at = text.find(kPrintLine); at != std::string_view::npos; at = text.find(kPrintLine, at + 1)) {
    if (at == 0 || text[at - 1] == '\n') return true;
  }
  return false;
}

// Accepts only a whole decimal number from 0 to highest: "3" with highest 5 gives 3, while "7",
// "-1", "3x", "" or a number too big for int give nothing, since end must reach the string's end
// and error must be clear.
std::optional<int> levelOf(const std::string& value, int highest) {
  int level = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || level < 0 || level > highest) {
    return std::nullopt;
  }
  return level;
}

}  // namespace

// current_, saved_ and storage_ copy from profile_, which is declared before them and so already
// holds the moved-in profile.
PrinterEngine::PrinterEngine(ModelProfile profile, SimFaults faults)
    : profile_(std::move(profile)),
      faults_(faults),
      current_(profile_.settings),
      saved_(profile_.settings),
      storage_(profile_.storage) {
  // Without an RFID unit in the profile rfid_ stays empty, and every RFID path below returns
  // early.
  if (profile_.rfid) rfid_.emplace(*profile_.rfid);
}

void PrinterEngine::connect() {
  // A transfer the previous connection left open is ended before the decoder's leftover bytes are
  // cleared.
  endTransferOnDrop();
  recordFirmwareImage();
  decoder_.clear();
  answers_.clear();
  connectionBytes_ = 0;
  dropped_ = false;
}

void PrinterEngine::disconnected() {
  // Bytes the decoder still held when the connection closed are carried out as a final frame
  // before the print job reader reads its last line.
  if (auto rest = decoder_.takeRest()) carryOut(*rest);
  decoder_.clear();
  if (auto line = printJobs_.finish()) recordJobs({std::move(*line)});
  recordFirmwareImage();
}

std::size_t PrinterEngine::receive(std::span<const std::uint8_t> bytes) {
  if (dropped_) {
    return 0;
  }
  std::size_t taken = bytes.size();
  if (faults_.disconnectAfter) {
    // The inner min keeps the subtraction from wrapping when the count has already passed the
    // limit: with a limit of 100, 90 bytes counted and 20 given, 10 are taken; at 100 or more,
    // none are.
    taken = std::min(taken, *faults_.disconnectAfter - std::min(connectionBytes_, *faults_.disconnectAfter));
  }
  const auto accepted = bytes.first(taken);
  connectionBytes_ += taken;
  journal_.recordBytes(accepted);
  // Package-mode bytes skip the decoder and return before the drop check below.
  if (updateMode_ == UpdateMode::kPackage) {
    receivePackage(accepted);
    return taken;
  }
  decoder_.feed(accepted);
  while (auto frame = decoder_.next()) {
    carryOut(*frame);
  }
  // The drop comes after the frames are carried out and clears the answers they queued, so the
  // client gets none of them.
  if (faults_.disconnectAfter && connectionBytes_ >= *faults_.disconnectAfter) {
    dropped_ = true;
    answers_.clear();
  }
  return taken;
}

std::vector<ScheduledAnswer> PrinterEngine::takeAnswers() {
  std::vector<ScheduledAnswer> answers;
  // The swap leaves answers_ empty for the next batch.
  answers.swap(answers_);
  return answers;
}

std::optional<std::string> PrinterEngine::value(std::string_view key) const {
  const auto found = current_.values.find(key);
  if (found == current_.values.end()) {
    return std::nullopt;
  }
  return found->second;
}

void PrinterEngine::setValue(std::string_view key, std::string value) {
  current_.values.insert_or_assign(std::string(key), std::move(value));
  // On a model whose block holds the network settings, the block's bytes are rewritten to match
  // the changed value.
  if (IsNetworkSetting(key) && BlockHoldsNetwork(profile_.name)) PutNetworkIntoBlock(current_.values, current_.block);
}

std::optional<Bytes> PrinterEngine::key(std::uint16_t number) const {
  const auto found = current_.keys.find(number);
  if (found == current_.keys.end()) {
    return std::nullopt;
  }
  return found->second;
}

void PrinterEngine::keepNetworkValue(const std::string& name, const std::string& value) {
  current_.values.insert_or_assign(name, value);
  saved_.values.insert_or_assign(name, value);
  // The block of such a model shows the interface's one configuration too.
  if (BlockHoldsNetwork(profile_.name)) {
    PutNetworkIntoBlock(current_.values, current_.block);
    PutNetworkIntoBlock(saved_.values, saved_.block);
  }
  if (saveSink_) {
    saveSink_(saved_);
  }
}

void PrinterEngine::setKey(std::uint16_t number, Bytes value) {
  current_.keys.insert_or_assign(number, std::move(value));
}

void PrinterEngine::restoreSaved(PrinterSettings saved) {
  saved_ = std::move(saved);
  // No save sink is called here.
  current_ = saved_;
}

void PrinterEngine::carryOut(const Frame& frame) {
  // Any frame other than a file frame ends an open transfer first, so a file whose last frame was
  // full is completed when the next command arrives.
  if (frame.kind != FrameKind::FileFrame && receiver_.open()) {
    finishFile();
  }
  switch (frame.kind) {
    case FrameKind::ProtocolQuestion:
      record(CommandKind::ProtocolQuestion, frame);
      answer({static_cast<std::uint8_t>(profile_.protocolCode)});
      return;
    case FrameKind::GetVersion:
      record(CommandKind::GetVersion, frame);
      answer(profile_.version);
      return;
    case FrameKind::GetJourney:
      record(CommandKind::GetJourney, frame);
      answer(bigEndian32(profile_.printedLength));
      return;
    case FrameKind::BlockRead:
      record(CommandKind::BlockRead, frame);
      answer(blockAnswer());
      return;
    case FrameKind::BlockWrite:
      writeBlock(frame);
      return;
    case FrameKind::KeyLine:
      carryOutKeyLine(frame);
      return;
    case FrameKind::KeyRecord:
      carryOutKeyRecord(frame);
      return;
    case FrameKind::FrontLearn:
      record(CommandKind::FrontLearn, frame);
      answer(textAnswer(value("front_ad").value_or(std::string{})));
      return;
    case FrameKind::EscSelfTest:
      // The last raw byte is the command's argument, journaled as its decimal value.
      record(CommandKind::EscSelfTest, frame, {}, std::to_string(frame.raw.back()));
      return;
    case FrameKind::RealTimeStatus:
      record(CommandKind::RealTimeStatus, frame, {}, std::to_string(frame.raw.back()));
      answer(RealTimeStatusAnswer(frame.raw.back()));
      return;
    case FrameKind::EscFactoryReset:
      record(CommandKind::EscFactoryReset, frame);
      backToFactory();
      return;
    case FrameKind::SelfTest:
      record(CommandKind::SelfTest, frame);
      return;
    case FrameKind::LabelLearn:
      record(CommandKind::LabelLearn, frame);
      return;
    case FrameKind::DensityTest:
      record(CommandKind::DensityTest, frame);
      return;
    case FrameKind::DfuMode:
      record(CommandKind::DfuMode, frame);
      // A frame led by 0x1D selects packet mode; any other DFU frame selects the external tool's
      // mode.
      enterUpdateMode(frame.raw.front() == 0x1D ? UpdateMode::kPackets : UpdateMode::kExternalTool);
      return;
    case FrameKind::FirmwarePacket:
      takeFirmwarePacket(frame);
      return;
    case FrameKind::ModuleTest:
      record(CommandKind::ModuleTest, frame);
      return;
    case FrameKind::FileFrame:
      takeFileFrame(frame);
      return;
    case FrameKind::Graphic:
      storeGraphic(frame);
      return;
    case FrameKind::Data:
      record(CommandKind::Data, frame);
      recordJobs(printJobs_.feed(frame.raw));
      // After data holding a CPCL PRINT line, a model with an RFID unit runs its tag print and
      // answers once the unit's time has passed.
      if (rfid_ && holdsPrintLine(frame.raw)) answerTagJob(rfid_->print(faults_));
      return;
  }
}

// The status block, raw; the cover opens once the fault's number of status
// questions have been answered.
void PrinterEngine::answerStatus() {
  // When StatusBlockOf gives nothing for the printer_status value, the block is kStatusBlockSize
  // zero bytes.
  Bytes block = StatusBlockOf(value("printer_status").value_or("")).value_or(Bytes(kStatusBlockSize, 0));
  // The count is tested before it is raised: with coverOpenAfter 2, the first two answers show the
  // cover closed and the third onwards show it open.
  if (faults_.coverOpenAfter && statusQuestions_ >= *faults_.coverOpenAfter) {
    block[kStatusHighByte] |= kStatusCoverOpen;
  }
  ++statusQuestions_;
  answer(block);
}

void PrinterEngine::carryOutKeyLine(const Frame& frame) {
  const KeyLine line = ParseKeyLine(frame.body);
  if (line.verb == "getval") {
    record(CommandKind::GetVal, frame, line.name);
    if (line.name == "printer_status") {
      answerStatus();
    } else if (!answerPacketSize(line.name) && !answerStorageValue(line.name)) {
      answer(textAnswer(value(line.name).value_or(std::string{})));
    }
  } else if (line.verb == "setval") {
    std::string value = Unquoted(line.arguments);
    // RFID values are tried first; any other name is an ordinary setting.
    if (!setRfidValue(frame, line.name, value)) setNamedValue(frame, line.name, std::move(value));
  } else if (line.verb == "do") {
    record(CommandKind::Do, frame, line.name, line.arguments);
    if (line.name == "download") {
      announceDownload(frame, line.arguments);
    } else if (line.name == "userfont_download") {
      announceFontLibrary(frame, line.arguments);
    } else if (line.name == "delete") {
      deleteFile(frame, line.arguments);
    } else if (line.name == "print") {
      printFile(frame, line.arguments);
    } else {
      doAction(line.name);
    }
  } else {
    // An unknown verb is journaled with the verb and the whole body and gets no answer.
    record(CommandKind::OtherKeyLine, frame, line.verb, frame.body);
  }
}

void PrinterEngine::setNamedValue(const Frame& frame, const std::string& name, std::string value) {
  // Network settings follow the network interface's rules on every model; the journal shows the
  // value as sent, while the accepted form is what is kept.
  if (IsNetworkSetting(name)) {
    const std::optional<std::string> accepted = AcceptedNetworkValue(name, value);
    if (!accepted) {
      record(CommandKind::SetValRefused, frame, name, std::move(value));
      return;
    }
    record(CommandKind::SetVal, frame, name, std::move(value));
    keepNetworkValue(name, *accepted);
    return;
  }
  // A named-value printer stores and journals the accepted form of the value, not the bytes as
  // sent.
  if (profile_.family == ExchangeFamily::NamedValues) {
    auto accepted = AcceptedNamedValue(name, value);
    if (!accepted) {
      record(CommandKind::SetValRefused, frame, name, std::move(value));
      return;
    }
    value = std::move(*accepted);
  }
  record(CommandKind::SetVal, frame, name, value);
  // Only this one value goes into saved_; other unsaved changes stay in current_ alone.
  if (profile_.keepsValuesAsSet) {
    saved_.values.insert_or_assign(name, value);
    if (saveSink_) {
      saveSink_(saved_);
    }
  }
  setValue(name, std::move(value));
}

bool PrinterEngine::setRfidValue(const Frame& frame, const std::string& name, const std::string& value) {
  if (!rfid_) return false;
  if (name == "rfid_wr") {
    record(CommandKind::SetVal, frame, name, value);
    answerTagJob(rfid_->command(value, faults_));
    return true;
  }
  // Only the power and RSSI levels are checked here; any other name gives -1 and falls through to
  // the ordinary settings.
  const int highest = name == "rfid_power_level"  ? kRfidPowerHighest
                      : name == "rfid_rssi_level" ? kRfidRssiHighest
                                                  : -1;
  if (highest < 0) return false;
  if (!levelOf(value, highest)) {
    record(CommandKind::SetValRefused, frame, name, value);
    // Unlike ordinary setvals, the two levels get a text answer: "NG" when refused, "ok" when
    // kept.
    answer(textAnswer("NG"));
    return true;
  }
  record(CommandKind::SetVal, frame, name, value);
  setValue(name, value);
  answer(textAnswer("ok"));
  return true;
}

void PrinterEngine::answerTagJob(const std::optional<Bytes>& tagAnswer) {
  // A missing or empty tag answer queues nothing.
  if (!tagAnswer || tagAnswer->empty()) return;
  SimFaults timed = faults_;
  // A copy of the faults carries the unit's operation time as extra delay; faults_ itself is left
  // unchanged.
  timed.delayMs += RfidOperationMs(faults_);
  if (auto scheduled = ScheduleAnswer(*tagAnswer, timed)) answers_.push_back(std::move(*scheduled));
}

void PrinterEngine::carryOutKeyRecord(const Frame& frame) {
  const auto parsed = ParseKeyRecord(frame.raw);
  if (!parsed) {
    // A record that does not parse is journaled as plain data.
    record(CommandKind::Data, frame);
    return;
  }
  // Only a setkey is checked against the key rules; a getkey is never refused.
  const bool refused = parsed->set && !profile_.keyRules.accepts(parsed->key, parsed->data);
  const CommandKind kind = !parsed->set ? CommandKind::GetKey
                           : refused    ? CommandKind::SetKeyRefused
                                        : CommandKind::SetKey;
  // The entry names the key and the requested length in decimal and carries the record's parsed
  // mode.
  journal_.recordCommand(
      {kind, std::to_string(parsed->key), std::to_string(parsed->length), frame.raw, parsed->mode, std::nullopt, {}});
  if (refused) {
    return;
  }
  if (parsed->set) {
    setKey(parsed->key, parsed->data);
    if (profile_.keyRules.savedOnSet) {
      saved_.keys.insert_or_assign(parsed->key, parsed->data);
      if (saveSink_) {
        saveSink_(saved_);
      }
    }
  } else if (const auto stored = key(parsed->key)) {
    answer(GetKeyAnswer(*stored, parsed->length));
  }
}

void PrinterEngine::writeBlock(const Frame& frame) {
  // Only the last kBlockSize bytes of the frame are checked and stored; whatever precedes them is
  // not kept.
  const auto data = std::span<const std::uint8_t>(frame.raw).last(kBlockSize);
  if (const auto fault = BlockFault(data)) {
    record(CommandKind::BlockRejected, frame, {}, *fault);
    return;
  }
  record(CommandKind::BlockWrite, frame);
  // A block that passes goes into both current and saved settings at once, with no save_param
  // needed.
  current_.block.assign(data.begin(), data.end());
  saved_.block = current_.block;
  // Its network bytes reach the network interface, which the named values read.
  if (BlockHoldsNetwork(profile_.name)) {
    TakeNetworkFromBlock(data, current_.values);
    TakeNetworkFromBlock(data, saved_.values);
  }
  if (saveSink_) {
    saveSink_(saved_);
  }
}

Bytes PrinterEngine::blockAnswer() const {
  Bytes block = current_.block;
  if (faults_.wrongMarker) {
    // The marker is inverted and the checksum recomputed, so only the marker check fails;
    // current_.block itself is never altered.
    block[0] = static_cast<std::uint8_t>(kBlockMarker ^ 0xFF);
    StoreChecksum(block);
  }
  if (faults_.wrongChecksum) {
    // Raising the byte after kBlockChecksumAt spoils the checksum on the answered copy only.
    ++block[kBlockChecksumAt + 1];
  }
  return block;
}

void PrinterEngine::doAction(const std::string& action) {
  if (action == "factory_default") {
    backToFactory();
  } else if (action == "reset_printer") {
    // A printer that restarts loses whatever it had not yet read, and starts
    // from its saved settings.
    decoder_.clear();
    current_ = saved_;
  } else if (action == "save_param" || action == "save_param_zone") {
    save();
  } else if (action == "enter_ota") {
    // The printer restarts into its update mode: the connection drops and
    // the next one is accepted again.
    enterUpdateMode(UpdateMode::kPackets);
    // Answers already queued are dropped along with the connection.
    dropped_ = true;
    answers_.clear();
  } else if (action == "dfu") {
    enterUpdateMode(UpdateMode::kPackage);
  } else if (action == "scan_trigger") {
    // An empty scanData_ answers nothing, since answer() skips empty bytes.
    answer(scanData_);
  } else if (action == "rfid_print" && rfid_) {
    // RFID actions do nothing on a model without the unit, and unknown actions do nothing at all.
    rfid_->startJob();
  } else if (action == "rfid_calibrate" && rfid_) {
    rfid_->calibrate();
  }
}

void PrinterEngine::save() {
  saved_ = current_;
  if (saveSink_) {
    saveSink_(saved_);
  }
}

void PrinterEngine::backToFactory() {
  // The profile's settings become the current ones and are then saved through save(), so the sink
  // sees them.
  current_ = profile_.settings;
  save();
}

void PrinterEngine::record(CommandKind kind, const Frame& frame, std::string name, std::string value) {
  journal_.recordCommand({kind, std::move(name), std::move(value), frame.raw, std::nullopt, std::nullopt, {}});
}

void PrinterEngine::answer(const Bytes& bytes) {
  // Empty bytes queue nothing, which is how a command with no answer stays silent.
  if (bytes.empty()) {
    return;
  }
  // An answer ScheduleAnswer gives nothing for is dropped.
  if (auto scheduled = ScheduleAnswer(bytes, faults_)) {
    answers_.push_back(std::move(*scheduled));
  }
}

}  // namespace vorn::sim
