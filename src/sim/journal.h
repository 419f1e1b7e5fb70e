#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes.h"

namespace vorn::sim {

// What a run of received bytes turned out to be.
enum class CommandKind {
  ProtocolQuestion,     // 1B 1B 08
  GetVersion,           // "ZZZGETVERSION" CR LF
  GetJourney,           // "ZZZGETJOURNEY" CR LF
  BlockRead,            // "ZZZCR" LF, or 12 62
  BlockWrite,           // a block write whose block was stored
  BlockRejected,        // a block write whose block was not stored; value: "marker" or "checksum"
  GetVal,               // key channel "getval"
  SetVal,               // key channel "setval"
  SetValRefused,        // key channel "setval" of a value the printer refused; the setting kept its value
  Do,                   // key channel "do"
  OtherKeyLine,         // key channel with a verb the printer does not know
  GetKey,               // binary "getkey" record
  SetKey,               // binary "setkey" record
  SetKeyRefused,        // binary "setkey" record whose value the key does not take
  SelfTest,             // "SELFTEST" CR LF
  LabelLearn,           // "ZZZLEARN" CR LF
  DensityTest,          // "ZZZDENSITYTST" CR LF
  DfuMode,              // "ZZZDFUMODE" CR LF, or 1D 75 55 AA
  FrontLearn,           // "ZZZFRONT" CR LF
  EscSelfTest,          // 1D 28 41 02 00 00 n; value: n in decimal
  ModuleTest,           // 12 56, or 1B 1B 04
  EscFactoryReset,      // 1B 21 52, or 1B 1B 20
  RealTimeStatus,       // 10 04 n; value: n in decimal
  DownloadAnnounced,    // "do" "download" or "userfont_download"; name: the class or "userfont_download",
                        // value: the stored name with its prefix or the character set
  AnnouncementRefused,  // a download announcement the printer cannot take; reason says why
  FrameAccepted,        // a file frame taken; name: its index, size: its n
  FrameRefused,         // a file frame refused; name: its index, size: its n, reason says why
  FileStored,           // a transferred file kept; name and value as announced, size: its bytes
  FileDropped,          // a transferred file not kept; name and value as announced, reason says why
  FileDeleted,          // "do" "delete" of a stored file; name: the class, value: the prefixed name
  DeleteRefused,        // "do" "delete" of a file not stored
  FilePrinted,          // "do" "print" of a stored file; name: the class, value: the name as sent
  PrintRefused,         // "do" "print" of a file not stored
  GraphicStored,        // "~DGE:" graphic kept as an image in flash; value: its name, size: its bytes
  GraphicRefused,       // "~DGE:" graphic not kept; reason says why
  PacketAccepted,       // a firmware packet taken; name: its index, value: its offset, size: its n
  PacketRefused,        // a firmware packet not taken; name: its index, value: its offset, reason says why
  PacketUnanswered,     // a firmware packet taken without an acknowledgement (fault)
  FirmwareImage,        // the image put together so far; value: its CRC-32 in hex, size: its bytes
  SectionHeader,        // a package section's header; name: its index, value: its file name, size: its data size
  SectionRefused,       // a package section's header answered with a refusal; reason: the status
  SectionStored,        // a package section's data arrived whole; value: their CRC-32 in hex, size: bytes
  PackageStored,        // the whole package arrived; value: its CRC-32 in hex, size: its bytes
  Data,                 // bytes that form no command (print data, garbage)
  // Print jobs read from the data (sim/print_jobs.h); raw: the job's bytes,
  // value: the text it prints, one line each, separated by LF.
  TsplJob,        // "CLS" or "SIZE" up to the "PRINT" line
  CpclPage,       // "! 0" up to "PRINT"
  ZplLabel,       // "^XA" up to "^XZ"
  EplJob,         // "N" up to the "P" line
  TextPrinted,    // a line of plain text; value: the line without its line end
  JobNotPrinted,  // print data that is no whole job: cut by the connection's end, or no text; reason says why
  // What the print folder got (sim/label_output.h), after the job or file print.
  LabelWritten,     // a printed label written; name: its PNG file, value: the renderer's notes, size: copies
  LabelNotWritten,  // a job or label not written; name: the file it would have been, reason says why
};

// One decoded command. `name` is the key or action without quotes, or a key
// record's key number in decimal; `value` is the stored value of a setval, the
// arguments after a do's action as sent, a record's length in decimal.
// `mode` is a key record's mode byte: 01 normally, 00 in factory mode.
// `size` is a file frame's count of file bytes or a stored file's size;
// `reason` says why a frame, file or announcement was refused.
struct JournalEntry {
  CommandKind kind = CommandKind::Data;
  std::string name;
  std::string value;
  Bytes raw;
  std::optional<std::uint8_t> mode;
  std::optional<std::uint64_t> size;
  std::string reason;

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
