#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The operator's printers, one per line of this file in the program's data folder.
inline constexpr const char* kPrinterListFileName = "PrinterList.txt";
// The notes field holds at most this many characters.
inline constexpr std::size_t kMaxPrinterNotesChars = 64;
// A list file larger than this is not a printer list: it is not read, and the
// operations that rewrite the file leave it alone.
inline constexpr std::size_t kMaxPrinterListBytes = 1024 * 1024;

// One printer of the list: "name|port type|port string|notes|version".
struct PrinterEntry {
  std::string name;        // model name (becomes PrtDefName)
  std::string portType;    // "USB", "COM", "LPT" or "NET"
  std::string portString;  // handed unchanged to the printer library
  std::string notes;       // the operator's free text
  std::string version;     // id of the tool version chosen for the model

  friend bool operator==(const PrinterEntry&, const PrinterEntry&) = default;
};

// Why an operation on the list file did not complete. Every failure leaves the
// file as it was.
enum class [[nodiscard]] PrinterListFault{
    kNone,
    kFileError,    // the system refused a step; `error` holds its errno
    kTooLarge,     // the file is larger than kMaxPrinterListBytes
    kNotStorable,  // a field holds "|", a line break, text that is not UTF-8,
                   // or a character the file's code page cannot hold
    kNoSuchEntry,  // the entry to replace is no longer in the file
};

struct PrinterListStatus {
  PrinterListFault fault = PrinterListFault::kNone;
  int error = 0;

  [[nodiscard]] bool ok() const { return fault == PrinterListFault::kNone; }
};

// The fields of one line, split at every "|"; missing fields are empty and
// fields after the fifth are ignored.
PrinterEntry ParsePrinterLine(std::string_view line);
// The five fields joined by "|".
std::string FormatPrinterLine(const PrinterEntry& entry);

// True when `text` can be one field of a line in a file of `codePage`: valid
// UTF-8 without "|", CR or LF, and every character held by the code page, so
// that reading the file back gives the same text.
[[nodiscard]] bool IsStorablePrinterField(std::string_view text, int codePage);
[[nodiscard]] bool IsStorablePrinterEntry(const PrinterEntry& entry, int codePage);

// The entry written on first start: the first offered model on USB.
PrinterEntry DefaultPrinterEntry(std::string_view firstModelName);

// Reading rules: the file is in `codePage` (UTF-8 when it starts with a UTF-8
// byte-order mark); CR LF and LF both end a line; every line that is not blank
// after trimming spaces and control characters is one entry, in file order.
// A byte sequence the code page does not hold is read as one "?" per byte, so
// the printer stays listed and can be corrected. A missing file is an empty
// list; a file that cannot be read gives the fault and no entries.
PrinterListStatus ReadPrinterList(const std::string& path, int codePage, std::vector<PrinterEntry>& entries);

struct PrinterListLoad {
  std::vector<PrinterEntry> entries;
  PrinterListStatus readStatus;
  // Writing the default entry, when it was tried.
  PrinterListStatus writeStatus;
  bool wroteDefault = false;
};

// The list the main window shows. A missing file, or one without entries, is
// first written with the default entry. A file that exists but cannot be read
// is never replaced: the default entry is listed in memory only and the fault
// is returned, so the operator's file survives a passing read error.
PrinterListLoad LoadPrinterList(const std::string& path, std::string_view firstModelName, int codePage);

// Rewrites the file: one empty first line, then one line per entry (CR LF line
// ends, the file's encoding kept). Atomic: the old file stays whole when any
// step fails, and keeps its permissions. A file that cannot be read is not
// replaced, nor is anything written when an entry is not storable.
PrinterListStatus SavePrinterList(const std::string& path, const std::vector<PrinterEntry>& entries, int codePage);

// Adds the entry as a new last line, leaving the other lines as they are (their
// line ends become CR LF); creates the file when missing. Atomic as
// SavePrinterList.
PrinterListStatus AppendPrinterEntry(const std::string& path, const PrinterEntry& entry, int codePage);

// Replaces the entry at `index` (counted over the non-blank lines) and writes
// the non-blank lines back, the others byte for byte. Atomic as SavePrinterList.
PrinterListStatus ReplacePrinterEntry(const std::string& path, std::size_t index, const PrinterEntry& entry,
                                      int codePage);

}  // namespace vorn
