#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "sim/journal.h"

namespace vorn::sim {

// Reads the print data a printer receives (the bytes that form no other
// command) and tells the jobs in it by the language their content is written
// in, whatever pieces the bytes arrive in and whatever line ends they use:
// a ZPL label from its first command ("^" or "~") to "^XZ", which may end
// anywhere in a line; a TSPL job from its first setup line ("SIZE", "GAP",
// "CLS", ...) to its "PRINT" line; a CPCL page from "! 0" to "PRINT"; an EPL
// job from "N" or a setup line ("q609", "Q203,26", ...) to its "P" line. A
// byte-order mark, ESC "S", blanks and blank lines before a job are not part
// of it; any other line is plain text. Each job becomes one journal entry
// whose raw bytes are the job's and whose value is the text it prints, one
// line each (separated by LF).
class PrintJobReader {
 public:
  // The jobs the bytes completed, and the lines of plain text, one entry each
  // (a blank line only after text). A line holding bytes of no text (control
  // bytes other than tab, CR and ESC) is a JobNotPrinted entry.
  std::vector<JournalEntry> feed(std::span<const std::uint8_t> bytes);
  // At the end of a connection: the last line without its line end is read
  // as if it had one (a "PRINT" line ends its job); a job still unfinished is
  // a JobNotPrinted entry saying so, and the next connection starts afresh.
  std::optional<JournalEntry> finish();

 private:
  enum class Language { kNone, kTspl, kCpcl, kZpl, kEpl };

  void takeByte(std::uint8_t byte, std::vector<JournalEntry>& jobs);
  std::optional<JournalEntry> takeLine();
  std::optional<JournalEntry> takeJobLine(const std::string& line);
  JournalEntry finishJob(CommandKind kind);

  Language language_ = Language::kNone;
  Bytes line_;
  Bytes job_;
  std::vector<std::string> printed_;
  // Plain text was printed since the last job: a blank line is part of it.
  bool inText_ = false;
  // The line has shown its first character, and it begins no ZPL command.
  bool lineBegun_ = false;
};

}  // namespace vorn::sim
