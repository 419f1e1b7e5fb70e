/*
 * Renders a TSPL job into a label picture by reading it line by line. The first word of each line
 * is the command and the rest are comma-separated fields. Each drawing command checks its field
 * count and values, notes any it can't use and skips itself, then adds the REFERENCE offset and
 * draws or stamps onto the label held by the base reader. SIZE and REFERENCE set state that later
 * commands use, and CLS discards the label. BITMAP is read from the job's raw bytes rather than
 * from its lines, because its data follows the fifth comma as bytes.
 */
#include "render/tspl_renderer.h"

#include <cmath>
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
#include "render/tspl_codes.h"
#include "render/tspl_fonts.h"

namespace vorn::render {

namespace {

// Text lower than this is hard to read on a label: noted, so a tiny text in a
// rendered label is known to be meant.
constexpr int kLegibleDots = 8;

// Commands that set the printer up and draw nothing.
const std::set<std::string, std::less<>> kSettingCommands = {"SPEED", "DENSITY", "SET",      "CODEPAGE",  "OFFSET",
                                                             "SHIFT", "HOME",    "FORMFEED", "LIMITFEED", "SOUND",
                                                             "CUT",   "GAP",     "BLINE"};

// The quoted field without its quotes and with TSPL's \["] made a quote;
// nothing when it is not in double quotes.
std::optional<std::string> Quoted(std::string_view field) {
  // Blanks around the quotes are trimmed first; a lone `"` is too short to count as quoted.
  field = TrimField(field);
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::nullopt;
  const std::string_view inside = field.substr(1, field.size() - 2);
  constexpr std::string_view kQuote = "\\[\"]";
  std::string text;
  // Example: "A\["]B" between its quotes gives A"B. Any other backslash is kept as written.
  for (std::size_t at = 0; at < inside.size();) {
    if (inside.substr(at, kQuote.size()) == kQuote) {
      text.push_back('"');
      at += kQuote.size();
    } else {
      text.push_back(inside[at++]);
    }
  }
  return text;
}

// Private inheritance: outside code reaches the job only through run(), and reading, notes and the
// label come from LabelJobReader.
class TsplJob : LabelJobReader {
 public:
  TsplJob(std::string_view job, const RenderSettings& settings) : LabelJobReader(job, settings, "SIZE") {}

  RenderResult run() {
    while (reading()) {
      const auto [end, text] = currentLine();
      const std::size_t space = text.find(' ');
      // Without a space the whole line is the command word and `rest` is empty.
      const std::string word = UpperAscii(text.substr(0, space));
      const std::string_view rest = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
      if (word == "BITMAP" && !rest.empty()) {
        // BITMAP gets the offset of its fields within the job, found from the view's address,
        // because it reads its data as raw bytes and moves the reading position itself. A BITMAP
        // line with no fields takes the ordinary path and is noted as an unknown command.
        bitmap(static_cast<std::size_t>(rest.data() - job_.data()));
      } else {
        // Blank lines are skipped without a note.
        if (!text.empty()) command(word, rest);
        moveTo(end + 1);
      }
    }
    return ending(unprinted(), "the job ends without PRINT: the label is shown as drawn, not printed");
  }

 private:
  bool fieldCount(std::string_view command, const std::vector<std::string_view>& fields, std::size_t least,
                  std::size_t most) {
    // Example notes: "BAR: 3 values where 4 are needed", or "TEXT: 6 values where 7 to 8 are
    // needed" when a range is allowed.
    if (fields.size() >= least && fields.size() <= most) return true;
    note(std::string(command) + ": " + std::to_string(fields.size()) + " values where " + std::to_string(least) +
         (most == least ? "" : " to " + std::to_string(most)) + " are needed");
    return false;
  }

  // Whole numbers from fields [first, first + count); false (noted) when one is not.
  bool wholes(std::string_view command, const std::vector<std::string_view>& fields, std::size_t first,
              std::size_t count, long long* out) {
    // Stops at the first field that isn't whole. `out` must hold `count` values, and earlier
    // entries may already be written when it stops.
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<long long> value = JobWhole(fields[first + i]);
      if (!value) {
        badValue(command, fields[first + i]);
        return false;
      }
      out[i] = *value;
    }
    return true;
  }

  void command(const std::string& word, std::string_view rest) {
    const std::vector<std::string_view> fields = SplitFields(rest);
    if (word == "SIZE") return size(fields);
    if (word == "CLS") {
      // CLS drops the label and clears the drawn flag, so later drawing doesn't build on earlier
      // drawing.
      label_.reset();
      drawn_ = false;
      return;
    }
    if (word == "DIRECTION") return direction(fields);
    if (word == "REFERENCE") return reference(fields);
    if (word == "TEXT") return text(fields);
    if (word == "BAR") return bar(fields);
    if (word == "BOX") return box(fields);
    if (word == "BARCODE") return barcode(fields);
    if (word == "QRCODE") return qrCode(fields);
    if (word == "DMATRIX") return dataMatrix(fields);
    if (word == "PDF417") return pdf417(fields);
    if (word == "CIRCLE" || word == "ELLIPSE") return ellipse(word, fields);
    if (word == "REVERSE") return reverse(fields);
    if (word == "BLOCK") return block(fields);
    if (word == "PUTBMP") return putBmp(fields);
    if (word == "PUTPCX") return note("PUTPCX: PCX images are not drawn");
    if (word == "PRINT") return print(fields);
    // Printer settings are accepted without a note because they change nothing in the picture.
    if (kSettingCommands.contains(word)) return;
    note("unknown command " + ShownWord(word) + ": not drawn");
  }

  // One side of SIZE in dots: "40 mm", "320 dot" or inches ("2.5").
  std::optional<long long> sideDots(std::string_view field) {
    field = TrimField(field);
    double perUnit = settings_.dpi;
    // Suffixes are matched without regard to case and tried in order. With neither suffix, the
    // number is taken as inches at settings_.dpi.
    for (const auto& [unit, dots] : {std::pair{"mm", DotsPerMm(settings_.dpi) * 1.0}, std::pair{"dot", 1.0}}) {
      const std::string_view suffix(unit);
      // Something must come before the suffix, so a bare "mm" isn't stripped and then fails as a
      // number.
      if (field.size() > suffix.size() &&
          UpperAscii(field.substr(field.size() - suffix.size())) == UpperAscii(suffix)) {
        field.remove_suffix(suffix.size());
        perUnit = dots;
        break;
      }
    }
    const std::optional<double> value = JobNumber(field);
    if (!value || *value <= 0) return std::nullopt;
    // Example at 203 dpi: "2.5" is 507.5 dots, which rounds to 508. Zero, negative and unreadable
    // sizes give nothing.
    return std::llround(*value * perUnit);
  }

  void size(const std::vector<std::string_view>& fields) {
    if (!fieldCount("SIZE", fields, 2, 2)) return;
    const std::optional<long long> width = sideDots(fields[0]);
    // Both sides are read before either is checked, and the first bad one is the one noted.
    const std::optional<long long> height = sideDots(fields[1]);
    if (!width) return badValue("SIZE", fields[0]);
    if (!height) return badValue("SIZE", fields[1]);
    // A size that is too large refuses the whole job rather than being clipped.
    if (!LabelImage::SizeAllowed(*width, *height)) {
      note("SIZE " + std::to_string(*width) + " x " + std::to_string(*height) +
           " dots: larger than a label may be (at most " + std::to_string(kMaxLabelWidthDots) + " x " +
           std::to_string(kMaxLabelHeightDots) + " dots); the job is refused");
      result_.refused = true;
      return;
    }
    width_ = static_cast<int>(*width);
    height_ = static_cast<int>(*height);
    // A label of another size is dropped, so drawing after SIZE uses the new size.
    if (label_ && (label_->width() != width_ || label_->height() != height_)) label_.reset();
  }

  void direction(const std::vector<std::string_view>& fields) {
    if (!fieldCount("DIRECTION", fields, 1, 2)) return;
    const std::optional<long long> value = JobWhole(fields[0]);
    // Only 0 and 1 are accepted; 1 marks the label as turned.
    if (!value || (*value != 0 && *value != 1)) return badValue("DIRECTION", fields[0]);
    turned_ = *value == 1;
    // The mirror field is noted whenever it is anything but 0, including when it can't be read.
    if (fields.size() == 2 && JobWhole(fields[1]) != 0) note("DIRECTION: the mirror image is not drawn");
  }

  void reference(const std::vector<std::string_view>& fields) {
    long long values[2];
    if (!fieldCount("REFERENCE", fields, 2, 2) || !wholes("REFERENCE", fields, 0, 2, values)) return;
    // These offsets are added to the position of every later drawing command.
    referenceX_ = values[0];
    referenceY_ = values[1];
  }

  void text(const std::vector<std::string_view>& fields) {
    if (!fieldCount("TEXT", fields, 7, 8)) return;
    long long position[2];
    if (!wholes("TEXT", fields, 0, 2, position)) return;
    const std::optional<std::string> font = Quoted(fields[2]);
    if (!font) return badValue("TEXT", fields[2]);
    const std::optional<long long> rotation = JobWhole(fields[3]);
    // Only 0, 90, 180 and 270 are accepted; they are passed on as quarter turns.
    if (!rotation || *rotation % 90 != 0 || *rotation < 0 || *rotation > 270) return badValue("TEXT", fields[3]);
    const std::optional<double> xSize = JobNumber(fields[4]);
    const std::optional<double> ySize = JobNumber(fields[5]);
    if (!xSize) return badValue("TEXT", fields[4]);
    if (!ySize) return badValue("TEXT", fields[5]);
    // With eight fields, the seventh is the alignment. 0 and 1 draw as usual, and an unreadable
    // value is treated as 1, so it gets no note.
    if (fields.size() == 8 && JobWhole(fields[6]).value_or(1) > 1) note("TEXT: the alignment is not applied");
    const std::optional<std::string> content = Quoted(fields.back());
    if (!content) return badValue("TEXT", fields.back());

    bool known = true;
    const std::optional<TextStyle> style = TsplTextStyle(*font, *xSize, *ySize, settings_.dpi, known);
    // The style is refused when a size is out of range for the font, and nothing is drawn.
    if (!style)
      return note("TEXT: size " + ShownWord(TrimField(fields[4])) + " x " + ShownWord(TrimField(fields[5])) +
                  " is out of range for font \"" + ShownWord(*font) + "\"");
    if (!known) note("TEXT: font \"" + ShownWord(*font) + "\" is not built in: drawn as font \"3\"");
    // Tiny text is still drawn; the note only records its height.
    if (style->height < kLegibleDots) {
      note("TEXT: font \"" + ShownWord(*font) + "\" at this size is " + std::to_string(style->height) + " dots high");
    }
    bool readable = true;
    const std::u32string characters = JobCharacters(*content, settings_.codePage, readable);
    if (!readable) note("TEXT: the text is neither UTF-8 nor code page " + std::to_string(settings_.codePage));
    // The REFERENCE offset is added here, and the text is anchored at that point in its turned
    // form.
    drawText(characters, *style, position[0] + referenceX_, position[1] + referenceY_,
             static_cast<int>(*rotation / 90));
  }

  void drawText(const std::u32string& characters, const TextStyle& style, long long x, long long y, int turns) {
    const TextField field = DrawTextField(settings_.text, characters, style, turns);
    for (const std::string& problem : field.problems) note("TEXT: " + problem);
    if (!field.picture) return;
    // The turned picture's top-left is worked out from the anchor and the number of quarter turns,
    // and its dots are ORed onto the label.
    const auto [left, top] = AnchoredTopLeft(x, y, *field.picture, turns);
    stampOn("TEXT", *field.picture, left, top, StampMode::kOr);
  }

  void bar(const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!fieldCount("BAR", fields, 4, 4) || !wholes("BAR", fields, 0, 4, values)) return;
    // A zero width or height is allowed; only negative sizes are refused.
    if (values[2] < 0) return badValue("BAR", fields[2]);
    if (values[3] < 0) return badValue("BAR", fields[3]);
    const long long x = values[0] + referenceX_;
    const long long y = values[1] + referenceY_;
    clipNote("BAR", x, y, values[2], values[3]);
    label().fill(x, y, values[2], values[3]);
  }

  void box(const std::vector<std::string_view>& fields) {
    long long values[5];
    if (!fieldCount("BOX", fields, 5, 6) || !wholes("BOX", fields, 0, 5, values)) return;
    // BOX takes two corners: the far corner may not lie left of or above the near one, and the
    // line must be at least one dot thick.
    if (values[2] < values[0]) return badValue("BOX", fields[2]);
    if (values[3] < values[1]) return badValue("BOX", fields[3]);
    if (values[4] < 1) return badValue("BOX", fields[4]);
    // A sixth field other than 0 is noted because corners are drawn square; an unreadable value
    // also counts as non-zero.
    if (fields.size() == 6 && JobWhole(fields[5]).value_or(1) != 0) note("BOX: the corners are drawn square");
    drawBox("BOX", values[0], values[1], values[2], values[3], values[4]);
  }

  // A rotation of 0, 90, 180 or 270 degrees as quarter turns.
  std::optional<int> rotation(std::string_view command, std::string_view field) {
    const std::optional<long long> degrees = JobWhole(field);
    // 90 gives 1, while 45 or 360 is noted as a bad value.
    if (!degrees || *degrees % 90 != 0 || *degrees < 0 || *degrees > 270) {
      badValue(command, field);
      return std::nullopt;
    }
    return static_cast<int>(*degrees / 90);
  }

  // A whole number within least..most, else noted.
  std::optional<int> within(std::string_view command, std::string_view field, long long least, long long most) {
    const std::optional<long long> value = JobWhole(field);
    // Both bounds are inclusive.
    if (!value || *value < least || *value > most) {
      badValue(command, field);
      return std::nullopt;
    }
    return static_cast<int>(*value);
  }

  // Draws a symbol turned about its anchor (x, y), with its readable line
  // in font "2".
  void drawCode(std::string_view command, const BarcodeRequest& request, ReadableLine line, int turns, long long x,
                long long y) {
    bool known = true;
    // Font "2" at multiplier 1 always yields a style, so the empty fallback isn't reached.
    const TextStyle lineStyle = TsplTextStyle("2", 1, 1, settings_.dpi, known).value_or(TextStyle{});
    BarcodeField field = DrawBarcodeField(request, line, lineStyle, settings_.text, settings_.dpi, turns);
    for (const std::string& problem : field.problems) note(std::string(command) + ": " + problem + "; not drawn");
    if (!field.picture) return;
    // The REFERENCE offsets are added here, so callers pass the command's own x and y.
    const auto [left, top] = AnchoredTopLeft(x + referenceX_, y + referenceY_, *field.picture, turns);
    stampOn(command, *field.picture, left, top, StampMode::kOr);
  }

  // BARCODE x,y,"type",height,readable,rotation,narrow,wide,[alignment,]"content"
  void barcode(const std::vector<std::string_view>& fields) {
    long long position[2];
    if (!fieldCount("BARCODE", fields, 9, 10) || !wholes("BARCODE", fields, 0, 2, position)) return;
    const std::optional<std::string> name = Quoted(fields[2]);
    if (!name) return badValue("BARCODE", fields[2]);
    const std::optional<LinearCodeType> type = TsplCodeType(*name);
    if (!type) return note("BARCODE: code type \"" + ShownWord(*name) + "\" is not drawn");
    // Every field is checked before any return, so a command with several bad values gets a note
    // for each one.
    const std::optional<int> height = within("BARCODE", fields[3], 1, kMaxLabelHeightDots);
    const std::optional<int> readable = within("BARCODE", fields[4], 0, 3);
    const std::optional<int> turns = rotation("BARCODE", fields[5]);
    const std::optional<int> narrow = within("BARCODE", fields[6], 1, kMaxLabelWidthDots);
    const std::optional<int> wide = within("BARCODE", fields[7], 1, kMaxLabelWidthDots);
    const std::optional<std::string> content = Quoted(fields.back());
    if (!content) return badValue("BARCODE", fields.back());
    if (!height || !readable || !turns || !narrow || !wide) return;
    // Values 1 and 3 are noted only once; any non-zero value draws the line below the bars.
    if (*readable == 1 || *readable == 3) noteOnce("BARCODE: the human-readable line is drawn centred");
    drawCode("BARCODE", LinearRequest(*type, *content, *narrow, *wide, *height),
             *readable > 0 ? ReadableLine::kBelow : ReadableLine::kNone, *turns, position[0], position[1]);
  }

  // QRCODE x,y,ECC level,cell width,mode,rotation,[model,][mask,]"data"
  void qrCode(const std::vector<std::string_view>& fields) {
    long long position[2];
    if (!fieldCount("QRCODE", fields, 7, 9) || !wholes("QRCODE", fields, 0, 2, position)) return;
    // The level is a bare letter, L, M, Q or H, which gives 1 to 4.
    const std::optional<int> level = QrLevel(fields[2]);
    if (!level) return badValue("QRCODE", fields[2]);
    const std::optional<int> cell = within("QRCODE", fields[3], 1, 10);
    const std::optional<int> turns = rotation("QRCODE", fields[5]);
    const std::optional<std::string> content = Quoted(fields.back());
    if (!content) return badValue("QRCODE", fields.back());
    if (!cell || !turns) return;
    // Only the automatic mode "A" is drawn.
    if (UpperAscii(TrimField(fields[4])) != "A") return note("QRCODE: manual input is not drawn");
    BarcodeRequest request;
    request.symbology = Symbology::kQr;
    request.option1 = *level;
    // The cell width in dots becomes the module size.
    request.narrow = *cell;
    request.data = *content;
    drawCode("QRCODE", request, ReadableLine::kNone, *turns, position[0], position[1]);
  }

  // DMATRIX x,y,width,height,[xm,][rows,columns,]"content": without xm the
  // modules are as large as the width and height hold.
  void dataMatrix(const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!fieldCount("DMATRIX", fields, 5, 8) || !wholes("DMATRIX", fields, 0, 4, values)) return;
    const std::optional<std::string> content = Quoted(fields.back());
    if (!content) return badValue("DMATRIX", fields.back());
    BarcodeRequest request;
    request.symbology = Symbology::kDataMatrix;
    request.data = *content;
    request.option3 = 100;  // zint: square sizes only
    std::size_t next = 4;
    std::optional<int> module;
    const std::string_view first = TrimField(fields[next]);
    // A field starting with "x", such as "x4", is taken as the module size only when it isn't the
    // last field, because the last field is always the content.
    if (next + 1 < fields.size() && !first.empty() && (first[0] == 'x' || first[0] == 'X')) {
      module = within("DMATRIX", first.substr(1), 1, kMaxLabelWidthDots);
      if (!module) return;
      ++next;
    }
    // Two more fields before the content are rows and columns. They must be whole, but option3
    // then becomes 0, so the size follows the data instead of being square.
    if (next + 2 < fields.size()) {
      long long size[2];
      if (!wholes("DMATRIX", fields, next, 2, size)) return;
      request.option3 = 0;
      noteOnce("DMATRIX: the rows and columns are chosen by the data");
    }
    if (!module) {
      request.narrow = 1;
      // Without a module size, the symbol is drawn once at one dot a module to measure it. The
      // largest module that fits both the width and the height is then taken, at least 1: 100 by
      // 80 dots with a 22 by 22 symbol gives min(4, 3) = 3.
      const Barcode plain = DrawBarcode(request, settings_.dpi);
      if (!plain.picture) return note("DMATRIX: " + plain.problem + "; not drawn");
      module = static_cast<int>(
          std::max(1LL, std::min(values[2] / plain.picture->width(), values[3] / plain.picture->height())));
    }
    request.narrow = *module;
    // DMATRIX takes no rotation field, so the symbol is drawn unturned.
    drawCode("DMATRIX", request, ReadableLine::kNone, 0, values[0], values[1]);
  }

  // PDF417 x,y,width,height,rotation,[options,]"content": options are a
  // letter and a number: E security level, W module width, H module height,
  // R rows, C columns, T1 truncated.
  void pdf417(const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!fieldCount("PDF417", fields, 6, 14) || !wholes("PDF417", fields, 0, 4, values)) return;
    const std::optional<int> turns = rotation("PDF417", fields[4]);
    const std::optional<std::string> content = Quoted(fields.back());
    if (!content) return badValue("PDF417", fields.back());
    if (!turns) return;
    BarcodeRequest request;
    request.symbology = Symbology::kPdf417;
    // Defaults used when no W or H option is given: two-dot modules, six dots high.
    request.narrow = 2;
    request.height = 6;
    request.data = *content;
    // Options lie between the rotation and the content. An unreadable option, or one above
    // kMaxLabelWidthDots, stops the whole command.
    for (std::size_t i = 5; i + 1 < fields.size(); ++i) {
      const std::string option = UpperAscii(TrimField(fields[i]));
      // A letter with no number, such as "E", counts as unreadable.
      const std::optional<long long> number = option.size() > 1 ? JobWhole(option.substr(1)) : std::nullopt;
      if (!number || *number < 0 || *number > kMaxLabelWidthDots) return badValue("PDF417", fields[i]);
      const int value = static_cast<int>(*number);
      switch (option[0]) {
        case 'E':
          request.option1 = std::min(value, 8);
          break;
        case 'W':
          request.narrow = std::max(value, 1);
          break;
        case 'H':
          request.height = std::max(value, 1);
          break;
        case 'R':
          // Row counts below 3 become 0, leaving the row count free; higher counts are capped at
          // 90.
          request.option3 = value >= 3 ? std::min(value, 90) : 0;
          break;
        case 'C':
          request.option2 = std::min(value, 30);
          break;
        case 'T':
          // Only T1 selects the truncated form; other T values change nothing.
          if (value == 1) request.symbology = Symbology::kPdf417Truncated;
          break;
        default:
          // Unknown letters are noted but don't stop the command.
          noteOnce("PDF417: option " + ShownWord(option) + " is not applied");
          break;
      }
    }
    drawCode("PDF417", request, ReadableLine::kNone, *turns, values[0], values[1]);
  }

  // CIRCLE x,y,diameter,thickness and ELLIPSE x,y,width,height,thickness.
  void ellipse(const std::string& word, const std::vector<std::string_view>& fields) {
    const bool circle = word == "CIRCLE";
    // CIRCLE has one size field and ELLIPSE has two; the thickness is always the last field.
    const std::size_t count = circle ? 4 : 5;
    long long values[5];
    if (!fieldCount(word, fields, count, count) || !wholes(word, fields, 0, count, values)) return;
    const long long width = values[2];
    // A circle's height is its diameter.
    const long long height = circle ? width : values[3];
    const long long thickness = values[count - 1];
    if (width < 1) return badValue(word, fields[2]);
    if (height < 1) return badValue(word, fields[3]);
    if (thickness < 1) return badValue(word, fields[count - 1]);
    const long long x = values[0] + referenceX_;
    const long long y = values[1] + referenceY_;
    clipNote(word, x, y, width, height);
    DrawEllipse(label(), x, y, width, height, thickness);
  }

  // REVERSE x,y,width,height: the area's dots change colour.
  void reverse(const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!fieldCount("REVERSE", fields, 4, 4) || !wholes("REVERSE", fields, 0, 4, values)) return;
    if (values[2] < 0) return badValue("REVERSE", fields[2]);
    if (values[3] < 0) return badValue("REVERSE", fields[3]);
    const long long x = values[0] + referenceX_;
    const long long y = values[1] + referenceY_;
    clipNote("REVERSE", x, y, values[2], values[3]);
    // XOR flips the area's dots, so reversing the same area twice restores it.
    label().fill(x, y, values[2], values[3], DrawMode::kXor);
  }

  // BLOCK x,y,width,height,"font",rotation,x-mul,y-mul,[space,][align,]"content":
  // the text wrapped within the width; lines below the height are left out.
  void block(const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!fieldCount("BLOCK", fields, 9, 12) || !wholes("BLOCK", fields, 0, 4, values)) return;
    const std::optional<std::string> font = Quoted(fields[4]);
    if (!font) return badValue("BLOCK", fields[4]);
    const std::optional<int> turns = rotation("BLOCK", fields[5]);
    const std::optional<double> xSize = JobNumber(fields[6]);
    const std::optional<double> ySize = JobNumber(fields[7]);
    const std::optional<std::string> content = Quoted(fields.back());
    if (!xSize) return badValue("BLOCK", fields[6]);
    if (!ySize) return badValue("BLOCK", fields[7]);
    if (!content) return badValue("BLOCK", fields.back());
    if (!turns) return;
    bool known = true;
    const std::optional<TextStyle> style = TsplTextStyle(*font, *xSize, *ySize, settings_.dpi, known);
    if (!style) return note("BLOCK: the size is out of range for font \"" + ShownWord(*font) + "\"");
    if (!known) note("BLOCK: font \"" + ShownWord(*font) + "\" is not built in: drawn as font \"3\"");
    TextBlock text;
    text.width = values[2];
    text.overprintExcess = false;
    // Ten or more fields bring the line spacing (the ninth field), and eleven or more bring the
    // alignment (the tenth).
    if (fields.size() >= 10) {
      const std::optional<int> space = within("BLOCK", fields[8], 0, kMaxLabelHeightDots);
      if (!space) return;
      text.lineSpacing = *space;
    }
    if (fields.size() >= 11) {
      const std::optional<int> align = within("BLOCK", fields[9], 0, 3);
      if (!align) return;
      // 2 centres, 3 aligns right, and 0 or 1 aligns left.
      text.justify = *align == 2 ? Justify::kCentre : *align == 3 ? Justify::kRight : Justify::kLeft;
    }
    // The number of lines that fit the height, counting spacing only between lines: height 100,
    // spacing 4 and a 24-dot cell give (100 + 4) / (24 + 4) = 3. At least one line is allowed.
    text.maxLines =
        static_cast<int>(std::max(1LL, (values[3] + text.lineSpacing) / (style->height + text.lineSpacing)));
    bool readable = true;
    const std::u32string characters = JobCharacters(*content, settings_.codePage, readable);
    if (!readable) note("BLOCK: the text is neither UTF-8 nor code page " + std::to_string(settings_.codePage));
    const TextField field = DrawTextBlock(settings_.text, characters, *style, text, *turns);
    for (const std::string& problem : field.problems) note("BLOCK: " + problem);
    if (!field.picture) return;
    // As with TEXT, the picture's top-left comes from the anchor and the turns, and the picture is
    // ORed on.
    const auto [left, top] = AnchoredTopLeft(values[0] + referenceX_, values[1] + referenceY_, *field.picture, *turns);
    stampOn("BLOCK", *field.picture, left, top, StampMode::kOr);
  }

  // BITMAP x,y,width,height,mode,data: `width` bytes a row, `height` rows of
  // raw bytes after the fifth comma, a 0 bit for a black dot.
  void bitmap(std::size_t fieldsAt) {
    std::size_t dataAt = 0;
    // Reads the five comma values from the raw job; dataAt receives the position where the data
    // bytes begin.
    const std::optional<std::vector<std::string_view>> read = commaValues("BITMAP", fieldsAt, 5, dataAt);
    if (!read) return;
    const std::vector<std::string_view>& fields = *read;
    long long values[5];
    // With a bad size the data's end is unknown: reading goes on after the
    // next line end.
    if (!wholes("BITMAP", fields, 0, 5, values)) return skipLine(dataAt);
    const long long rowBytes = values[2];
    const long long rows = values[3];
    std::optional<std::size_t> bad;
    // Width is checked in dots: rowBytes × 8 may not exceed the widest label.
    if (rowBytes <= 0 || rowBytes * 8 > kMaxLabelWidthDots) bad = 2;
    if (rows <= 0 || rows > kMaxLabelHeightDots) bad = 3;
    if (values[4] < 0 || values[4] > 2) bad = 4;
    // When several values are bad, the last one checked is the one noted.
    if (bad) {
      badValue("BITMAP", fields[*bad]);
      return skipLine(dataAt);
    }
    const auto size = static_cast<std::size_t>(rowBytes * rows);
    // Short data is noted with the number of missing bytes, and reading ends at the job's end
    // because what remains was taken as image data.
    if (job_.size() - dataAt < size) {
      note("BITMAP: the data ends " + std::to_string(size - (job_.size() - dataAt)) + " bytes early; not drawn");
      return moveTo(job_.size());
    }
    LabelImage picture = *LabelImage::Blank(static_cast<int>(rowBytes * 8), static_cast<int>(rows));
    for (long long y = 0; y < rows; ++y) {
      for (long long x = 0; x < rowBytes * 8; ++x) {
        const auto byte = static_cast<unsigned char>(job_[dataAt + static_cast<std::size_t>(y * rowBytes + x / 8)]);
        // A 0 bit is black: byte 0x7F makes only the first of its eight dots black.
        if ((byte & (0x80 >> (x % 8))) == 0) picture.set(static_cast<int>(x), static_cast<int>(y));
      }
    }
    const long long left = values[0] + referenceX_;
    const long long top = values[1] + referenceY_;
    // Mode 0 overwrites, 1 ORs and 2 XORs the picture onto the label.
    const StampMode modes[] = {StampMode::kOverwrite, StampMode::kOr, StampMode::kXor};
    stampOn("BITMAP", picture, left, top, modes[values[4]]);
    // The data is followed by the line's end.
    skipLine(dataAt + size);
  }

  void putBmp(const std::vector<std::string_view>& fields) {
    long long position[2];
    if (!fieldCount("PUTBMP", fields, 3, 5) || !wholes("PUTBMP", fields, 0, 2, position)) return;
    const std::optional<std::string> name = Quoted(fields[2]);
    if (!name) return badValue("PUTBMP", fields[2]);
    // The picture is looked up by name among the stored images in the settings.
    const std::optional<LabelImage> picture = StoredPicture(settings_.stored, *name);
    if (!picture) return note("PUTBMP: no stored image \"" + ShownWord(*name) + "\" to draw");
    const long long left = position[0] + referenceX_;
    const long long top = position[1] + referenceY_;
    // Stored pictures are always ORed on, since PUTBMP has no mode field.
    stampOn("PUTBMP", *picture, left, top, StampMode::kOr);
  }

  void print(const std::vector<std::string_view>& fields) {
    if (!fieldCount("PRINT", fields, 1, 2)) return;
    // Missing counts stay 1: "PRINT 3" gives {3, 1}.
    long long counts[2] = {1, 1};
    // Reads one or two counts, as many as there are fields.
    if (!wholes("PRINT", fields, 0, fields.size(), counts)) return;
    printCopies("PRINT", fields, counts);
  }
};

}  // namespace

RenderResult RenderTspl(std::string_view job, const RenderSettings& settings) {
  return TsplJob(WithoutByteOrderMark(job), settings).run();
}

}  // namespace vorn::render
