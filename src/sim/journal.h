#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes.h"

namespace vorn::sim {

// What a run of received bytes turned out to be.
enum class CommandKind {
  ProtocolQuestion,  // 1B 1B 08
  GetVersion,        // "ZZZGETVERSION" CR LF
  GetVal,            // key channel "getval"
  SetVal,            // key channel "setval"
  Do,                // key channel "do"
  OtherKeyLine,      // key channel with a verb the printer does not know
  Data,              // bytes that form no command (print data, garbage)
};

// One decoded command. `name` is the key or action without quotes; `value` is
// the stored value of a setval, or the arguments after a do's action as sent.
struct JournalEntry {
  CommandKind kind = CommandKind::Data;
  std::string name;
  std::string value;
  Bytes raw;

  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// Everything the printer received, byte for byte and as commands.
class Journal {
 public:
  using ByteSink = std::function<void(std::span<const std::uint8_t>)>;

  // Also hands every received byte to `sink` as it arrives (the journal file).
  void setByteSink(ByteSink sink) { sink_ = std::move(sink); }

  void recordBytes(std::span<const std::uint8_t> bytes);
  // Data entries that follow each other become one, whatever pieces the bytes
  // arrived in.
  void recordCommand(JournalEntry entry);

  const Bytes& received() const { return received_; }
  const std::vector<JournalEntry>& commands() const { return commands_; }
  // The actions of every "do", in order.
  std::vector<std::string> actions() const;

 private:
  Bytes received_;
  std::vector<JournalEntry> commands_;
  ByteSink sink_;
};

}  // namespace vorn::sim
