#include "sim/print_jobs.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace vorn::sim {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Sent before a job on some models; not part of it.
constexpr std::string_view kEscS = "\x1BS";

// The words a TSPL job starts with: the label's setup and "CLS".
constexpr std::string_view kTsplStarts[] = {"SIZE",   "GAP",   "BLINE",   "CLS",      "DIRECTION", "REFERENCE",
                                            "OFFSET", "SPEED", "DENSITY", "CODEPAGE", "SET",       "SHIFT"};

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Where a job's own bytes begin in its first line: after a byte-order mark
// and ESC "S"; nothing while the line may still be one of them.
std::optional<std::size_t> LeadEnd(std::string_view line) {
  std::size_t at = 0;
  for (const std::string_view lead : {kByteOrderMark, kEscS}) {
    const std::string_view rest = line.substr(at);
    if (rest.size() < lead.size() && StartsWith(lead, rest)) return std::nullopt;
    if (StartsWith(rest, lead)) at += lead.size();
  }
  return at;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTsplStart(std::string_view line) {
  const std::string_view word = line.substr(0, line.find(' '));
  return std::find(std::begin(kTsplStarts), std::end(kTsplStarts), word) != std::end(kTsplStarts);
}

// "N" (clear the image buffer) or a line that sets the label up: q609,
// Q203,26, R0,0, S2, D7, I8,A,001, ZT, ZB, JF, JB, O, OD.
bool IsEplStart(std::string_view line) {
  if (line == "N" || line == "ZT" || line == "ZB" || line == "JF" || line == "JB" || line == "O" || line == "OD") {
    return true;
  }
  if (StartsWith(line, "I8,")) return true;
  if (line.size() < 2 || std::string_view("qQRSD").find(line[0]) == std::string_view::npos) return false;
  const std::string_view values = line.substr(1);
  return values[0] >= '0' && values[0] <= '9' &&
         std::all_of(values.begin(), values.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

// P, P2 or P2,1: print copies (and sets).
bool IsEplPrint(std::string_view line) {
  if (line.size() < 2 || line[0] != 'P') return false;
  const std::string_view counts = line.substr(1);
  const std::size_t comma = counts.find(',');
  return IsDigits(counts.substr(0, comma)) && (comma == std::string_view::npos || IsDigits(counts.substr(comma + 1)));
}

// Bytes no text holds: control bytes other than tab, CR and ESC.
bool HoldsNoText(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\x1B') || byte == 0x7F;
  });
}

// The part after the `count`-th `separator`; nothing when there are fewer.
std::optional<std::string> After(std::string_view text, char separator, int count) {
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = text.find(separator, pos);
    if (pos == std::string_view::npos) return std::nullopt;
    ++pos;
  }
  return std::string(text.substr(pos));
}

std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// TEXT x,y,"font",rotation,x-mul,y-mul,"content"
std::optional<std::string> TsplText(std::string_view line) {
  if (!StartsWith(line, "TEXT ")) return std::nullopt;
  const auto content = After(line, ',', 6);
  return content ? std::optional(Unquoted(*content)) : std::nullopt;
}

// TEXT font size x y content
std::optional<std::string> CpclText(std::string_view line) {
  if (!StartsWith(line, "TEXT ")) return std::nullopt;
  return After(line, ' ', 5);
}

// A p1,p2,rotation,font,h-mul,v-mul,N,"content"
std::optional<std::string> EplText(std::string_view line) {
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

// Whether the ZPL bytes end with ^XZ (either case).
bool EndsWithXz(const Bytes& job) {
  if (job.size() < 3) return false;
  const auto* end = job.data() + job.size();
  return end[-3] == '^' && (end[-2] == 'X' || end[-2] == 'x') && (end[-1] == 'Z' || end[-1] == 'z');
}

JournalEntry Entry(CommandKind kind, std::string value, Bytes raw, std::string reason = {}) {
  JournalEntry entry;
  entry.kind = kind;
  entry.value = std::move(value);
  entry.raw = std::move(raw);
  entry.reason = std::move(reason);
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
  for (const std::uint8_t byte : bytes) takeByte(byte, jobs);
  return jobs;
}

void PrintJobReader::takeByte(std::uint8_t byte, std::vector<JournalEntry>& jobs) {
  if (language_ == Language::kZpl) {
    job_.push_back(byte);
    if (EndsWithXz(job_)) {
      printed_ = ZplFields(std::string(job_.begin(), job_.end()));
      jobs.push_back(finishJob(CommandKind::ZplLabel));
    }
    return;
  }
  line_.push_back(byte);
  if (language_ == Language::kNone && !lineBegun_) {
    // A ZPL label may come without any line end: it is known by its first
    // command, not by a line.
    const std::string_view line(reinterpret_cast<const char*>(line_.data()), line_.size());
    const std::optional<std::size_t> lead = LeadEnd(line);
    if (!lead) return;
    const std::size_t first = line.find_first_not_of(" \t\r", *lead);
    if (first != std::string_view::npos && (line[first] == '^' || line[first] == '~')) {
      language_ = Language::kZpl;
      inText_ = false;
      job_.assign(line_.begin() + static_cast<std::ptrdiff_t>(*lead), line_.end());
      line_.clear();
      return;
    }
    lineBegun_ = first != std::string_view::npos && line[first] != '\n';
  }
  if (byte != '\n') return;
  if (auto job = takeLine()) jobs.push_back(std::move(*job));
}

std::optional<JournalEntry> PrintJobReader::finish() {
  std::optional<JournalEntry> entry;
  if (!line_.empty()) entry = takeLine();
  if (language_ != Language::kNone) {
    const std::string job(job_.begin(), job_.end());
    // Tilde commands alone set the printer up and print nothing.
    const bool prints = language_ != Language::kZpl || job.find("^") != std::string::npos;
    if (prints) entry = Entry(CommandKind::JobNotPrinted, {}, job_, "the connection ended inside the job");
  }
  *this = PrintJobReader();
  return entry;
}

// A whole line (with its line end, or the last one at the end of the data).
std::optional<JournalEntry> PrintJobReader::takeLine() {
  Bytes raw = std::move(line_);
  line_.clear();
  lineBegun_ = false;
  std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (language_ != Language::kNone) {
    job_.insert(job_.end(), raw.begin(), raw.end());
    return takeJobLine(std::string(Trimmed(text)));
  }
  const std::size_t lead = LeadEnd(text).value_or(0);
  const std::string_view content = Trimmed(text.substr(lead));
  if (content.empty()) {
    if (!inText_) return std::nullopt;
    return Entry(CommandKind::TextPrinted, {}, std::move(raw));
  }
  if (IsTsplStart(content)) {
    language_ = Language::kTspl;
  } else if (StartsWith(content, "! 0 ")) {
    language_ = Language::kCpcl;
  } else if (IsEplStart(content)) {
    language_ = Language::kEpl;
  } else if (HoldsNoText(text)) {
    return Entry(CommandKind::JobNotPrinted, {}, std::move(raw), "the data is in no language the printer reads");
  } else {
    inText_ = true;
    std::string printed(text.substr(lead));
    if (!printed.empty() && printed.back() == '\r') printed.pop_back();
    return Entry(CommandKind::TextPrinted, std::move(printed), std::move(raw));
  }
  inText_ = false;
  job_.assign(raw.begin() + static_cast<std::ptrdiff_t>(lead), raw.end());
  return takeJobLine(std::string(content));
}

std::optional<JournalEntry> PrintJobReader::takeJobLine(const std::string& line) {
  switch (language_) {
    case Language::kTspl:
      if (auto text = TsplText(line)) printed_.push_back(*text);
      if (StartsWith(line, "PRINT")) return finishJob(CommandKind::TsplJob);
      break;
    case Language::kCpcl:
      if (auto text = CpclText(line)) printed_.push_back(*text);
      if (line == "PRINT") return finishJob(CommandKind::CpclPage);
      break;
    case Language::kEpl:
      if (auto text = EplText(line)) printed_.push_back(*text);
      if (IsEplPrint(line)) return finishJob(CommandKind::EplJob);
      break;
    case Language::kZpl:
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
