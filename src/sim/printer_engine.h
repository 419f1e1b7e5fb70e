#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "sim/command_decoder.h"
#include "sim/faults.h"
#include "sim/journal.h"
#include "sim/model_profile.h"

namespace vorn::sim {

// The virtual printer itself: bytes in, answers out, with the state a printer
// keeps. It does no input or output; a front end (TCP server, pseudo-terminal,
// in-process transport) carries the bytes and honours the answers' timing.
//
// Answers: the protocol question gets the profile's protocol code (1 byte);
// the version command gets the profile's version bytes (3 or 4); a key channel
// getval gets the value's bytes and one 00 byte (just 00 for an unknown key),
// the end byte the utility's text reads stop at. setval, do and data get no
// answer. "do" actions are journaled; "factory_default" brings back the
// profile's values and "reset_printer" drops the input not yet carried out.
class PrinterEngine {
 public:
  explicit PrinterEngine(ModelProfile profile, SimFaults faults = {});

  const ModelProfile& profile() const { return profile_; }
  const SimFaults& faults() const { return faults_; }
  // Faults may change at any time; they apply to the bytes that arrive next.
  void setFaults(const SimFaults& faults) { faults_ = faults; }

  // A client connects: a command left unfinished by the previous one is
  // dropped, and the byte count of the disconnect fault starts again.
  // Named values persist.
  void connect();
  // Takes received bytes, carries out every command they complete and queues
  // the answers. Returns how many bytes were taken: fewer than given when the
  // connection drops on the disconnect fault.
  std::size_t receive(std::span<const std::uint8_t> bytes);
  // The disconnect fault has struck: nothing more is taken or answered until
  // the next connect().
  bool connectionDropped() const { return dropped_; }
  // The answers queued since the last call, in order, as the faults deliver
  // them.
  std::vector<ScheduledAnswer> takeAnswers();

  // The named value of the text key channel; nothing for an unknown key.
  std::optional<std::string> value(std::string_view key) const;
  void setValue(std::string_view key, std::string value);

  const Journal& journal() const { return journal_; }
  Journal& journal() { return journal_; }

 private:
  void carryOut(const Frame& frame);
  void carryOutKeyLine(const Frame& frame);
  void doAction(const std::string& action);
  void answer(const Bytes& bytes);

  ModelProfile profile_;
  SimFaults faults_;
  std::map<std::string, std::string, std::less<>> values_;
  CommandDecoder decoder_;
  Journal journal_;
  std::vector<ScheduledAnswer> answers_;
  std::size_t connectionBytes_ = 0;
  bool dropped_ = false;
};

}  // namespace vorn::sim
