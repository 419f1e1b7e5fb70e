/*
 * Builds the command text of the test prints: ZPL, EPL and CPCL jobs for the plain dialog, CPCL
 * and TSPL pieces for the label dialogs, and the mapping from job numbers and paper-mode answers
 * to a job. Most builders work on the line list from PrintTextLines and place line i at
 * PrintTextLineY(i). The single-TEXT CPCL page and the two plain jobs take the text unsplit
 * instead. The results are plain strings, and conversion to a code page happens where they are
 * written.
 */
#include "app/print_text_job.h"

#include "params/exit_checks.h"
#include "params/key_codecs.h"
#include "protocol/command_builders.h"

namespace vorn {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kLineStep = 54;
constexpr int kFirstLineY = 10;

// The label length of a ZPL job: 54 dots a line and 100 more.
std::string ZplLabelLength(std::size_t lineCount) {
  // Two lines give 2 × 54 + 100 = 208, that is "^LL208".
  return "^LL" + std::to_string(static_cast<int>(lineCount) * kLineStep + 100);
}

std::string CpclText(int x, int y, std::string_view text) {
  return "TEXT 5 0 " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text) + kCrLf;
}

std::string FixedZpl(const std::vector<std::string>& lines) {
  std::string job = std::string("^XA") + kCrLf + ZplLabelLength(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    job += "^FO0," + std::to_string(PrintTextLineY(i)) + "^A@N,50,50,E:SIMSUN.TTF^FD" + lines[i] + "^FS" + kCrLf;
  }
  return job + "^XZ" + kCrLf;
}

std::string Zpl(const std::vector<std::string>& lines, bool utf8) {
  // The key-channel setting goes before ^XA, so a UTF-8 job opens with it; the preview strips
  // exactly this prefix.
  std::string job = utf8 ? BuildVietModeCommand() : std::string();
  job += std::string("^XA") + kCrLf;
  if (utf8) job += std::string("^CI32") + kCrLf;
  job += ZplLabelLength(lines.size()) + kCrLf + "^LH0,0" + kCrLf;
  // UTF-8 uses font Z with ^CI32 set once for the label. Otherwise every field switches to ^CI14
  // and the SIMSUN font at 24 × 24.
  const std::string field = utf8 ? "^AZN,24,12^FD" : "^CI14^A@N,24,24,E:SIMSUN.TTF^FD";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    job += "^FO0," + std::to_string(PrintTextLineY(i)) + field + lines[i] + "^FS" + kCrLf;
  }
  return job + "^XZ" + kCrLf;
}

std::string Epl(const std::vector<std::string>& lines) {
  std::string job = std::string("N") + kCrLf;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    job += "A10," + std::to_string(PrintTextLineY(i)) + ",0,1,2,2,N,\"" + lines[i] + "\"" + kCrLf;
  }
  return job + "P1" + kCrLf;
}

std::string CpclPage(std::string_view text, const std::vector<std::string>& lines, const PrintTextJobOptions& options) {
  // The page height is the printable-height box when the model has that row, else 80.
  std::string job = "! 0 200 200 " + std::to_string(options.printableHeight.value_or(80)) + " 1" + kCrLf;
  if (options.multiLine) {
    const int step = options.rowHeight.value_or(30);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Rows start at y 40 and step by the row height; with 30, the third line (index 2) sits at
      // 100.
      job += CpclText(30, 40 + step * static_cast<int>(i), lines[i]);
    }
  } else {
    // Without multi-line, the whole text, line breaks included, goes into one TEXT command.
    job += CpclText(30, 40, text);
  }
  return job + "PRINT" + kCrLf;
}

}  // namespace

std::vector<std::string> PrintTextLines(std::string_view text) {
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is dropped, so a lone CR stays inside its line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined.push_back(text[i]);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = joined.find('\n'); end != std::string::npos; end = joined.find('\n', start)) {
    lines.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  // The part after the last LF is always added. So "A\nB" gives two lines, "A\n" gives "A" and an
  // empty line, and an empty text gives one empty line.
  lines.push_back(joined.substr(start));
  return lines;
}

// Index 2 gives 10 + 54 × 2 = 118.
int PrintTextLineY(std::size_t index) { return kFirstLineY + kLineStep * static_cast<int>(index); }

std::string BuildVietModeCommand() {
  const Bytes command = BuildKeySetVal("\"viet_mode\"", "2", false);
  return std::string(command.begin(), command.end());
}

std::string BuildCpclLinePage(std::string_view line) {
  return std::string("! 0 200 200 80 1") + kCrLf + CpclText(30, 40, line) + "PRINT" + kCrLf;
}

std::string BuildTsplSize(std::string_view width, std::string_view height) {
  return "SIZE " + std::string(TrimText(width)) + " mm," + std::string(TrimText(height)) + " mm" + kCrLf;
}

namespace {

std::string_view TsplFontFields(TsplTextFont font) {
  switch (font) {
    case TsplTextFont::kUtf8:
      return "\"Z\",0,1,1,";
    case TsplTextFont::kVector:
      return "\"9\",0,50,50,";
    case TsplTextFont::kPlain:
      break;
  }
  return "\"0\",0,1,1,";
}

}  // namespace

std::string BuildTsplTextLine(std::size_t index, std::string_view line, TsplTextFont font) {
  std::string command = "TEXT 10," + std::to_string(PrintTextLineY(index)) + ",";
  command.append(TsplFontFields(font)).append("\"").append(line).append("\"").append(kCrLf);
  return command;
}

int RowanPageDots(std::string_view millimetres, int fallback) {
  const std::optional<int> number = WholeNumber(TrimText(millimetres));
  // Whole millimetres times 8, so "50" gives 400 dots; a text that is no number gives the caller's
  // fallback.
  return number ? *number * 8 : fallback;
}

std::string BuildRowanPageStart(int heightDots) { return "! 0 200 200 " + std::to_string(heightDots) + " 1" + kCrLf; }

std::string BuildRowanPageWidth(int widthDots) { return " PW " + std::to_string(widthDots) + kCrLf; }

std::string BuildRowanTextLine(std::size_t index, std::string_view line) {
  return CpclText(10, PrintTextLineY(index), line);
}

std::string BuildRowanPageEnd(bool labelPaper) {
  return (labelPaper ? std::string("FORM") + kCrLf : std::string()) + "PRINT" + kCrLf;
}

std::string BuildPrintTextJob(PrintTextJob job, std::string_view text, const PrintTextJobOptions& options) {
  const std::vector<std::string> lines = PrintTextLines(text);
  switch (job) {
    case PrintTextJob::kFixedZpl:
      return FixedZpl(lines);
    case PrintTextJob::kPlainCrLf:
      // The plain jobs send the text unsplit, with only a line ending added.
      return std::string(text) + kCrLf;
    case PrintTextJob::kZpl:
      return Zpl(lines, options.utf8Zpl);
    case PrintTextJob::kEpl:
      return Epl(lines);
    case PrintTextJob::kPlainLf:
      return std::string(text) + "\n";
    case PrintTextJob::kCpclPage:
      return CpclPage(text, lines, options);
  }
  // Reached only for a value outside the enumerators, which then prints like kPlainLf.
  return std::string(text) + "\n";
}

std::optional<PrintTextJob> PrintTextJobFromNumber(std::string_view number) {
  const std::optional<int> value = WholeNumber(TrimText(number));
  // The accepted range matches the enumerators' numbers 1 to 6, so the cast always names one of
  // them.
  if (!value || *value < 1 || *value > 6) return std::nullopt;
  return static_cast<PrintTextJob>(*value);
}

std::optional<PrintTextJob> JobForPaperMode(int queryKind, std::string_view answer) {
  // For kind 1, "1" means ZPL and any other answer the CPCL page. For kind 2, "0" means line mode
  // printed as plain CR LF text, and any other answer the CPCL page.
  if (queryKind == 1) return answer == "1" ? PrintTextJob::kZpl : PrintTextJob::kCpclPage;
  if (queryKind == 2) return answer == "0" ? PrintTextJob::kPlainCrLf : PrintTextJob::kCpclPage;
  return std::nullopt;
}

}  // namespace vorn
