#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/key_codecs.h"

namespace vorn {

// The line list of a test text: every CR LF made LF, then split at LF (an
// empty text is one empty line).
std::vector<std::string> PrintTextLines(std::string_view text);
// The vertical position of line `index` (from 0): 10 + 54 × index dots.
[[nodiscard]] int PrintTextLineY(std::size_t index);

// The key-channel "setval" of "viet_mode" to "2", which makes a printer take
// UTF-8 text.
std::string BuildVietModeCommand();

// --- Label dialogs ----------------------------------------------------------

// One CPCL page for one line, its text at 30, 40.
std::string BuildCpclLinePage(std::string_view line);

// The font a TSPL text line is printed in.
enum class TsplTextFont {
  kUtf8,    // "Z", a model that takes UTF-8 with UTF-8 chosen
  kVector,  // "9" at 50 × 50, a model with the vector font
  kPlain,   // "0"
};
// "SIZE <width> mm,<height> mm" CR LF, width and height trimmed.
std::string BuildTsplSize(std::string_view width, std::string_view height);
// The TEXT command of line `index`, at x 10, ending with CR LF.
std::string BuildTsplTextLine(std::size_t index, std::string_view line, TsplTextFont font);

// The Rowan label dialog's CPCL page: millimetres to dots at 8 dots per
// millimetre, with 1680 (height) or 576 (width) for a text that is no number.
[[nodiscard]] int RowanPageDots(std::string_view millimetres, int fallback);
inline constexpr int kRowanDefaultHeightDots = 1680;
inline constexpr int kRowanDefaultWidthDots = 576;
std::string BuildRowanPageStart(int heightDots);
std::string BuildRowanPageWidth(int widthDots);
std::string BuildRowanTextLine(std::size_t index, std::string_view line);
// "FORM" CR LF for label paper, then "PRINT" CR LF.
std::string BuildRowanPageEnd(bool labelPaper);

// --- Plain dialog -----------------------------------------------------------

// The jobs of the plain dialog, by their numbers.
enum class PrintTextJob {
  kFixedZpl = 1,
  kPlainCrLf = 2,
  kZpl = 3,
  kEpl = 4,
  kPlainLf = 5,
  kCpclPage = 6,
};

// What shapes a job besides the text.
struct PrintTextJobOptions {
  // ZPL: the model takes UTF-8 and UTF-8 is chosen ("viet_mode" first, ^CI32).
  bool utf8Zpl = false;
  // CPCL page: the page height, when the model has the printable-height row.
  std::optional<int> printableHeight;
  // CPCL page: one TEXT line per text line, with the row height when the
  // model has the row-height row (else 30).
  bool multiLine = false;
  std::optional<int> rowHeight;
};

// The job as text (converted to the code page when it is written).
std::string BuildPrintTextJob(PrintTextJob job, std::string_view text, const PrintTextJobOptions& options);

// A job number from the debug box or a command line; nothing for a text that
// is not 1 to 6.
std::optional<PrintTextJob> PrintTextJobFromNumber(std::string_view number);

// The answer of the paper-mode query, by the query's kind: kind 1 answers "1"
// for ZPL, kind 2 answers "0" for line mode; anything else is label paper.
// Nothing for a model without a kind (plain text, job 2).
std::optional<PrintTextJob> JobForPaperMode(int queryKind, std::string_view answer);

}  // namespace vorn
