/*
 * Draws ZPL jobs into labels: RenderZpl first merges stored formats into the job, then ZplJob
 * walks the job command by command and hands back the labels and notes. Commands that set state
 * (label size, home, the ^CF font, ^BY defaults, ^FW, ^CI, ^PO) change members that persist across
 * labels. The field commands between ^FO/^FT and ^FS fill field_, which ^FS and ^XA reset. No
 * command draws at once: each drawing is queued as a closure in drawings_ and run in order at ^XZ
 * on a blank label of the size known then, so ^PW and ^LL may come anywhere in the label.
 */
#include "render/zpl_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "render/barcode.h"
#include "render/job_reader.h"
#include "render/job_text.h"
#include "render/job_values.h"
#include "render/label_drawing.h"
#include "render/shapes.h"
#include "render/text_block.h"
#include "render/text_field.h"
#include "render/zpl_barcode.h"
#include "render/zpl_formats.h"
#include "render/zpl_graphic.h"

namespace vorn::render {

namespace {

// The label before ^PW and ^LL: 4 × 6 inches.
constexpr int kDefaultWidthInches = 4;
constexpr int kDefaultHeightInches = 6;
// kMaxFontDots bounds the heights and widths given by ^A, ^CF and ^GS; kMaxMagnification bounds a
// bitmap font's multiple and ^XG's magnification.
constexpr long long kMaxFontDots = 2000;
constexpr long long kMaxMagnification = 10;

// Commands that set the printer up and draw nothing.
const std::set<std::string, std::less<>> kSettingCommands = {"MM", "MN", "MT", "PR", "MD", "JZ", "SZ", "FX"};

// The bitmap fonts A to H: their cells (height × width in dots, gaps
// included) as ZPL documents them; a field's size is a whole multiple.
struct BitmapFont {
  char name;
  int height;
  int width;
};
// styleOf matches the font letter here and multiplies each cell side by a rounded whole factor:
// font D asked 40 high gives round(40 / 18) = 2, so 36 dots.
constexpr BitmapFont kBitmapFonts[] = {{'A', 9, 5},   {'B', 11, 7},  {'C', 18, 10}, {'D', 18, 10},
                                       {'E', 28, 15}, {'F', 26, 13}, {'G', 60, 40}, {'H', 21, 13}};

// A font as ^A or ^CF choose it.
struct ZplFont {
  char name = 'A';
  std::string file;  // ^A@: the font file's name
  // A height or width of 0 means not given: ^A and ^CF store 0 for an omitted value and styleOf
  // derives the size.
  long long height = 9;
  long long width = 5;
};

// What the fields between ^FO/^FT and ^FS share.
struct Field {
  // Dots from the label's top left, with the ^LH home already added.
  long long x = 0;
  long long y = 0;
  bool baseline = false;  // ^FT: y is the text's baseline (a graphic's bottom)
  // Quarter turns as Turns counts them, set by ^A, ^GS or ^FW.
  int turns = 0;
  std::optional<ZplFont> font;        // ^A for this field; else the ^CF font
  bool reverse = false;               // ^FR (or ^LR for the label)
  std::optional<char> hexIndicator;   // ^FH
  std::optional<ZplBarcode> barcode;  // a ^B command: the data is a barcode's
  std::optional<TextBlock> block;     // ^FB
  bool symbol = false;                // ^GS: the data names marks
};

int Turns(char orientation) {
  switch (orientation) {
    case 'R':
      return 1;
    case 'I':
      return 2;
    case 'B':
      return 3;
    default:
      return 0;
  }
}

// Inherits privately: the job text, cursor, settings, notes and result all come from JobReader.
class ZplJob : JobReader {
 public:
  ZplJob(std::string_view job, const RenderSettings& settings) : JobReader(job, settings) {}

  RenderResult run() {
    while (reading()) {
      // Each pass consumes input: a command reads its name and parameters, whitespace advances one
      // character, and other text is skipped up to the next ^ or ~.
      const char c = job_[at_];
      if (c == '^' || c == '~') {
        command();
      } else if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
        moveTo(at_ + 1);
      } else {
        // When no command follows, find_first_of gives npos, which the min turns into the job's
        // end.
        const std::size_t next = std::min(job_.find_first_of("^~", at_), job_.size());
        note("text outside a command: \"" + ShownWord(TrimField(job_.substr(at_, next - at_))) + "\" ignored");
        moveTo(next);
      }
    }
    // A label still open at the end is drawn with 0 copies, so it shows in the result without
    // being printed, unless the job was refused.
    if (inLabel_ && !result_.refused) {
      note("the job ends without ^XZ: the label is shown as drawn, not printed");
      finishLabel(0);
    }
    return std::move(result_);
  }

 private:
  void badValue(std::string_view value) { JobReader::badValue(command_, value); }

  // The parameters up to the next command, line ends taken out.
  std::string parameters(std::size_t from, bool tildeEnds = true) {
    // ^FD and ^FV pass tildeEnds false, so a ~ in the data stays text: "^FDa~b^FS" gives "a~b".
    // Line ends inside are dropped, and the cursor is left on the next command.
    const std::size_t end = std::min(job_.find_first_of(tildeEnds ? "^~" : "^", from), job_.size());
    std::string text;
    for (char c : job_.substr(from, end - from)) {
      if (c != '\r' && c != '\n') text.push_back(c);
    }
    moveTo(end);
    return text;
  }

  void command() {
    const char prefix = job_[at_];
    // With too little left for a name, the rest of the job is skipped.
    if (at_ + 2 > job_.size()) return moveTo(job_.size());
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(job_[at_ + 1])));
    // ^A takes its font's name as its second letter: ^A0, ^AZ, ^A@.
    const bool font = prefix == '^' && first == 'A';
    // ^A needs one letter after the prefix, and every other command needs two. The font letter
    // stays at the start of the parameters, so "^A0N,30,20" is command A with "0N,30,20".
    if (!font && at_ + 3 > job_.size()) return moveTo(job_.size());
    // Names compare uppercase, so ^fo works as ^FO; command_ keeps the prefixed name for notes.
    const std::string name = font ? "A" : UpperAscii(job_.substr(at_ + 1, 2));
    command_ = std::string(1, prefix) + name;
    const std::size_t from = at_ + 1 + name.size();
    moveTo(from);
    if (prefix == '~') return tildeCommand(name);
    // ^FD and ^FV take their data up to the next ^ unsplit, and ^GF reads its own values, because
    // their data may hold commas or binary bytes.
    if (name == "FD" || name == "FV") return fieldData(parameters(from, false));
    if (name == "GF") return graphicField();
    const std::string text = parameters(from);
    const std::vector<std::string_view> fields = SplitFields(text);
    if (name == "XA") return startLabel();
    if (name == "XZ") return endLabel();
    if (name == "PW" || name == "LL") {
      // The least value 1 makes 0 a bad value. An empty value keeps the size, and 0 stays "not
      // set" until finishLabel picks 4 × 6 inches.
      whole(fields, 0, 1, kMaxJobDots, name == "PW" ? width_ : height_);
      return;
    }
    if (name == "LH") return home(fields);
    if (name == "FO" || name == "FT") return origin(fields, name == "FT");
    // emplace starts from a default font each time, so nothing from an earlier ^A on this field
    // carries into this one.
    if (name == "A") return fontCommand(text, field_.font.emplace());
    if (name == "CF") return defaultFont(fields);
    if (name == "FS") return endField();
    if (name == "FR") {
      field_.reverse = true;
      return;
    }
    if (name == "FH") {
      // With no character given, the indicator is '_'.
      field_.hexIndicator = text.empty() ? '_' : text[0];
      return;
    }
    if (name == "FB") return fieldBlock(fields);
    if (name == "GB") return graphicBox(fields);
    if (name == "GC" || name == "GE" || name == "GD") return shape(name, fields);
    if (name == "BY") return barDefaults(fields);
    if (IsZplBarcodeCommand(name)) return barcodeCommand(name, fields);
    if (name == "FW") return fieldOrientation(fields);
    if (name == "LR") {
      // Any value but Y turns reversing off. The setting applies to this field and to each field
      // freshField makes until the next ^XA.
      labelReverse_ = UpperAscii(TrimField(text)) == "Y";
      field_.reverse = labelReverse_;
      return;
    }
    if (name == "GS") return symbolField(text);
    if (name == "XG") return recallGraphic(fields);
    if (name == "CI") return characterSet(fields);
    if (name == "PQ") return quantity(fields);
    if (name == "PO") {
      // Only "I" turns labels half. startLabel never resets this, so it holds for every later
      // label until another ^PO.
      turnedLabel_ = TrimField(text) == "I";
      return;
    }
    // These are accepted with their parameters consumed and no note; any other unknown command is
    // noted.
    if (kSettingCommands.contains(name)) return;
    note("unknown command " + ShownWord(command_) + ": not drawn");
  }

  void tildeCommand(const std::string& name) {
    // at_ already stands after the two-letter name; only ~DG is understood.
    const std::string text = parameters(at_);
    if (name == "DG") return downloadGraphic(text);
    note("unknown command " + ShownWord(command_) + ": not drawn");
  }

  // A whole number from fields[index] into `out` when it is within 0..most;
  // an empty field keeps `out`.
  template <typename T>
  bool whole(const std::vector<std::string_view>& fields, std::size_t index, long long least, long long most, T& out) {
    // An absent or blank value returns true and leaves `out` alone. A value outside least..most is
    // noted and returns false, also leaving `out` unchanged.
    if (index >= fields.size() || TrimField(fields[index]).empty()) return true;
    const std::optional<long long> value = JobWhole(fields[index]);
    if (!value || *value < least || *value > most) {
      badValue(fields[index]);
      return false;
    }
    out = static_cast<T>(*value);
    return true;
  }

  void startLabel() {
    // A second ^XA does not drop the drawings the open label has queued.
    if (inLabel_) note("^XA inside a label: the label goes on");
    inLabel_ = true;
    // This is cleared before freshField copies it, so a ^LR from the last label does not reach the
    // first field. Size, home, the ^CF font, ^BY, ^FW, ^CI and ^PO carry over.
    labelReverse_ = false;
    field_ = freshField();
    copies_ = 1;
  }

  void endLabel() {
    if (!inLabel_) return note("^XZ without ^XA: ignored");
    // The ^PQ count is passed here; the unfinished label at the job's end gets 0 instead.
    finishLabel(copies_);
  }

  void finishLabel(int copies) {
    inLabel_ = false;
    long long width = width_;
    long long height = height_;
    // A value of 0 means no ^PW or ^LL was given, so the size comes from the dpi: 203 dpi gives
    // 812 × 1218 dots.
    if (width == 0) {
      width = static_cast<long long>(settings_.dpi) * kDefaultWidthInches;
      noteOnce("no ^PW: the label is taken as " + std::to_string(width) + " dots wide");
    }
    if (height == 0) {
      height = static_cast<long long>(settings_.dpi) * kDefaultHeightInches;
      noteOnce("no ^LL: the label is taken as " + std::to_string(height) + " dots long");
    }
    if (!LabelImage::SizeAllowed(width, height)) {
      note("label " + std::to_string(width) + " x " + std::to_string(height) +
           " dots: larger than a label may be (at most " + std::to_string(kMaxLabelWidthDots) + " x " +
           std::to_string(kMaxLabelHeightDots) + " dots); the job is refused");
      // A refused job keeps no labels, even those finished before this one.
      result_.refused = true;
      result_.labels.clear();
      return;
    }
    LabelImage label = *LabelImage::Blank(static_cast<int>(width), static_cast<int>(height));
    // Drawings run in queue order, so a later XOR field inverts what earlier fields drew.
    for (const auto& draw : drawings_) draw(label);
    drawings_.clear();
    result_.labels.push_back(RenderedLabel{turnedLabel_ ? label.turnedHalf() : std::move(label), copies});
  }

  void home(const std::vector<std::string_view>& fields) {
    // ^LH is added only in origin, so it moves fields placed after it, not one already placed.
    whole(fields, 0, 0, kMaxJobDots, homeX_);
    whole(fields, 1, 0, kMaxJobDots, homeY_);
  }

  void origin(const std::vector<std::string_view>& fields, bool baseline) {
    // Reset first so that an omitted value means 0 rather than the last position: with ^LH10,20,
    // ^FO5 gives 15,20.
    field_.x = 0;
    field_.y = 0;
    whole(fields, 0, 0, kMaxJobDots, field_.x);
    whole(fields, 1, 0, kMaxJobDots, field_.y);
    field_.x += homeX_;
    field_.y += homeY_;
    field_.baseline = baseline;
  }

  // ^Afo,h,w or ^A@o,h,w,d:name.ext.
  void fontCommand(std::string_view text, ZplFont& font) {
    // The first character names the font, and the rest splits as o,h,w(,d:file). A valid
    // orientation turns the current field; a bad one is noted and leaves the field as it was.
    if (text.empty()) return note("^A: no font named");
    font.name = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const std::vector<std::string_view> fields = SplitFields(text.substr(1));
    const std::string_view orientation = TrimField(fields[0]);
    if (!orientation.empty()) {
      if (orientation.size() != 1 || std::string_view("NRIB").find(orientation[0]) == std::string_view::npos) {
        badValue(orientation);
      } else {
        field_.turns = Turns(orientation[0]);
      }
    }
    // Zeroed so that an omitted size reaches styleOf as "not given" rather than as font A's
    // defaults.
    font.height = 0;
    font.width = 0;
    whole(fields, 1, 1, kMaxFontDots, font.height);
    whole(fields, 2, 1, kMaxFontDots, font.width);
    // For ^A@, the fourth value is kept as written, drive included.
    if (font.name == '@' && fields.size() > 3) font.file = std::string(TrimField(fields[3]));
  }

  // ^CFf,h,w: the font of fields without ^A.
  void defaultFont(const std::vector<std::string_view>& fields) {
    // Unlike ^A, an empty name keeps the previous font letter, but an omitted height or width
    // becomes 0.
    const std::string_view name = TrimField(fields[0]);
    if (!name.empty()) defaultFont_.name = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    long long height = 0;
    long long width = 0;
    whole(fields, 1, 1, kMaxFontDots, height);
    whole(fields, 2, 1, kMaxFontDots, width);
    defaultFont_.height = height;
    defaultFont_.width = width;
  }

  void endField() {
    // ^FS keeps only the position, so the next field without ^FO draws at the same spot. Font,
    // barcode, block, ^FH and ^FT's baseline meaning are all cleared.
    const long long x = field_.x;
    const long long y = field_.y;
    field_ = freshField();
    field_.x = x;
    field_.y = y;
  }

  // The text style of a font, noting a font that is not built in.
  std::optional<TextStyle> styleOf(const ZplFont& font) {
    long long height = font.height;
    long long width = font.width;
    // For a bitmap font, each side is a whole multiple, rounded and at least 1, and a missing
    // width follows the height's multiple. Font E asked 60 high gives round(60 / 28) = 2, so 56 ×
    // 30 dots.
    for (const BitmapFont& bitmap : kBitmapFonts) {
      if (bitmap.name != font.name) continue;
      const long long up = height > 0 ? std::max(1LL, std::llround(static_cast<double>(height) / bitmap.height)) : 1;
      const long long across = width > 0 ? std::max(1LL, std::llround(static_cast<double>(width) / bitmap.width)) : up;
      // More than 10 times either way gives no style, and fieldData notes it.
      if (up > kMaxMagnification || across > kMaxMagnification) return std::nullopt;
      return TextStyle{Typeface::kMono, static_cast<int>(bitmap.height * up), static_cast<int>(bitmap.width * across)};
    }
    // A scalable font without a height takes the width, then the ^CF height, then 9.
    if (height == 0) height = width > 0 ? width : defaultFont_.height > 0 ? defaultFont_.height : 9;
    if (font.name == 'Z') {
      // The UTF-8 font: its width is that of a half-width character.
      return TextStyle{Typeface::kSans, static_cast<int>(height), static_cast<int>(width > 0 ? width * 2 : height)};
    }
    if (font.name == '@') {
      noteOnce("font " + ShownWord(font.file) + " is drawn with the installed fonts");
    } else if (font.name != '0') {
      noteOnce(std::string("font ") + ShownWord(std::string(1, font.name)) + " is not built in: drawn as font 0");
    }
    return TextStyle{Typeface::kSans, static_cast<int>(height), static_cast<int>(width > 0 ? width : height)};
  }

  // The field data with ^FH's escapes (the indicator and two hexadecimal
  // digits) made bytes.
  std::string unescaped(const std::string& data) const {
    // Each indicator followed by two hexadecimal digits becomes one byte: with '_', "a_41b" gives
    // "aAb". An indicator without two digits after it stays as it is.
    if (!field_.hexIndicator) return data;
    std::string bytes;
    for (std::size_t at = 0; at < data.size(); ++at) {
      if (data[at] == *field_.hexIndicator && at + 2 < data.size() &&
          std::isxdigit(static_cast<unsigned char>(data[at + 1])) &&
          std::isxdigit(static_cast<unsigned char>(data[at + 2]))) {
        bytes.push_back(static_cast<char>(std::stoi(data.substr(at + 1, 2), nullptr, 16)));
        at += 2;
      } else {
        bytes.push_back(data[at]);
      }
    }
    return bytes;
  }

  // A field as ^FW and ^LR start it.
  Field freshField() const {
    Field field;
    // Only ^FW's turns and ^LR's reversing carry into a new field; everything else starts from
    // Field's defaults.
    field.turns = fieldTurns_;
    field.reverse = labelReverse_;
    return field;
  }

  void fieldData(const std::string& data) {
    if (!inLabel_) return note("^FD outside a label: not drawn");
    // ^FH escapes are undone first, so a barcode gets the raw bytes and text is decoded from them.
    const std::string bytes = unescaped(data);
    if (field_.barcode) return barcodeData(bytes);
    std::u32string characters;
    // ^CI28 or ^CI32 decodes UTF-8 outright. Otherwise JobCharacters reads the bytes with the
    // configured code page and reports whether they were readable.
    if (utf8_) {
      characters = DecodeUtf8(bytes);
    } else {
      bool readable = true;
      characters = JobCharacters(bytes, settings_.codePage, readable);
      if (!readable) note("^FD: the text is neither UTF-8 nor code page " + std::to_string(settings_.codePage));
    }
    if (field_.symbol) characters = marks(characters);
    // A field without ^A uses the ^CF font as it stands at ^FD.
    const std::optional<TextStyle> style = styleOf(field_.font.value_or(defaultFont_));
    if (!style) return note("^FD: the font size is out of range");
    TextField text = field_.block
                         ? DrawTextBlock(settings_.text, blockLines(characters), *style, *field_.block, field_.turns)
                         : DrawTextField(settings_.text, characters, *style, field_.turns);
    for (const std::string& problem : text.problems) note("^FD: " + problem);
    if (!text.picture) return;
    long long top = field_.y;
    // ^FT puts the text's baseline at y, so the picture is raised by its baseline offset, but only
    // for unturned fields.
    if (field_.baseline) {
      if (field_.turns != 0) {
        noteOnce("^FT with a turned field: drawn from the field's top left");
      } else {
        top -= text.baseline;
      }
    }
    // ^FR or ^LR stamps with XOR so the text inverts what lies under it; otherwise it is ORed in.
    place("^FD", std::move(*text.picture), field_.x, top, field_.reverse ? StampMode::kXor : StampMode::kOr);
  }

  // ^FB's line break "\&" as a line end.
  static std::u32string blockLines(const std::u32string& characters) {
    // A backslash followed by & becomes a line end, so ab\&cd gives the lines ab and cd; a
    // backslash before anything else is kept.
    std::u32string lines;
    for (std::size_t at = 0; at < characters.size(); ++at) {
      if (characters[at] == U'\\' && at + 1 < characters.size() && characters[at + 1] == U'&') {
        lines.push_back(U'\n');
        ++at;
      } else {
        lines.push_back(characters[at]);
      }
    }
    return lines;
  }

  // ^FBw,l,s,j,h: wraps the field's text in a block.
  void fieldBlock(const std::vector<std::string_view>& fields) {
    TextBlock block;
    // The width defaults to ^PW, or to 4 inches of dots, and an explicit 0 gets the same default.
    block.width = width_ > 0 ? width_ : static_cast<long long>(settings_.dpi) * kDefaultWidthInches;
    long long lines = 1;
    long long spacing = 0;
    whole(fields, 0, 0, kMaxLabelWidthDots, block.width);
    if (block.width == 0)
      block.width = width_ > 0 ? width_ : static_cast<long long>(settings_.dpi) * kDefaultWidthInches;
    // Lines range from 1 to 9999, capped at the tallest label's dots; spacing may run from -9999
    // to 9999.
    whole(fields, 1, 1, 9999, lines);
    if (fields.size() > 2 && !TrimField(fields[2]).empty()) {
      const std::optional<long long> value = JobWhole(fields[2]);
      if (!value || *value < -9999 || *value > 9999) {
        badValue(fields[2]);
      } else {
        spacing = *value;
      }
    }
    block.maxLines = static_cast<int>(std::min<long long>(lines, kMaxLabelHeightDots));
    block.lineSpacing = static_cast<int>(spacing);
    // Only C and R change the justification. L and J leave the block as built, J with a note, and
    // any other letter is noted.
    const std::string justify = fields.size() > 3 ? UpperAscii(TrimField(fields[3])) : "";
    if (justify == "C") block.justify = Justify::kCentre;
    if (justify == "R") block.justify = Justify::kRight;
    if (justify == "J") noteOnce("^FB: justified lines are drawn flush left");
    if (!justify.empty() && justify != "L" && justify != "C" && justify != "R" && justify != "J") badValue(fields[3]);
    // A nonzero hanging indent is noted once and ignored.
    if (fields.size() > 4 && JobWhole(fields[4]).value_or(0) != 0) noteOnce("^FB: the hanging indent is not applied");
    field_.block = block;
  }

  // ^FWr: the orientation of the fields that follow.
  void fieldOrientation(const std::vector<std::string_view>& fields) {
    // Sets both the current field and every field freshField makes later, across labels.
    const std::string value = UpperAscii(TrimField(fields[0]));
    if (value.size() != 1 || std::string_view("NRIB").find(value[0]) == std::string_view::npos) {
      return badValue(fields[0]);
    }
    fieldTurns_ = Turns(value[0]);
    field_.turns = fieldTurns_;
  }

  // ^GSo,h,w: the field's letters A to C are the registered, copyright and
  // trade marks.
  void symbolField(std::string_view text) {
    // Prepending "0" lets fontCommand read ^GS's o,h,w as ^A0o,h,w, replacing any ^A of this
    // field.
    field_.symbol = true;
    ZplFont& font = field_.font.emplace();
    fontCommand(std::string("0").append(text), font);
  }

  std::u32string marks(const std::u32string& letters) {
    std::u32string characters;
    // A, B and C become ®, © and ™; any other character is dropped and noted once.
    for (char32_t letter : letters) {
      switch (letter) {
        case U'A':
          characters.push_back(U'\u00AE');
          break;
        case U'B':
          characters.push_back(U'\u00A9');
          break;
        case U'C':
          characters.push_back(U'\u2122');
          break;
        default:
          noteOnce("^GS: only the marks A, B and C are drawn");
          break;
      }
    }
    return characters;
  }

  void barDefaults(const std::vector<std::string_view>& fields) {
    std::vector<std::string> problems;
    // The defaults persist across fields and labels until the next ^BY.
    ReadZplBarDefaults(fields, barDefaults_, problems);
    for (const std::string& problem : problems) note("^BY: " + problem);
  }

  void barcodeCommand(const std::string& name, const std::vector<std::string_view>& fields) {
    std::vector<std::string> problems;
    // The ^BY defaults and the field's turns are passed as they stand at the ^B command.
    field_.barcode = ReadZplBarcode(name, fields, barDefaults_, field_.turns, settings_.dpi, problems);
    for (const std::string& problem : problems) note(command_ + ": " + problem);
  }

  // The field's data drawn as its barcode command asks, with the
  // human-readable line in the bitmap font A magnified by the module width
  // (at least twice).
  void barcodeData(const std::string& data) {
    const ZplBarcode& barcode = *field_.barcode;
    std::vector<std::string> problems;
    const BarcodeRequest request = ZplBarcodeRequest(barcode, data, problems);
    // The human-readable line uses font A's 9 × 5 cell times the module width, at least 2: a
    // narrow width of 3 gives 27 × 15 dots.
    const int scale = std::max(2, barcode.request.narrow);
    const TextStyle lineStyle{Typeface::kMono, 9 * scale, 5 * scale};
    BarcodeField drawn =
        DrawBarcodeField(request, barcode.line, lineStyle, settings_.text, settings_.dpi, barcode.turns);
    for (const std::string& problem : problems) note(barcode.command + ": " + problem);
    for (const std::string& problem : drawn.problems) note(barcode.command + ": " + problem + "; not drawn");
    if (!drawn.picture) return;
    long long top = field_.y;
    // With ^FT, the whole barcode's bottom sits at y, not a text baseline.
    if (field_.baseline) {
      if (barcode.turns != 0) {
        noteOnce("^FT with a turned field: drawn from the field's top left");
      } else {
        top -= drawn.picture->height();
      }
    }
    place(barcode.command, std::move(*drawn.picture), field_.x, top, field_.reverse ? StampMode::kXor : StampMode::kOr);
  }

  // ^GCd,t,c (a circle), ^GEw,h,t,c (an ellipse), ^GDw,h,t,c,o (a slanted
  // line, rising to the right for R or "/", falling for L or "\\").
  void shape(const std::string& name, const std::vector<std::string_view>& fields) {
    if (!inLabel_) return note(command_ + " outside a label: not drawn");
    // The defaults are 3 × 3 dots with thickness 1. ^GC's diameter gives both sides, and its
    // thickness and colour sit one place earlier, which `next` tracks.
    long long width = 3;
    long long height = 3;
    long long thickness = 1;
    const bool circle = name == "GC";
    if (!whole(fields, 0, 3, kMaxJobDots, width)) return;
    if (circle) height = width;
    if (!circle && !whole(fields, 1, 3, kMaxJobDots, height)) return;
    const std::size_t next = circle ? 1 : 2;
    if (!whole(fields, next, 1, kMaxJobDots, thickness)) return;
    const std::string colour = fields.size() > next + 1 ? UpperAscii(TrimField(fields[next + 1])) : "B";
    // A bad colour or lean stops the shape with a note; an empty one means black, or rising.
    if (colour != "B" && colour != "W" && !colour.empty()) return badValue(fields[next + 1]);
    const std::string lean = name == "GD" && fields.size() > 4 ? UpperAscii(TrimField(fields[4])) : "R";
    if (lean != "R" && lean != "L" && lean != "/" && lean != "\\" && !lean.empty()) return badValue(fields[4]);
    const bool rising = lean != "L" && lean != "\\";
    // ^FR or ^LR overrides the colour with XOR.
    const DrawMode mode = field_.reverse ? DrawMode::kXor : colour == "W" ? DrawMode::kWhite : DrawMode::kBlack;
    const long long x = field_.x;
    // With ^FT, y is the shape's bottom.
    const long long y = field_.baseline ? field_.y - height : field_.y;
    clipNote(command_, x, y, width, height);
    // Values are captured by copy, because the closure runs only at ^XZ.
    drawings_.push_back([=](LabelImage& label) {
      if (name == "GD") {
        DrawDiagonal(label, x, y, width, height, thickness, rising, mode);
      } else {
        DrawEllipse(label, x, y, width, height, thickness, mode);
      }
    });
  }

  // Draws a picture at the label's end, noting now when it falls off the label
  // (when the label's size is known).
  void place(const std::string& command, LabelImage picture, long long x, long long y, StampMode mode) {
    // The clip note uses the label size known now, and the picture moves into the closure.
    clipNote(command, x, y, picture.width(), picture.height());
    drawings_.push_back(
        [picture = std::move(picture), x, y, mode](LabelImage& label) { Stamp(label, picture, x, y, mode); });
  }

  // Notes now a field that falls off the label, when the label's size is known.
  void clipNote(const std::string& command, long long x, long long y, long long w, long long h) {
    // Nothing is noted while ^PW or ^LL is unset, since the default size is chosen only in
    // finishLabel.
    if (width_ > 0 && height_ > 0 && (x < 0 || y < 0 || x + w > width_ || y + h > height_)) {
      note(command + ": partly outside the label, clipped");
    }
  }

  // ^GBw,h,t,c,r
  void graphicBox(const std::vector<std::string_view>& fields) {
    if (!inLabel_) return note("^GB outside a label: not drawn");
    long long thickness = 1;
    // Thickness is read first because it is the default width and height. Both are raised to at
    // least the thickness, so ^GB100,0,3 draws a 100 × 3 line.
    if (!whole(fields, 2, 1, kMaxJobDots, thickness)) return;
    long long width = thickness;
    long long height = thickness;
    if (!whole(fields, 0, 0, kMaxJobDots, width) || !whole(fields, 1, 0, kMaxJobDots, height)) return;
    width = std::max(width, thickness);
    height = std::max(height, thickness);
    const std::string colour = fields.size() > 3 ? UpperAscii(TrimField(fields[3])) : "B";
    if (colour != "B" && colour != "W" && !colour.empty()) return badValue(fields[3]);
    // A nonzero rounding is noted and ignored.
    if (fields.size() > 4 && JobWhole(fields[4]).value_or(0) != 0) note("^GB: the corners are drawn square");
    // Drawn straight on the label: a box as large as the label costs no picture.
    const DrawMode mode = field_.reverse ? DrawMode::kXor : colour == "W" ? DrawMode::kWhite : DrawMode::kBlack;
    const long long x = field_.x;
    const long long y = field_.baseline ? field_.y - height : field_.y;
    clipNote("^GB", x, y, width, height);
    drawings_.push_back([=](LabelImage& label) { DrawBox(label, x, y, width, height, thickness, mode); });
  }

  // A graphic's byte count and bytes a row from fields[first] and the next:
  // both given, the row within the widest label and the rows within the
  // longest.
  bool graphicSize(const std::vector<std::string_view>& fields, std::size_t first, long long& total,
                   long long& rowBytes) {
    total = 0;
    rowBytes = 0;
    // The least value 1 already rejects 0, so the next check catches values left empty. Rows are
    // total / rowBytes: 40000 bytes at 10 a row make 4000 rows, compared with the longest label.
    if (!whole(fields, first, 1, kMaxJobDots, total) ||
        !whole(fields, first + 1, 1, kMaxLabelWidthDots / 8, rowBytes)) {
      return false;
    }
    if (total == 0 || rowBytes == 0) {
      note(command_ + ": no graphic size given; not drawn");
      return false;
    }
    if (total / rowBytes > kMaxLabelHeightDots) {
      note(command_ + ": larger than a label may be; not drawn");
      return false;
    }
    return true;
  }

  // ^GFa,b,c,d,data: the data's form (A hexadecimal, B binary), its byte
  // count, the graphic's byte count and the bytes a row.
  void graphicField() {
    // The four commas are found here, each before the next ^ or ~, because the data after the
    // fourth may be binary and hold any byte.
    const std::size_t start = at_;
    std::size_t commas[4];
    std::size_t from = start;
    for (std::size_t& comma : commas) {
      comma = job_.find(',', from);
      const std::size_t next = job_.find_first_of("^~", from);
      if (comma == std::string_view::npos || comma > next) {
        note("^GF: fewer than 5 values");
        // Skips the rest up to the next command.
        parameters(start);
        return;
      }
      from = comma + 1;
    }
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t begin = i == 0 ? start : commas[i - 1] + 1;
      fields.push_back(job_.substr(begin, commas[i] - begin));
    }
    const std::size_t dataAt = commas[3] + 1;
    const std::string form = UpperAscii(TrimField(fields[0]));
    long long dataBytes = 0;
    long long total = 0;
    long long rowBytes = 0;
    // From here the cursor sits on the data, so each failure path below can skip it.
    moveTo(dataAt);
    if (!whole(fields, 1, 0, kMaxJobDots, dataBytes) || !graphicSize(fields, 2, total, rowBytes)) {
      parameters(dataAt);
      return;
    }
    std::vector<std::uint8_t> bytes;
    // Binary data copies at most the byte count, the graphic size, or what is left of the job. The
    // cursor then moves by the stated count, not to the next ^, since the bytes may hold one.
    if (form == "B") {
      const auto available = static_cast<long long>(job_.size() - dataAt);
      const auto count = static_cast<std::size_t>(std::min({dataBytes, total, available}));
      bytes.assign(job_.begin() + static_cast<std::ptrdiff_t>(dataAt),
                   job_.begin() + static_cast<std::ptrdiff_t>(dataAt + count));
      if (static_cast<long long>(count) < total) note("^GF: the data ends early; the rest is white");
      // Short data is padded white; bytes beyond the graphic size are not used.
      bytes.resize(static_cast<std::size_t>(total), 0);
      moveTo(dataAt + static_cast<std::size_t>(std::min(dataBytes, available)));
    } else if (form == "A") {
      // Hexadecimal data runs to the next command and is read by parameters, which also moves the
      // cursor past it.
      const HexGraphic graphic =
          DecodeHexGraphic(parameters(dataAt), static_cast<std::size_t>(total), static_cast<std::size_t>(rowBytes));
      if (!graphic.complete) note("^GF: the data ends early or is not hexadecimal; the rest is white");
      bytes = graphic.bytes;
    } else {
      note("^GF: data form \"" + ShownWord(form) + "\" is not drawn");
      parameters(dataAt);
      return;
    }
    // Checked only after the data is consumed, so a graphic outside a label still leaves the
    // cursor on the next command.
    if (!inLabel_) return note("^GF outside a label: not drawn");
    std::optional<LabelImage> picture = GraphicPicture(bytes, static_cast<std::size_t>(rowBytes));
    if (!picture) return note("^GF: larger than a label may be; not drawn");
    // With ^FT, y is the graphic's bottom.
    const long long top = field_.baseline ? field_.y - picture->height() : field_.y;
    place("^GF", std::move(*picture), field_.x, top, field_.reverse ? StampMode::kXor : StampMode::kOr);
  }

  // ~DGd:name.GRF,t,w,data: a graphic kept for ^XG.
  void downloadGraphic(const std::string& text) {
    // The values are the name, the byte count, the bytes a row, and the data; ~DG works outside a
    // label too.
    const std::vector<std::string_view> fields = SplitFields(text);
    if (fields.size() < 4) return note("~DG: fewer than 4 values");
    long long total = 0;
    long long rowBytes = 0;
    if (!graphicSize(fields, 1, total, rowBytes)) return;
    // The data runs from where the fourth value starts to the end of the text, commas included,
    // since ',' belongs to the compressed form and would end the fourth value. This needs the
    // fields to point into `text`.
    const std::string_view data =
        std::string_view(text).substr(static_cast<std::size_t>(fields[3].data() - text.data()));
    const HexGraphic graphic =
        DecodeHexGraphic(data, static_cast<std::size_t>(total), static_cast<std::size_t>(rowBytes));
    if (!graphic.complete) note("~DG: the data ends early or is not hexadecimal; the rest is white");
    std::optional<LabelImage> picture = GraphicPicture(graphic.bytes, static_cast<std::size_t>(rowBytes));
    // The graphic is kept by its uppercase name, and a later ~DG of the same name replaces it. A
    // graphic GraphicPicture cannot lay out is dropped without a note.
    if (picture) downloaded_[UpperAscii(TrimField(fields[0]))] = std::move(*picture);
  }

  // ^XGd:name.GRF,mx,my: a graphic downloaded in this job or stored.
  void recallGraphic(const std::vector<std::string_view>& fields) {
    if (!inLabel_) return note("^XG outside a label: not drawn");
    const std::string name(TrimField(fields[0]));
    long long across = 1;
    long long up = 1;
    if (!whole(fields, 1, 1, kMaxMagnification, across) || !whole(fields, 2, 1, kMaxMagnification, up)) return;
    std::optional<LabelImage> picture;
    // The name is looked up first among this job's ~DG graphics in uppercase, then in the stored
    // files as written. Failing both, a placeholder frame is drawn when the store knows the name
    // but not its content.
    if (const auto found = downloaded_.find(UpperAscii(name)); found != downloaded_.end()) picture = found->second;
    if (!picture) picture = StoredPicture(settings_.stored, name);
    if (!picture && StoredWithoutContent(settings_.stored, name)) {
      note("^XG: the content of \"" + ShownWord(name) + "\" is not kept here: an empty frame is drawn in its place");
      picture = EmptyFrame(settings_.dpi);
    }
    if (!picture) return note("^XG: no stored graphic \"" + ShownWord(name) + "\" to draw");
    // Each dot becomes an across × up block: with 2,3, dot (5,7) of the result reads source dot
    // (2,2).
    if (across > 1 || up > 1) {
      std::optional<LabelImage> large =
          LabelImage::Blank(static_cast<int>(picture->width() * across), static_cast<int>(picture->height() * up));
      if (!large) return note("^XG: larger than a label may be; not drawn");
      for (int y = 0; y < large->height(); ++y) {
        for (int x = 0; x < large->width(); ++x) {
          if (picture->black(static_cast<int>(x / across), static_cast<int>(y / up))) large->set(x, y);
        }
      }
      picture = std::move(large);
    }
    const long long top = field_.baseline ? field_.y - picture->height() : field_.y;
    place("^XG", std::move(*picture), field_.x, top, field_.reverse ? StampMode::kXor : StampMode::kOr);
  }

  // ^CIn: 28 and 32 are UTF-8; text under any other set is read as UTF-8 when
  // it is valid UTF-8, else in the code page.
  void characterSet(const std::vector<std::string_view>& fields) {
    long long set = 0;
    // A value outside 0..255 is noted and leaves the character set unchanged.
    if (!whole(fields, 0, 0, 255, set)) return;
    utf8_ = set == 28 || set == 32;
    if (!utf8_) {
      noteOnce("^CI" + std::to_string(set) + ": text is read as UTF-8 when it is, else in code page " +
               std::to_string(settings_.codePage));
    }
  }

  // Copies of the label finished at ^XZ, from 1 to 99,999,999; ^XA resets this to 1.
  void quantity(const std::vector<std::string_view>& fields) { whole(fields, 0, 1, 99'999'999, copies_); }

  // The current command with its prefix, as notes show it.
  std::string command_;
  bool inLabel_ = false;
  bool utf8_ = false;
  // Set by ^PO I; each label finished while it is on is turned half.
  bool turnedLabel_ = false;
  bool labelReverse_ = false;
  // ^FW's turns, copied into each fresh field.
  int fieldTurns_ = 0;
  ZplBarDefaults barDefaults_;
  // Stays 0 until ^PW or ^LL; finishLabel then uses the 4 × 6 inch default.
  long long width_ = 0;
  long long height_ = 0;
  // ^LH offsets, added to each position by origin.
  long long homeX_ = 0;
  long long homeY_ = 0;
  int copies_ = 1;
  ZplFont defaultFont_;
  Field field_;
  // Drawings queued for the open label, run and cleared in finishLabel.
  std::vector<std::function<void(LabelImage&)>> drawings_;
  // ~DG graphics by uppercase name, kept for the whole job.
  std::map<std::string, LabelImage> downloaded_;
};

}  // namespace

RenderResult RenderZpl(std::string_view job, const RenderSettings& settings) {
  // The byte order mark is removed before formats are merged, and the merge's notes are placed
  // before the job's own notes.
  const ZplMerged merged = MergeZplFormats(WithoutByteOrderMark(job), settings.stored);
  RenderResult result = ZplJob(merged.job, settings).run();
  result.notes.insert(result.notes.begin(), merged.notes.begin(), merged.notes.end());
  return result;
}

}  // namespace vorn::render
