#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "sim/command_decoder.h"
#include "sim/faults.h"
#include "sim/file_receiver.h"
#include "sim/file_storage.h"
#include "sim/firmware_receiver.h"
#include "sim/journal.h"
#include "sim/label_output.h"
#include "sim/model_profile.h"
#include "sim/print_jobs.h"
#include "sim/printer_settings.h"
#include "sim/rfid_unit.h"
#include "sim/scanner.h"

namespace vorn::sim {

// The virtual printer itself: bytes in, answers out, with the state a printer
// keeps. It does no input or output; a front end (TCP server, pseudo-terminal,
// in-process transport) carries the bytes and honours the answers' timing.
//
// Answers:
// - protocol question: the profile's protocol code (1 byte);
// - version: the profile's version bytes (3 or 4);
// - printed length: 4 bytes, most significant first;
// - key channel getval: the value's bytes and one 00 byte (just 00 for an
//   unknown key), the end byte the utility's text reads stop at;
// - front sensor learning: the "front_ad" value and one 00 byte;
// - block read (either form): the 256-byte block;
// - getkey record: exactly the length asked for (see GetKeyAnswer); nothing
//   for a key the printer does not have.
// - ESC real-time status (10 04 n, n 1 to 4): one status byte, all well;
// - do "scan_trigger": the scanner's data (see scanner.h).
// setval, other do actions, setkey, block writes, the other fixed commands and data get no
// answer. Every command is journaled.
//
// A named-value printer refuses a "setval" whose value is outside the
// setting's list or form (sim/named_value_lists.h): the value stays and the
// journal marks the command refused. The Maple printers keep each named value
// as it is set (ModelProfile::keepsValuesAsSet).
//
// Settings live twice, as on a printer: the current ones, which setval and
// setkey change, and the saved ones. "save_param" and "save_param_zone" save
// the current settings; "reset_printer" drops the input not yet carried out
// and, as a restarting printer does, brings back the saved settings, so
// changes not saved are lost; "factory_default" and the ESC factory reset
// bring back the profile's settings and save them. A block write that passes
// its marker and checksum check goes straight to the saved settings too;
// one that fails is journaled and changes nothing. The wired network settings
// ("eth_dhcp", "eth_ip", "eth_mask", "eth_gateway") are kept by the network
// interface: a setval it accepts is saved at once, one it refuses changes
// nothing (see network_settings.h). A model whose block holds them too
// (BlockHoldsNetwork) has one configuration: a setval of them changes the
// block's bytes, a stored block write changes the named values. Each save is
// handed to the save sink (the state file).
//
// Downloads: `do "download" CLASS NAME` (NAME with its storage prefix "R_"
// or "E_") and `do "userfont_download" CHARSET` answer "OK" and open a
// transfer; each file frame then gets its 12-byte acknowledgement (see
// file_frame.h). The file is complete, and stored, when a frame carries fewer
// than 1024 bytes or when any other command arrives (a sender may end a file
// on a full frame). A refused frame ends the transfer and nothing is kept.
// When the connection drops, a file announced for storage that has not ended
// is not kept, since its sender always ends one with a short frame; a font
// library whose frames all arrived whole is kept, since its sender closes the
// port after the last frame. `do "delete" CLASS NAME` removes a stored file
// and answers "OK" (nothing when there is no such file): that is the answer
// the utility polls for after a delete. getval of a class answers the list of
// its stored files, of "use_capacity", "remain_capacity" (flash) and their
// "_ram" forms the bytes used and left. Each change of the stored files is
// handed to the storage sink.
//
// A numeric-key model checks each setkey against its key rules: a value the
// key does not take is journaled as refused and the key keeps its value. A
// model whose keys are kept as soon as they are set (Alder) saves each
// setkey at once, so its restart keeps them.
class PrinterEngine {
 public:
  using SaveSink = std::function<void(const PrinterSettings&)>;
  using StorageSink = std::function<void(const FileStorage&)>;

  explicit PrinterEngine(ModelProfile profile, SimFaults faults = {});

  const ModelProfile& profile() const { return profile_; }
  const SimFaults& faults() const { return faults_; }
  // Faults may change at any time; they apply to the bytes that arrive next.
  void setFaults(const SimFaults& faults) { faults_ = faults; }

  // A client connects: a command left unfinished by the previous one is
  // dropped, a transfer it left open ends (see above), and the byte count of
  // the disconnect fault starts again. Settings and stored files persist.
  void connect();
  // The connection was closed: bytes still waiting to become a command (a
  // print job ending in a letter a command could begin with) are data, and a
  // firmware image that ended on a full packet is journaled as whole.
  void disconnected();
  // Takes received bytes, carries out every command they complete and queues
  // the answers. Returns how many bytes were taken: fewer than given when the
  // connection drops on the disconnect fault.
  std::size_t receive(std::span<const std::uint8_t> bytes);
  // The disconnect fault has struck: nothing more is taken or answered until
  // the next connect().
  [[nodiscard]] bool connectionDropped() const { return dropped_; }
  // The answers queued since the last call, in order, as the faults deliver
  // them.
  std::vector<ScheduledAnswer> takeAnswers();

  // The named value of the text key channel; nothing for an unknown key.
  std::optional<std::string> value(std::string_view key) const;
  void setValue(std::string_view key, std::string value);
  // The bytes of a numbered key; nothing for an unknown key.
  std::optional<Bytes> key(std::uint16_t number) const;
  void setKey(std::uint16_t number, Bytes value);
  const Bytes& block() const { return current_.block; }
  const PrinterSettings& settings() const { return current_; }
  const PrinterSettings& savedSettings() const { return saved_; }

  // Settings saved by an earlier run become the saved and the current ones.
  void restoreSaved(PrinterSettings saved);
  // Called with the saved settings each time they change.
  void setSaveSink(SaveSink sink) { saveSink_ = std::move(sink); }

  const FileStorage& storage() const { return storage_; }
  FileStorage& storage() { return storage_; }
  // Called with the stored files each time they change.
  void setStorageSink(StorageSink sink) { storageSink_ = std::move(sink); }

  // Prints from now on: each job the print data holds and each stored file
  // printed by name is drawn and written into the folder (see
  // label_output.h), its journal entries after the job's. The content of the
  // files stored from then on is kept, so a job prints them by name.
  void setPrintDir(PrintDir dir);

  // What the scanner reads when a scan is triggered (`do "scan_trigger"`);
  // nothing makes the scan find no code.
  void setScanData(Bytes data) { scanData_ = std::move(data); }

  // The model's RFID unit; nullptr for a model without one.
  const RfidUnit* rfid() const { return rfid_ ? &*rfid_ : nullptr; }

  const Journal& journal() const { return journal_; }
  Journal& journal() { return journal_; }

  // Firmware updates (see printer_engine_firmware.cpp): "do" "enter_ota"
  // (after which the connection drops, as the printer restarts) and 1D 75 55
  // AA enter the packet mode, "ZZZDFUMODE" the external tool's mode, "do"
  // "dfu" the package mode. The mode outlasts connections. A package taken
  // whole puts the printer on the firmware its sections name: the first
  // header version that reads as one ("V2.1.0" or "2.1.0") becomes the version
  // the printer answers, as an updated printer's would.
  [[nodiscard]] UpdateMode updateMode() const { return updateMode_; }
  // The image the packets put together, and the bytes of the package.
  const PacketReceiver& packets() const { return packets_; }
  const PackageReceiver& package() const { return package_; }

 private:
  void carryOut(const Frame& frame);
  void carryOutKeyLine(const Frame& frame);
  // A "setval": a named-value printer refuses a value outside the setting's
  // list or form; a printer that keeps values as set saves it at once.
  void setNamedValue(const Frame& frame, const std::string& name, std::string value);
  void answerStatus();
  // The RFID unit's values: tag commands and its two levels. False for
  // another value, or on a model without the unit.
  [[nodiscard]] bool setRfidValue(const Frame& frame, const std::string& name, const std::string& value);
  // A tag job's answer leaves once the unit has carried the job out.
  void answerTagJob(const std::optional<Bytes>& answer);
  void carryOutKeyRecord(const Frame& frame);
  void writeBlock(const Frame& frame);
  Bytes blockAnswer() const;
  void doAction(const std::string& action);
  // The network interface keeps a value it accepted saved at once.
  void keepNetworkValue(const std::string& name, const std::string& value);
  void save();
  void backToFactory();
  // Files: see printer_engine_files.cpp.
  [[nodiscard]] bool answerStorageValue(const std::string& name);
  void announceDownload(const Frame& frame, const std::string& arguments);
  void announceFontLibrary(const Frame& frame, const std::string& arguments);
  void deleteFile(const Frame& frame, const std::string& arguments);
  void takeFileFrame(const Frame& frame);
  void printFile(const Frame& frame, const std::string& arguments);
  void storeGraphic(const Frame& frame);
  void finishFile();
  void dropFile(const std::string& reason);
  void endTransferOnDrop();
  void storageChanged();
  // With a print folder, what a stored image or template holds is kept for
  // printing (not fonts: nothing prints a font by name).
  [[nodiscard]] bool keepsContentOf(const TransferTarget& target) const;
  void recordFile(CommandKind kind, const Bytes& raw, std::string name, std::string value,
                  std::optional<std::uint64_t> size, std::string reason = {});
  // Firmware updates: see printer_engine_firmware.cpp.
  void enterUpdateMode(UpdateMode mode);
  [[nodiscard]] bool answerPacketSize(const std::string& name);
  void takeFirmwarePacket(const Frame& frame);
  void recordFirmwareImage();
  void receivePackage(std::span<const std::uint8_t> bytes);
  void runFirmware(const Bytes& version);
  // Journals the jobs the print data held and, with a print folder, prints
  // them; the plain text lines of one piece of data print as one page.
  void recordJobs(std::vector<JournalEntry> jobs);
  // Prints a job the print data held; a ZPL job's formats are kept first.
  std::vector<JournalEntry> printJob(const JournalEntry& job);
  void recordPrinted(std::vector<JournalEntry> entries);
  void printStoredFile(const std::string& fileClass, const std::string& name);
  void record(CommandKind kind, const Frame& frame, std::string name = {}, std::string value = {});
  void answer(const Bytes& bytes);

  ModelProfile profile_;
  SimFaults faults_;
  PrinterSettings current_;
  PrinterSettings saved_;
  SaveSink saveSink_;
  FileStorage storage_;
  FileReceiver receiver_;
  StorageSink storageSink_;
  CommandDecoder decoder_;
  PrintJobReader printJobs_;
  Journal journal_;
  std::vector<ScheduledAnswer> answers_;
  Bytes scanData_ = DefaultScanData();
  std::size_t connectionBytes_ = 0;
  // Status questions answered, for the cover-open fault.
  std::uint32_t statusQuestions_ = 0;
  bool dropped_ = false;
  UpdateMode updateMode_ = UpdateMode::kNone;
  PacketReceiver packets_;
  bool imageRecorded_ = true;
  PackageReceiver package_;
  // The version the package arriving names, once a header named one.
  std::optional<Bytes> packageVersion_;
  std::optional<RfidUnit> rfid_;
  // Set by setPrintDir: the print head, the content of the files stored
  // since (by name without storage prefix) and of the file arriving.
  std::unique_ptr<LabelOutput> labels_;
  render::StoredFiles fileContent_;
  Bytes arriving_;
};

}  // namespace vorn::sim
