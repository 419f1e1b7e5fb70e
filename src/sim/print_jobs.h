#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "sim/journal.h"

namespace vorn::sim {

// Reads the print data a printer receives (the bytes that form no other
// command) line by line and tells the jobs in it by their language: a TSPL job
// from "CLS" or "SIZE" to its "PRINT" line, a CPCL page from "! 0" to "PRINT",
// a ZPL label from "^XA" to "^XZ", an EPL job from "N" to its "P" line, and
// any other line as plain text. Each job becomes one journal entry whose raw
// bytes are the job's and whose value is the text it prints, one line each
// (separated by LF).
class PrintJobReader {
 public:
  // The jobs the bytes completed.
  std::vector<JournalEntry> feed(std::span<const std::uint8_t> bytes);
  // At the end of a connection: a last text line without its line end. An
  // unfinished job is dropped.
  std::optional<JournalEntry> finish();

 private:
  enum class Language { kNone, kTspl, kCpcl, kZpl, kEpl };

  std::optional<JournalEntry> takeLine(const std::string& received, const Bytes& raw);
  JournalEntry finishJob(CommandKind kind);

  Language language_ = Language::kNone;
  Bytes line_;
  Bytes job_;
  std::vector<std::string> printed_;
};

}  // namespace vorn::sim
