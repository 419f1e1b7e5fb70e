/*
 * Turns ZPL barcode commands into BarcodeRequest values. The work happens in three steps.
 * ReadZplBarDefaults keeps ^BY's module width, ratio and height in a ZplBarDefaults that later
 * commands start from. ReadZplBarcode reads one barcode command's fields into a ZplBarcode whose
 * request has everything but the data. ZplBarcodeRequest then adds the field's data, rewriting
 * each symbology's escapes, prefixes and GS1 pieces for the encoder. Every reader goes through
 * Values, which appends each rejected field to the caller's shared problems list and keeps a
 * fallback, so a bad value never stops the barcode from being drawn.
 */
#include "render/zpl_barcode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "render/job_values.h"

namespace vorn::render {

namespace {

// Upper bound in dots for ^BY's module width; a wider value is reported and the old width kept.
constexpr int kMaxModuleDots = 10;
// Upper bound on ^BQ's magnification, also the upper end of the dpi-based default.
constexpr int kMaxMagnification = 10;

// A linear code's command: its symbology and where its values stand (-1 for
// a value it does not take).
struct LinearCommand {
  std::string_view name;
  Symbology symbology;
  int height;
  int line;
  int above;
  int check;
};
// Field 0 is the orientation for every entry, so the indices differ only where a command puts an
// extra value first: ^B3 and ^BK have a value at 1 that shifts height and the rest to 2 onward. A
// -1 makes yes() return its fallback.
constexpr LinearCommand kLinearCommands[] = {
    {"BC", Symbology::kCode128, 1, 2, 3, -1}, {"B3", Symbology::kCode39, 2, 3, 4, 1},
    {"BA", Symbology::kCode93, 1, 2, 3, -1},  {"BE", Symbology::kEan13, 1, 2, 3, -1},
    {"B8", Symbology::kEan8, 1, 2, 3, -1},    {"BU", Symbology::kUpcA, 1, 2, 3, -1},
    {"B9", Symbology::kUpcE, 1, 2, 3, -1},    {"B2", Symbology::kInterleaved2of5, 1, 2, 3, 4},
    {"BK", Symbology::kCodabar, 2, 3, 4, -1},
};

// DataMatrix's sizes (rows × columns) in zint's order of `option_2`.
constexpr std::pair<int, int> kDataMatrixSizes[] = {
    {10, 10},   {12, 12},   {14, 14},   {16, 16},   {18, 18}, {20, 20}, {22, 22}, {24, 24}, {26, 26}, {32, 32},
    {36, 36},   {40, 40},   {44, 44},   {48, 48},   {52, 52}, {64, 64}, {72, 72}, {80, 80}, {88, 88}, {96, 96},
    {104, 104}, {120, 120}, {132, 132}, {144, 144}, {8, 18},  {8, 32},  {12, 26}, {12, 36}, {16, 36}, {16, 48}};

// Reads a command's comma-split fields by index; an empty or missing field quietly gives the
// fallback, while one that fails to parse or falls out of range is reported and also gives the
// fallback.
class Values {
 public:
  Values(const std::vector<std::string_view>& fields, std::vector<std::string>& problems)
      : fields_(fields), problems_(problems) {}

  // A negative or past-the-end index reads as an empty field, so values left off the end of a
  // command count as left out.
  [[nodiscard]] std::string_view at(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < fields_.size() ? TrimField(fields_[index])
                                                                          : std::string_view();
  }

  int whole(int index, long long least, long long most, int fallback) {
    if (at(index).empty()) return fallback;
    const std::optional<long long> value = JobWhole(at(index));
    // Bounds are inclusive; e.g. whole(0, 1, 10, 2) on "12" records bad value "12" and returns 2,
    // the comma operator yielding the fallback after the report.
    if (!value || *value < least || *value > most) return bad(index), fallback;
    return static_cast<int>(*value);
  }

  // One of the letters in `allowed`, in upper case.
  char letter(int index, std::string_view allowed, char fallback) {
    // Upper-casing lets "y" or "r" pass as "Y" or "R".
    const std::string value = UpperAscii(at(index));
    if (value.empty()) return fallback;
    if (value.size() != 1 || allowed.find(value[0]) == std::string_view::npos) return bad(index), fallback;
    return value[0];
  }

  bool yes(int index, bool fallback) {
    // A -1 from kLinearCommands returns the fallback without reading a field.
    if (index < 0) return fallback;
    return letter(index, "YN", fallback ? 'Y' : 'N') == 'Y';
  }

  int turns(int index, int fallback) {
    // The '\0' fallback is never in "NRIB", so both empty and rejected fields reach the default
    // branch; the letters map to quarter turns 0 to 3.
    switch (letter(index, "NRIB", '\0')) {
      case 'N':
        return 0;
      case 'R':
        return 1;
      case 'I':
        return 2;
      case 'B':
        return 3;
      default:
        return fallback;
    }
  }

  void bad(int index) { problems_.push_back("bad value \"" + ShownWord(at(index)) + "\""); }

 private:
  const std::vector<std::string_view>& fields_;
  std::vector<std::string>& problems_;
};

// GS1 elements as zint reads them: each piece starts with its two-digit AI.
std::optional<std::string> Gs1Elements(const std::vector<std::string>& pieces) {
  // E.g. pieces {"0112345", "10AB"} give "[01]12345[10]AB"; any piece under two characters or not
  // starting with two digits fails the whole list, and an empty list gives an empty string.
  std::string elements;
  for (const std::string& piece : pieces) {
    if (piece.size() < 2 || !std::isdigit(static_cast<unsigned char>(piece[0])) ||
        !std::isdigit(static_cast<unsigned char>(piece[1]))) {
      return std::nullopt;
    }
    elements.push_back('[');
    elements.append(piece, 0, 2);
    elements.push_back(']');
    elements.append(piece, 2);
  }
  return elements;
}

// Data split at each FNC1 when one leads it: the GS1 pieces.
void PutGs1(BarcodeRequest& request, const std::vector<std::string>& pieces, std::vector<std::string>& problems) {
  if (const std::optional<std::string> elements = Gs1Elements(pieces)) {
    request.gs1 = true;
    request.data = *elements;
    return;
  }
  // The pieces are joined with nothing between them, so the FNC1 separators are lost and
  // request.gs1 stays unset.
  problems.push_back("the data after FNC1 does not start with an application identifier; drawn without FNC1");
  request.data.clear();
  for (const std::string& piece : pieces) request.data += piece;
}

// ^BC's data in mode N or D: >9, >: and >; start a subset, >5 to >7 switch
// subsets, >8 is FNC1, >< and >0 are ">", >= is "~". The subsets are zint's
// choice for the data, except that data in subset B alone stays in B.
void Code128Data(BarcodeRequest& request, std::string_view data, char mode, std::vector<std::string>& problems) {
  std::string text;
  std::vector<std::string> pieces;
  bool gs1 = false;
  char start = 'B';
  bool switched = false;
  for (std::size_t at = 0; at < data.size(); ++at) {
    // A '>' as the last character has no code after it and is kept as text.
    if (data[at] != '>' || at + 1 == data.size()) {
      text.push_back(data[at]);
      continue;
    }
    const char code = data[++at];
    // Start codes and a leading FNC1 count only before any data or piece has been written.
    const bool first = text.empty() && pieces.empty();
    switch (code) {
      case '9':
      case ':':
      case ';':
        if (first) {
          start = code == '9' ? 'A' : code == ':' ? 'B' : 'C';
        } else {
          // A later start code, like >5 to >7, only forces plain kCode128 so the encoder picks the
          // subsets itself.
          switched = true;
        }
        break;
      case '5':
      case '6':
      case '7':
        switched = true;
        break;
      case '8':
        if (first) {
          // The leading FNC1 makes the data GS1; each later one closes a piece, and without the
          // leading one it is dropped with a note.
          gs1 = true;
        } else if (gs1) {
          pieces.push_back(std::move(text));
          text.clear();
        } else {
          problems.push_back("an FNC1 within data that does not start with one is left out");
        }
        break;
      case '<':
      case '0':
        text.push_back('>');
        break;
      case '=':
        text.push_back('~');
        break;
      default:
        problems.push_back(std::string("the function code >") + code + " is left out");
        break;
    }
  }
  // Mode D data already written as bracketed or parenthesised AIs, e.g. "(01)123", is passed
  // through whole, with the bracket style noted.
  if (mode == 'D' && !gs1 && !text.empty() && (text[0] == '(' || text[0] == '[')) {
    request.gs1 = true;
    request.gs1Parentheses = text[0] == '(';
    request.data = text;
    return;
  }
  if (gs1) {
    pieces.push_back(std::move(text));
    return PutGs1(request, pieces, problems);
  }
  if (mode == 'D') problems.push_back("mode D data without application identifiers is drawn as mode N");
  const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  // E.g. ">:ABC" stays in subset B and becomes kCode128B as "ABC"; ">;1234" starts in C and
  // becomes kCode128.
  request.symbology = start == 'B' && !switched && printable ? Symbology::kCode128B : Symbology::kCode128;
  request.data = std::move(text);
}

// ^BQ's data: the error correction letter and the input mode, a comma, then
// in manual input a mode letter (B with a four-digit byte count) before the
// data.
void QrData(BarcodeRequest& request, std::string_view data, std::vector<std::string>& problems) {
  // The data must begin like "QA,"; anything shorter or without the comma is encoded whole, with
  // no level set.
  if (data.size() < 3 || data[2] != ',') {
    problems.push_back("the data does not start with the error correction and input mode (\"QA,\")");
    request.data = data;
    return;
  }
  const std::string_view levels = "LMQH";
  const std::size_t level = levels.find(static_cast<char>(std::toupper(static_cast<unsigned char>(data[0]))));
  if (level == std::string_view::npos) {
    problems.push_back("error correction \"" + ShownWord(data.substr(0, 1)) + "\" drawn as Q");
  }
  // L, M, Q, H become 1 to 4; an unknown letter becomes 3 (Q).
  request.option1 = level == std::string_view::npos ? 3 : static_cast<int>(level) + 1;
  // Only M selects manual input; any other second letter is automatic and leaves the data as it is
  // after the comma.
  const bool manual = std::toupper(static_cast<unsigned char>(data[1])) == 'M';
  data.remove_prefix(3);
  if (manual && !data.empty()) {
    const char input = static_cast<char>(std::toupper(static_cast<unsigned char>(data[0])));
    // E.g. manual "B0005hello" drops "B0005" and keeps "hello", while another mode letter drops
    // one character; the count itself is not checked, and min keeps remove_prefix within the data.
    data.remove_prefix(input == 'B' ? std::min<std::size_t>(5, data.size()) : 1);
  }
  request.data = data;
}

// ^BX's data: the escape character with 1 (FNC1, GS1 data when it leads),
// dNNN (a byte by its decimal code) or itself.
void DataMatrixData(BarcodeRequest& request, std::string_view data, char escape, std::vector<std::string>& problems) {
  std::string text;
  std::vector<std::string> pieces;
  bool gs1 = false;
  for (std::size_t at = 0; at < data.size(); ++at) {
    // An escape as the last character has nothing after it and is kept as text.
    if (data[at] != escape || at + 1 == data.size()) {
      text.push_back(data[at]);
      continue;
    }
    const char code = data[++at];
    if (code == escape) {
      text.push_back(escape);
    } else if (code == '1') {
      // Only a leading escape-1 makes the data GS1; later ones split pieces, and in non-GS1 data
      // they are dropped without a note.
      if (text.empty() && pieces.empty()) {
        gs1 = true;
      } else if (gs1) {
        pieces.push_back(std::move(text));
        text.clear();
      }
    } else if ((code == 'd' || code == 'D') && at + 3 < data.size() &&
               std::all_of(data.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                           data.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
      // At+3 < size guarantees three digits follow; e.g. "~d065" gives 'A', and the & 0xFF wraps
      // larger codes, so 300 gives 44.
      text.push_back(static_cast<char>(std::stoi(std::string(data.substr(at + 1, 3))) & 0xFF));
      at += 3;
    } else {
      problems.push_back(std::string("the escape ") + escape + code + " is left out");
    }
  }
  if (gs1) {
    pieces.push_back(std::move(text));
    return PutGs1(request, pieces, problems);
  }
  request.data = std::move(text);
}

// ^BD modes 2 and 3 start with the primary message: class of service (3),
// country (3) and postal code (9 digits, or 6 characters in mode 3); zint
// takes it as postal code, country, class.
void MaxiCodeData(BarcodeRequest& request, std::string_view data, std::vector<std::string>& problems) {
  // Modes 4 to 6 have no primary message and take the data whole.
  if (request.option1 != 2 && request.option1 != 3) {
    request.data = data;
    return;
  }
  const std::size_t postal = request.option1 == 2 ? 9 : 6;
  // A short message is reported and the data cleared rather than split.
  if (data.size() < 6 + postal) {
    problems.push_back(
        std::string("the data is shorter than the primary message of mode ").append(std::to_string(request.option1)));
    request.data.clear();
    return;
  }
  // E.g. mode 2 data "001840123456789rest" gives primary "123456789840001" and secondary "rest".
  request.primary.assign(data.substr(6, postal)).append(data.substr(3, 3)).append(data.substr(0, 3));
  // The secondary message may be empty; zint wants at least a space.
  request.data.assign(data.size() > 6 + postal ? data.substr(6 + postal) : std::string_view(" "));
}

}  // namespace

void ReadZplBarDefaults(const std::vector<std::string_view>& fields, ZplBarDefaults& defaults,
                        std::vector<std::string>& problems) {
  Values values(fields, problems);
  // Each value keeps the current default when empty or rejected, so "^BY,,50" changes only the
  // height.
  defaults.moduleWidth = values.whole(0, 1, kMaxModuleDots, defaults.moduleWidth);
  if (!values.at(1).empty()) {
    // The ratio is a decimal number; 2.0 and 3.0 themselves are accepted.
    const std::optional<double> ratio = JobNumber(values.at(1));
    if (!ratio || *ratio < 2.0 || *ratio > 3.0) {
      values.bad(1);
    } else {
      defaults.ratio = *ratio;
    }
  }
  defaults.height = values.whole(2, 1, kMaxLabelHeightDots, defaults.height);
}

bool IsZplBarcodeCommand(std::string_view name) {
  // Names are compared exactly, so they must arrive in upper case.
  if (name == "BQ" || name == "BX" || name == "B7" || name == "BD") return true;
  return std::any_of(std::begin(kLinearCommands), std::end(kLinearCommands),
                     [name](const LinearCommand& command) { return command.name == name; });
}

ZplBarcode ReadZplBarcode(std::string_view name, const std::vector<std::string_view>& fields,
                          const ZplBarDefaults& defaults, int fieldTurns, int dpi, std::vector<std::string>& problems) {
  Values values(fields, problems);
  ZplBarcode barcode;
  barcode.command = std::string("^").append(name);
  BarcodeRequest& request = barcode.request;
  request.narrow = defaults.moduleWidth;
  // The wide bar rounds half away from zero and is at least one dot; e.g. width 1 ratio 2.5 gives
  // 3, width 2 ratio 3.0 gives 6.
  request.wide = std::max(1, static_cast<int>(std::lround(defaults.moduleWidth * defaults.ratio)));
  request.height = defaults.height;
  // ^BD has no orientation; ^BQ's is always N.
  barcode.turns = name == "BD" || name == "BQ" ? fieldTurns : values.turns(0, fieldTurns);
  // A linear command is complete once its row is read; the two-dimensional codes fall through to
  // the branches below.
  for (const LinearCommand& command : kLinearCommands) {
    if (command.name != name) continue;
    request.symbology = command.symbology;
    request.height = values.whole(command.height, 1, kMaxLabelHeightDots, defaults.height);
    // The readable line is shown by default and goes below unless the above field says Y.
    const bool shown = values.yes(command.line, true);
    barcode.line = !shown                             ? ReadableLine::kNone
                   : values.yes(command.above, false) ? ReadableLine::kAbove
                                                      : ReadableLine::kBelow;
    // Only ^B3 and ^B2 have a check-digit field; option2 = 1 asks for the check digit.
    if (values.yes(command.check, false)) request.option2 = 1;
    if (name == "BC") barcode.mode = values.letter(5, "NUAD", 'N');
    if (name == "BC" && barcode.mode == 'U') problems.push_back("mode U is drawn as mode N");
    if (name == "BK") {
      barcode.start = values.letter(5, "ABCD", 'A');
      barcode.stop = values.letter(6, "ABCD", 'A');
    }
    return barcode;
  }
  if (name == "BQ") {
    barcode.turns = 0;
    // Read only so that a letter other than N is reported; the result is discarded.
    values.letter(0, "N", 'N');  // a QR code has no other orientation
    request.symbology = Symbology::kQr;
    if (values.whole(1, 1, 2, 2) == 1) problems.push_back("model 1 is drawn as model 2");
    // Without a magnification, the default follows the resolution: 203 dpi gives 2, 300 gives 3,
    // 600 gives 6, clamped to 1 to 10.
    request.narrow = values.whole(2, 1, kMaxMagnification, std::clamp(dpi / 100, 1, kMaxMagnification));
    const int mask = values.whole(4, 0, 7, -1);
    // Masks 0 to 7 are stored as (mask + 1) << 8, e.g. mask 3 gives 1024; -1 leaves option3
    // unchanged.
    if (mask >= 0) request.option3 = (mask + 1) << 8;
  } else if (name == "BX") {
    request.symbology = Symbology::kDataMatrix;
    request.narrow = values.whole(1, 1, kMaxLabelWidthDots, defaults.moduleWidth);
    if (values.whole(2, 0, 200, 200) != 200) problems.push_back("only quality 200 (ECC 200) is drawn");
    const int columns = values.whole(3, 0, 144, 0);
    const int rows = values.whole(4, 0, 144, 0);
    // Field 7 is 1 for square or 2 for rectangular; only square restricts the encoder's sizes.
    const bool square = values.whole(7, 1, 2, 1) == 1;
    if (square) request.option3 = 100;  // zint: square sizes only
    for (std::size_t i = 0; i < std::size(kDataMatrixSizes); ++i) {
      // E.g. 8 rows by 18 columns match index 24, so option2 becomes 25.
      if (kDataMatrixSizes[i] == std::pair{rows, columns}) request.option2 = static_cast<int>(i) + 1;
    }
    if ((columns != 0 || rows != 0) && request.option2 == 0) {
      problems.push_back("no DataMatrix has " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                         " columns: the size is chosen by the data");
    }
    const std::string_view escape = values.at(6);
    // Only the first character of the escape field is used.
    if (!escape.empty()) barcode.escape = escape[0];
  } else if (name == "B7") {
    request.symbology = values.yes(5, false) ? Symbology::kPdf417Truncated : Symbology::kPdf417;
    request.height = values.whole(1, 1, kMaxLabelHeightDots, defaults.height);
    request.option1 = values.whole(2, 0, 8, 0);
    request.option2 = values.whole(3, 0, 30, 0);
    request.option3 = values.whole(4, 0, 90, 0);
    // Rows 1 and 2 are rejected and reset to 0, while 0 and 3 to 90 are kept.
    if (request.option3 != 0 && request.option3 < 3) {
      values.bad(4);
      request.option3 = 0;
    }
  } else if (name == "BD") {
    request.symbology = Symbology::kMaxiCode;
    request.option1 = values.whole(0, 2, 6, 2);
    // Field 2 is the symbol count; anything above 1 is only reported.
    if (values.whole(2, 1, 8, 1) > 1) problems.push_back("a structured append of several symbols is drawn as one");
  }
  return barcode;
}

BarcodeRequest ZplBarcodeRequest(const ZplBarcode& barcode, std::string_view data, std::vector<std::string>& problems) {
  // Works on a copy, so the same ZplBarcode can take data for several fields.
  BarcodeRequest request = barcode.request;
  // Shorter data is kept as it is; only excess digits are cut.
  const auto digits = [&](std::size_t most) { return std::string(data.substr(0, std::min(data.size(), most))); };
  switch (request.symbology) {
    case Symbology::kCode128:
    case Symbology::kCode128B:
      if (barcode.mode == 'A') {
        // Mode A takes the data as it is, with no invocation codes read.
        request.data = data;
      } else {
        Code128Data(request, data, barcode.mode, problems);
      }
      break;
    case Symbology::kEan13:
      // The printer works out the check digit: one in the data is dropped.
      request.data = digits(12);
      break;
    case Symbology::kEan8:
      // EAN-8 keeps 7 digits and UPC-A 11, leaving the check digit to the encoder as for EAN-13.
      request.data = digits(7);
      break;
    case Symbology::kUpcA:
      request.data = digits(11);
      break;
    case Symbology::kCodabar:
      // E.g. data "123" with default start and stop gives "A123A".
      request.data = barcode.start + std::string(data) + barcode.stop;
      break;
    case Symbology::kQr:
      QrData(request, data, problems);
      break;
    case Symbology::kDataMatrix:
      DataMatrixData(request, data, barcode.escape, problems);
      break;
    case Symbology::kMaxiCode:
      MaxiCodeData(request, data, problems);
      break;
    default:
      // Every other symbology, including UPC-E, Code 39 and PDF417, takes the data unchanged.
      request.data = data;
      break;
  }
  return request;
}

}  // namespace vorn::render
