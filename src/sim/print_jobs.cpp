#include "sim/print_jobs.h"

#include <algorithm>

namespace vorn::sim {

namespace {

bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

// The part after the `count`-th `separator`; nothing when there are fewer.
std::optional<std::string> After(const std::string& text, char separator, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = text.find(separator, pos);
    if (pos == std::string::npos) return std::nullopt;
    ++pos;
  }
  return text.substr(pos);
}

std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// TEXT x,y,"font",rotation,x-mul,y-mul,"content"
std::optional<std::string> TsplText(const std::string& line) {
  if (!StartsWith(line, "TEXT ")) return std::nullopt;
  const auto content = After(line, ',', 6);
  return content ? std::optional(Unquoted(*content)) : std::nullopt;
}

// TEXT font size x y content
std::optional<std::string> CpclText(const std::string& line) {
  if (!StartsWith(line, "TEXT ")) return std::nullopt;
  return After(line, ' ', 5);
}

// A p1,p2,rotation,font,h-mul,v-mul,N,"content"
std::optional<std::string> EplText(const std::string& line) {
  if (!StartsWith(line, "A")) return std::nullopt;
  const auto content = After(line, ',', 7);
  return content ? std::optional(Unquoted(*content)) : std::nullopt;
}

// Every ^FD...^FS field of a ZPL label.
std::vector<std::string> ZplFields(const std::string& label) {
  std::vector<std::string> fields;
  for (std::size_t start = label.find("^FD"); start != std::string::npos; start = label.find("^FD", start)) {
    start += 3;
    const std::size_t end = label.find("^FS", start);
    fields.push_back(label.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end;
  }
  return fields;
}

bool IsEplPrint(const std::string& line) {
  return line.size() > 1 && line[0] == 'P' &&
         std::all_of(line.begin() + 1, line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

JournalEntry Entry(CommandKind kind, std::string value, Bytes raw) {
  JournalEntry entry;
  entry.kind = kind;
  entry.value = std::move(value);
  entry.raw = std::move(raw);
  return entry;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

std::vector<JournalEntry> PrintJobReader::feed(std::span<const std::uint8_t> bytes) {
  std::vector<JournalEntry> jobs;
  for (const std::uint8_t byte : bytes) {
    line_.push_back(byte);
    if (byte != '\n') continue;
    std::string line(line_.begin(), line_.end() - 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Bytes raw = std::move(line_);
    line_.clear();
    if (auto job = takeLine(line, raw)) jobs.push_back(std::move(*job));
  }
  return jobs;
}

std::optional<JournalEntry> PrintJobReader::finish() {
  std::optional<JournalEntry> entry;
  if (!line_.empty() && language_ == Language::kNone) {
    entry = Entry(CommandKind::TextPrinted, std::string(line_.begin(), line_.end()), line_);
  }
  // A job the connection left unfinished is not printed; the next one starts afresh.
  *this = PrintJobReader();
  return entry;
}

std::optional<JournalEntry> PrintJobReader::takeLine(const std::string& received, const Bytes& raw) {
  // ESC "S", which some models get before a job, is not part of it.
  const std::string line =
      language_ == Language::kNone && StartsWith(received, "\x1BS") ? received.substr(2) : received;
  if (language_ == Language::kNone) {
    if (StartsWith(line, "CLS") || StartsWith(line, "SIZE ")) {
      language_ = Language::kTspl;
    } else if (StartsWith(line, "! 0 ")) {
      language_ = Language::kCpcl;
    } else if (line.find("^XA") != std::string::npos) {
      language_ = Language::kZpl;
    } else if (line == "N") {
      language_ = Language::kEpl;
    } else {
      return Entry(CommandKind::TextPrinted, line, raw);
    }
  }
  job_.insert(job_.end(), raw.begin(), raw.end());
  switch (language_) {
    case Language::kTspl:
      if (auto text = TsplText(line)) printed_.push_back(*text);
      if (StartsWith(line, "PRINT")) return finishJob(CommandKind::TsplJob);
      break;
    case Language::kCpcl:
      if (auto text = CpclText(line)) printed_.push_back(*text);
      if (line == "PRINT") return finishJob(CommandKind::CpclPage);
      break;
    case Language::kZpl:
      if (line.find("^XZ") != std::string::npos) {
        printed_ = ZplFields(std::string(job_.begin(), job_.end()));
        return finishJob(CommandKind::ZplLabel);
      }
      break;
    case Language::kEpl:
      if (auto text = EplText(line)) printed_.push_back(*text);
      if (IsEplPrint(line)) return finishJob(CommandKind::EplJob);
      break;
    case Language::kNone:
      break;
  }
  return std::nullopt;
}

JournalEntry PrintJobReader::finishJob(CommandKind kind) {
  JournalEntry entry = Entry(kind, Joined(printed_), std::move(job_));
  job_.clear();
  printed_.clear();
  language_ = Language::kNone;
  return entry;
}

}  // namespace vorn::sim
