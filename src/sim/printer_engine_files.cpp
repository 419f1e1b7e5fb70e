// The file side of the virtual printer: download announcements, file frames,
// the stored files and their capacities.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "sim/file_frame.h"
#include "sim/key_line.h"
#include "sim/printer_engine.h"

namespace vorn::sim {

namespace {

// The two-byte answer sent after an accepted download announcement, font library announcement or
// deletion.
const Bytes kReady = {'O', 'K'};
// "~DGE:", before a graphic's header.
constexpr std::size_t kGraphicPrefixLength = 3;  // "~DG"

// The stored-file and capacity values a getval reads from the storage rather
// than from the settings.
struct CapacityValue {
  // The getval name this entry answers.
  std::string_view name;
  Storage storage;
  // True answers the bytes in use on that storage, false the bytes still free.
  bool used;
};
// answerStorageValue scans this table by exact name; a name not listed here and not a file class
// leaves the getval unanswered by this method.
constexpr CapacityValue kCapacityValues[] = {
    {"use_capacity", Storage::Flash, true},
    {"remain_capacity", Storage::Flash, false},
    {"use_capacity_ram", Storage::Ram, true},
    {"remain_capacity_ram", Storage::Ram, false},
};

// Text answers end with a 00 byte after the text.
Bytes textAnswer(const std::string& text) {
  Bytes bytes = TextBytes(text);
  bytes.push_back(0x00);
  return bytes;
}

// A font library transfer is journaled under "userfont_download"; any other transfer is journaled
// under its file class.
std::string announcedName(const TransferTarget& target) {
  return target.fontLibrary() ? "userfont_download" : target.fileClass;
}

// The journaled value is the charset for a font library, else the stored name with its storage
// prefix, the same form the announcement carried.
std::string announcedValue(const TransferTarget& target) {
  return target.fontLibrary() ? target.charset : PrefixedStoredName(target.storage, target.name);
}

}  // namespace

// Returns true once it has answered. It returns false, with nothing sent, when the name is neither
// a file class nor one of the capacity values.
bool PrinterEngine::answerStorageValue(const std::string& name) {
  if (IsFileClass(name)) {
    // The auto template is answered as its one entry with the separator
    // after it.
    const std::string list = storage_.list(name);
    // The comma is added only to a non-empty list: a list "E:FORM" answers "E:FORM,", while an
    // empty list stays empty.
    answer(textAnswer(name == "autoform" && !list.empty() ? list + "," : list));
    return true;
  }
  for (const auto& capacity : kCapacityValues) {
    if (capacity.name == name) {
      // Each table entry names its storage, so the RAM and flash figures come from the same two
      // storage calls.
      const std::uint64_t bytes =
          capacity.used ? storage_.used(capacity.storage) : storage_.remaining(capacity.storage);
      answer(textAnswer(std::to_string(bytes)));
      return true;
    }
  }
  return false;
}

// Expects exactly two words: a file class and a stored name that SplitStoredName can split into
// storage and name. On refusal nothing is answered. The reason is "class" only when there are two
// words and the class is unknown; a wrong word count or an unsplittable name gives "name".
void PrinterEngine::announceDownload(const Frame& frame, const std::string& arguments) {
  const auto words = ArgumentWords(arguments);
  const auto name = words.size() == 2 ? SplitStoredName(words[1]) : std::nullopt;
  if (words.size() != 2 || !IsFileClass(words[0]) || !name) {
    recordFile(CommandKind::AnnouncementRefused, frame.raw, "download", arguments, std::nullopt,
               words.size() == 2 && !IsFileClass(words[0]) ? "class" : "name");
    return;
  }
  // The content buffer is emptied as each download begins, so bytes gathered for an earlier
  // transfer are not carried into this one.
  receiver_.begin(TransferTarget{words[0], name->storage, name->name, {}});
  arriving_.clear();
  recordFile(CommandKind::DownloadAnnounced, frame.raw, words[0], words[1], std::nullopt);
  answer(kReady);
}

// Takes exactly one non-empty word, the charset. The target has no class or name and is placed in
// flash.
void PrinterEngine::announceFontLibrary(const Frame& frame, const std::string& arguments) {
  const auto words = ArgumentWords(arguments);
  if (words.size() != 1 || words[0].empty()) {
    recordFile(CommandKind::AnnouncementRefused, frame.raw, "userfont_download", arguments, std::nullopt, "charset");
    return;
  }
  receiver_.begin(TransferTarget{{}, Storage::Flash, {}, words[0]});
  recordFile(CommandKind::DownloadAnnounced, frame.raw, "userfont_download", words[0], std::nullopt);
  answer(kReady);
}

// The reason is "name" when there are not two words or the name does not split. It is "not stored"
// when the split name was valid but remove found no such file.
void PrinterEngine::deleteFile(const Frame& frame, const std::string& arguments) {
  const auto words = ArgumentWords(arguments);
  const auto name = words.size() == 2 ? SplitStoredName(words[1]) : std::nullopt;
  if (!name || !storage_.remove(words[0], name->storage, name->name)) {
    // These guards give the journal empty strings instead of indexing past the end of a short
    // argument list.
    recordFile(CommandKind::DeleteRefused, frame.raw, words.empty() ? std::string{} : words[0],
               words.size() < 2 ? std::string{} : words[1], std::nullopt, name ? "not stored" : "name");
    return;
  }
  // Kept content is keyed by the name without its storage, the same key storeGraphic and
  // finishFile use.
  fileContent_.erase(name->name);
  recordFile(CommandKind::FileDeleted, frame.raw, words[0], words[1], std::nullopt);
  // Lets the storage sink persist the change before the sender gets its answer.
  storageChanged();
  answer(kReady);
}

// `do "print" CLASS NAME` prints a stored file: an image is named without
// its storage prefix, a template with it; either form is taken for any class.
void PrinterEngine::printFile(const Frame& frame, const std::string& arguments) {
  // A file matches when its class is equal and the second word equals either its bare name or its
  // prefixed name. No answer is sent, whether the file is printed or refused.
  const auto words = ArgumentWords(arguments);
  const bool stored = words.size() == 2 &&
                      std::any_of(storage_.files().begin(), storage_.files().end(), [&words](const StoredFile& file) {
                        return file.fileClass == words[0] &&
                               (file.name == words[1] || PrefixedStoredName(file.storage, file.name) == words[1]);
                      });
  recordFile(stored ? CommandKind::FilePrinted : CommandKind::PrintRefused, frame.raw,
             words.empty() ? std::string{} : words[0], words.size() < 2 ? std::string{} : words[1], std::nullopt,
             stored ? std::string{} : "not stored");
  if (stored) printStoredFile(words[0], words[1]);
}

// A ZPL graphic ("~DGd:NAME,TOTAL,ROW," and the hex digits, in pairs that
// may each have a blank after them, or in lines; the decoder took as many
// digits as TOTAL asks) is kept as an image under its name, without the
// drive: in RAM for drive R: (the drive when none is given), else in flash;
// its size the bytes the digits carry.
void PrinterEngine::storeGraphic(const Frame& frame) {
  // The name runs up to the first comma; without a comma, substr takes the whole header.
  const std::string& header = frame.body;
  std::string name = header.substr(0, header.find(','));
  Storage storage = Storage::Ram;
  // Example: "E:LOGO" is kept as "LOGO" in flash, "R:LOGO" as "LOGO" in RAM, and "LOGO" (no drive)
  // as "LOGO" in RAM.
  if (name.size() >= 2 && name[1] == ':') {
    if (name[0] != 'R' && name[0] != 'r') storage = Storage::Flash;
    name.erase(0, 2);
  }
  // Clamped so the iterators below never start past the end of a short frame.
  const std::size_t digitsAt = std::min(frame.raw.size(), kGraphicPrefixLength + header.size() + 1);
  const auto digits = std::count_if(frame.raw.begin() + static_cast<std::ptrdiff_t>(digitsAt), frame.raw.end(),
                                    [](std::uint8_t byte) { return std::isxdigit(byte) != 0; });
  const auto blanks = std::count_if(frame.raw.begin() + static_cast<std::ptrdiff_t>(digitsAt), frame.raw.end(),
                                    [](std::uint8_t byte) { return byte == ' ' || byte == '\r' || byte == '\n'; });
  // Two hex digits carry one byte, so 8 digits give a size of 4.
  const auto size = static_cast<std::uint64_t>(digits / 2);
  const std::size_t totalAt = header.find(',') + 1;
  // The graphic is well formed when every byte after digitsAt is a hex digit or a blank, the digit
  // count is even, and the TOTAL field equals the derived size. Example: digits "FF 00 AB CD" hold
  // 8 digits and 3 blanks; the size is 4, and the graphic is accepted only if TOTAL is "4".
  const bool hex = static_cast<std::size_t>(digits + blanks) == frame.raw.size() - digitsAt && digits % 2 == 0 &&
                   header.substr(totalAt, header.find(',', totalAt) - totalAt) == std::to_string(size);
  // An empty name counts as malformed too; the derived size is still journaled.
  if (name.empty() || !hex) {
    recordFile(CommandKind::GraphicRefused, frame.raw, "bitmaps", name, size, "malformed");
    return;
  }
  // The graphic is stored before any content is kept, so a graphic refused for lack of room leaves
  // no content behind.
  if (!storage_.store(StoredFile{"bitmaps", storage, name, size})) {
    recordFile(CommandKind::GraphicRefused, frame.raw, "bitmaps", name, size, "no room");
    return;
  }
  // Content is kept only when a print folder is set, since only the label output uses it.
  if (labels_) {
    // ROW is the field after the second comma. If it is not a number, from_chars leaves rowBytes
    // at 0.
    const std::size_t rowAt = header.find(',', totalAt) + 1;
    std::size_t rowBytes = 0;
    std::from_chars(header.data() + rowAt, header.data() + header.size(), rowBytes);
    const Bytes& raw = frame.raw;
    // The digit text passed on still contains its blanks; GraphicImageRecord receives the derived
    // byte size and the row width along with it.
    fileContent_[name] = GraphicImageRecord(
        std::string_view(reinterpret_cast<const char*>(raw.data()) + digitsAt, raw.size() - digitsAt), size, rowBytes);
  }
  recordFile(CommandKind::GraphicStored, frame.raw, "bitmaps", name, size);
  storageChanged();
}

// Without an announced transfer, the room is 0 and there is no target, but the receiver still
// judges the frame and an acknowledgement is still sent.
void PrinterEngine::takeFileFrame(const Frame& frame) {
  const bool announced = receiver_.open();
  // The number of frames taken before this one, which is this frame's zero-based position; the
  // fault settings are matched against it.
  const std::uint32_t position = receiver_.framesTaken();
  std::optional<TransferTarget> target;
  std::uint64_t room = 0;
  if (announced) {
    target = receiver_.target();
    // The room is the font library capacity, or the storage's room for this file, less the bytes
    // already received. min keeps it at 0 rather than wrapping: with 1000 bytes of room and 1200
    // received, the room is 0.
    room = target->fontLibrary() ? FileStorage::kFontLibraryCapacity
                                 : storage_.roomFor(target->fileClass, target->storage, target->name);
    room -= std::min(room, receiver_.received());
  }
  // The fault setting forces the frame at this position to be judged as a bad checksum.
  const bool faulted = announced && faults_.ackStatusFrame == position;
  const FrameVerdict verdict =
      receiver_.take(frame.raw, room, faulted ? std::optional(FrameStatus::BadChecksum) : std::nullopt);
  const bool accepted = verdict.status == FrameStatus::Accepted;
  if (accepted && keepsContentOf(*target))
    arriving_.insert(arriving_.end(), verdict.frame.data.begin(), verdict.frame.data.end());
  // The journal entry's name is the frame's index and its size is the frame count. A forced
  // refusal is journaled as "fault" instead of the receiver's reason.
  recordFile(accepted ? CommandKind::FrameAccepted : CommandKind::FrameRefused, frame.raw,
             std::to_string(verdict.frame.index), {}, verdict.frame.count,
             verdict.forced ? "fault" : FrameStatusReason(verdict.status));
  // A refused frame of an announced transfer also journals the file as dropped.
  if (!accepted && target) {
    recordFile(CommandKind::FileDropped, {}, announcedName(*target), announcedValue(*target), std::nullopt,
               "frame refused");
  }

  Bytes acknowledgement = FrameAcknowledgement(frame.raw, verdict.status);
  // This fault setting increments the byte at index 10 of the acknowledgement for the frame at
  // this position.
  if (announced && faults_.ackChecksumFrame == position) {
    ++acknowledgement[10];
  }
  // From the noAckFrom position onward, frames are still taken but no acknowledgement is sent.
  if (!(announced && faults_.noAckFrom && position >= *faults_.noAckFrom)) {
    answer(acknowledgement);
  }
  // The acknowledgement has already been answered before the file is finished and journaled as
  // stored.
  if (accepted && verdict.lastFrame) {
    finishFile();
  }
}

// The target and byte count are read before end() closes the transfer. A font library is always
// handed to storeFontLibrary. Any other file can fail to store, in which case it is journaled as
// dropped for "no room".
void PrinterEngine::finishFile() {
  const TransferTarget target = receiver_.target();
  const std::uint64_t size = receiver_.received();
  receiver_.end();
  if (target.fontLibrary()) {
    storage_.storeFontLibrary(target.charset, size);
  } else if (!storage_.store(StoredFile{target.fileClass, target.storage, target.name, size})) {
    recordFile(CommandKind::FileDropped, {}, announcedName(target), announcedValue(target), size, "no room");
    return;
  }
  // clear() after the move makes sure the buffer is empty for the next transfer, because a
  // moved-from vector is only guaranteed to be valid.
  if (keepsContentOf(target)) fileContent_[target.name] = std::move(arriving_);
  arriving_.clear();
  recordFile(CommandKind::FileStored, {}, announcedName(target), announcedValue(target), size);
  storageChanged();
}

// Closes the transfer and journals the bytes received with the given reason; nothing is stored.
// Gathered content is left for the next announceDownload to clear.
void PrinterEngine::dropFile(const std::string& reason) {
  const TransferTarget target = receiver_.target();
  const std::uint64_t size = receiver_.received();
  receiver_.end();
  recordFile(CommandKind::FileDropped, {}, announcedName(target), announcedValue(target), size, reason);
}

// A connection that drops between frames of a font library may have carried
// the whole file: its sender fills every frame and closes the port after the
// last. Anything else left open is incomplete.
void PrinterEngine::endTransferOnDrop() {
  if (!receiver_.open()) {
    return;
  }
  // The frames count as whole when the decoder holds no partial frame, the receiver took only full
  // frames, and at least one frame arrived.
  const bool wholeFrames = !decoder_.hasPending() && receiver_.onlyFullFrames() && receiver_.framesTaken() > 0;
  // Only a font library is finished on a dropped connection; any other open transfer is dropped.
  if (receiver_.target().fontLibrary() && wholeFrames) {
    finishFile();
  } else {
    dropFile("connection dropped");
  }
}

// Content is kept only when a print folder is set, and never for font libraries or the "fonts"
// class.
bool PrinterEngine::keepsContentOf(const TransferTarget& target) const {
  return labels_ && !target.fontLibrary() && target.fileClass != "fonts";
}

// The sink, when set, receives the whole storage; the simulator's main uses it to save state.
void PrinterEngine::storageChanged() {
  if (storageSink_) {
    storageSink_(storage_);
  }
}

void PrinterEngine::recordFile(CommandKind kind, const Bytes& raw, std::string name, std::string value,
                               std::optional<std::uint64_t> size, std::string reason) {
  journal_.recordCommand({kind, std::move(name), std::move(value), raw, std::nullopt, size, std::move(reason)});
}

}  // namespace vorn::sim
