/*
 * Renders CPCL jobs and plain text into label images. CpclJob reads the job line by line through
 * its JobReader base and dispatches on each line's first word. The "!" header creates the page,
 * drawing commands stamp onto it, and PRINT moves it into the result with its copy count and
 * clears it, so the next page needs a new header. CG and BARCODE QR consume bytes or lines beyond
 * their own line, so they move the reader themselves. Problems become notes, but a page larger
 * than a label may be refuses the whole job. RenderPlainText draws each text line in the
 * monospaced cell down a page of the default width.
 */
#include "render/cpcl_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "render/barcode.h"
#include "render/job_reader.h"
#include "render/job_text.h"
#include "render/job_values.h"
#include "render/label_drawing.h"
#include "render/text_field.h"
#include "render/tspl_codes.h"
#include "render/zpl_graphic.h"

namespace vorn::render {

namespace {

// A page without PW is as wide as a 72 mm print head.
constexpr int kDefaultPageMm = 72;
// The resident fonts are drawn in one cell at 203 dpi, times the size
// number plus one: the fonts' own shapes are the printer's.
constexpr int kFontCellWidth = 12;
// All of these are 203-dpi dot counts, converted to the job's resolution through Scaled.
constexpr int kFontCellHeight = 24;
constexpr long long kMaxFontSize = 9;
constexpr int kPlainLineStep = 30;
constexpr int kPlainTop = 10;

// These are accepted and ignored without a note.
const std::set<std::string, std::less<>> kSettingCommands = {
    "SPEED", "TONE", "CONTRAST", "JOURNAL", "COUNTRY", "ENCODING", "SETFF", "PREFEED", "POSTFEED", "IN-DOTS", "LEFT"};

// Integer division truncates: 30 dots at 300 dpi gives 9000 / 203 = 44.
int Scaled(int dots, int dpi) { return dots * dpi / 203; }

// The page width in dots before any PW.
int DefaultWidth(int dpi) { return kDefaultPageMm * DotsPerMm(dpi); }

// Private inheritance gives the job the reader's cursor, notes, number parsing and result_.
class CpclJob : JobReader {
 public:
  CpclJob(std::string_view job, const RenderSettings& settings) : JobReader(job, settings) {}

  RenderResult run() {
    while (reading()) {
      const auto [end, text] = currentLine();
      const std::size_t space = text.find(' ');
      const std::string word = UpperAscii(text.substr(0, space));
      const std::string_view rest =
          space == std::string_view::npos ? std::string_view() : TrimField(text.substr(space));
      if (word == "CG" || word == "COMPRESSED-GRAPHICS") {
        // CG's data must be read from the raw job, so the offset of its values inside job_ is
        // computed from rest, which relies on rest being a view into job_. With no values, the
        // line end is passed and the value parsing fails with a note.
        binaryGraphic(rest.empty() ? end : static_cast<std::size_t>(rest.data() - job_.data()), end);
      } else if (IsBarcodeWord(word) && UpperAscii(rest.substr(0, 3)) == "QR ") {
        moveTo(end + 1);
        qrCode(word, rest.substr(3));
      } else {
        // Empty lines are skipped but still advanced past.
        if (!text.empty()) command(word, rest);
        moveTo(end + 1);
      }
    }
    // A page still open when the job ends is handed to ending with this note.
    return ending(std::move(label_), "the page ends without PRINT: it is shown as drawn, not printed");
  }

 private:
  // CPCL separates its values by spaces.
  static std::vector<std::string_view> Words(std::string_view text, std::size_t most) {
    std::vector<std::string_view> words;
    while (!text.empty() && words.size() + 1 < most) {
      const std::size_t space = text.find(' ');
      words.push_back(text.substr(0, space));
      if (space == std::string_view::npos) return words;
      text = TrimField(text.substr(space + 1));
    }
    if (!text.empty()) words.push_back(text);
    return words;
  }

  void command(const std::string& word, std::string_view rest) {
    // "!" is checked before the page test because it is what creates the page. Every later command
    // needs one.
    if (word == "!") return header(rest);
    if (!label_) return note(ShownWord(word) + " before the page's \"!\" header: not drawn");
    if (word == "PW" || word == "PAGE-WIDTH") return pageWidth(rest);
    if (word == "TEXT" || word == "T") return text(word, rest, 0);
    if (word == "TEXT90" || word == "T90" || word == "VTEXT" || word == "VT") return text(word, rest, 3);
    if (word == "TEXT180" || word == "T180") return text(word, rest, 2);
    if (word == "TEXT270" || word == "T270") return text(word, rest, 1);
    if (word == "LINE" || word == "L") return line(word, rest, DrawMode::kBlack);
    if (word == "INVERSE-LINE" || word == "IL") return line(word, rest, DrawMode::kXor);
    if (word == "BOX") return box(rest);
    if (word == "EG" || word == "EXPANDED-GRAPHICS") return hexGraphic(rest);
    if (IsBarcodeWord(word)) return linearCode(word, rest);
    if (word == "BARCODE-TEXT" || word == "BT") return barcodeText(rest);
    // FORM is accepted without effect.
    if (word == "FORM") return;
    if (word == "PRINT") return print();
    if (kSettingCommands.contains(word)) return;
    note("unknown command " + ShownWord(word) + ": not drawn");
  }

  // ! offset horizontal-resolution vertical-resolution height copies
  void header(std::string_view rest) {
    long long values[5];
    if (!wholes("!", Words(rest, 5), 5, values)) return;
    if (values[3] < 1) return badValue("!", Words(rest, 5)[3]);
    // The offset is added to the page height and to every y coordinate. For example, "! 10 200 200
    // 400 2" makes a 410-dot page, draws 10 dots lower and prints 2 copies.
    const long long height = values[0] + values[3];
    // width_ persists after PRINT, so a PW on one page still sets the width of the next header's
    // page.
    if (!LabelImage::SizeAllowed(width_, height)) {
      note("page " + std::to_string(width_) + " x " + std::to_string(height) +
           " dots: larger than a label may be (at most " + std::to_string(kMaxLabelWidthDots) + " x " +
           std::to_string(kMaxLabelHeightDots) + " dots); the job is refused");
      result_.refused = true;
      return;
    }
    offset_ = values[0];
    // The copy count is clamped to the range 1 to kMaxJobDots.
    copies_ = static_cast<int>(std::max(1LL, std::min(values[4], kMaxJobDots)));
    label_ = LabelImage::Blank(width_, static_cast<int>(height));
  }

  void pageWidth(std::string_view rest) {
    long long width = 0;
    if (!wholes("PW", Words(rest, 1), 1, &width)) return;
    if (!LabelImage::SizeAllowed(width, label_->height())) {
      note("PW " + std::to_string(width) + ": wider than a label may be; the job is refused");
      result_.refused = true;
      return;
    }
    width_ = static_cast<int>(width);
    // The drawing so far is copied onto the new page at its top left.
    LabelImage wider = *LabelImage::Blank(width_, label_->height());
    Stamp(wider, *label_, 0, 0, StampMode::kOr);
    label_ = std::move(wider);
  }

  void clipNote(const std::string& command, long long x, long long y, long long w, long long h) {
    // This only adds a note: the clipping itself happens in fill and Stamp.
    if (!label_->contains(x, y, w, h)) note(command + ": partly outside the page, clipped");
  }

  // TEXT font size x y data
  void text(const std::string& word, std::string_view rest, int turns) {
    const std::vector<std::string_view> words = Words(rest, 5);
    long long values[4];
    if (!wholes(word, words, 4, values)) return;
    // Sizes 0 to 9 multiply the cell by the size plus one, so size 2 at 203 dpi gives a 36 x 72
    // dot cell. The font number does not change the shape.
    if (values[1] < 0 || values[1] > kMaxFontSize) return badValue(word, words[1]);
    noteOnce("font " + std::to_string(values[0]) + " size " + std::to_string(values[1]) + " is drawn in a " +
             std::to_string(kFontCellWidth * (values[1] + 1)) + " x " +
             std::to_string(kFontCellHeight * (values[1] + 1)) + " dot cell");
    const auto magnified = static_cast<int>(values[1] + 1);
    // At 300 dpi, size 1 gives a cell 35 x 2 = 70 dots high and 17 x 2 = 34 dots wide.
    const TextStyle style{Typeface::kMono, Scaled(kFontCellHeight, settings_.dpi) * magnified,
                          Scaled(kFontCellWidth, settings_.dpi) * magnified};
    bool readable = true;
    const std::u32string characters =
        JobCharacters(words.size() > 4 ? words[4] : std::string_view(), settings_.codePage, readable);
    if (!readable) note(word + ": the text is neither UTF-8 nor code page " + std::to_string(settings_.codePage));
    const TextField field = DrawTextField(settings_.text, characters, style, turns);
    for (const std::string& problem : field.problems) note(word + ": " + problem);
    if (!field.picture) return;
    // AnchoredTopLeft turns the command's point into the picture's top left for the given turn.
    // The page offset is added first.
    const auto [left, top] = AnchoredTopLeft(values[2], values[3] + offset_, *field.picture, turns);
    clipNote(word, left, top, field.picture->width(), field.picture->height());
    Stamp(*label_, *field.picture, left, top, StampMode::kOr);
  }

  static bool IsBarcodeWord(const std::string& word) {
    return word == "BARCODE" || word == "B" || word == "VBARCODE" || word == "VB";
  }

  // The ratio's code: 0 to 4 are 1.5:1 to 3.5:1, 20 to 30 are 2.0:1 to 3.0:1.
  static std::optional<double> Ratio(long long code) {
    // Codes 2 and 25 both give 2.5. Codes 5 to 19 and those above 30 are rejected.
    if (code >= 0 && code <= 4) return 1.5 + 0.5 * static_cast<double>(code);
    if (code >= 20 && code <= 30) return static_cast<double>(code) / 10.0;
    return std::nullopt;
  }

  // BARCODE-TEXT font size offset, or OFF: the readable line under the
  // barcodes that follow, `offset` dots beneath them.
  void barcodeText(std::string_view rest) {
    if (UpperAscii(TrimField(rest)) == "OFF") {
      readableSize_.reset();
      return;
    }
    const std::vector<std::string_view> words = Words(rest, 3);
    long long values[3];
    if (!wholes("BARCODE-TEXT", words, 3, values)) return;
    if (values[1] < 0 || values[1] > kMaxFontSize) return badValue("BARCODE-TEXT", words[1]);
    // Only the size is kept. A later BARCODE-TEXT OFF clears it and turns the readable line off
    // again.
    readableSize_ = static_cast<int>(values[1]);
  }

  // Draws a symbol: BARCODE upright from (x, y), VBARCODE turned a quarter
  // anticlockwise with (x, y) its bottom left.
  void drawCode(const std::string& word, const BarcodeRequest& request, long long x, long long y) {
    // VBARCODE and VB are the only barcode words that start with V. Three clockwise quarter turns
    // make one anticlockwise turn.
    const bool vertical = word[0] == 'V';
    const int magnified = readableSize_.value_or(0) + 1;
    const TextStyle lineStyle{Typeface::kMono, Scaled(kFontCellHeight, settings_.dpi) * magnified,
                              Scaled(kFontCellWidth, settings_.dpi) * magnified};
    BarcodeField field = DrawBarcodeField(request, readableSize_ ? ReadableLine::kBelow : ReadableLine::kNone,
                                          lineStyle, settings_.text, settings_.dpi, vertical ? 3 : 0);
    for (const std::string& problem : field.problems) note(word + ": " + problem + "; not drawn");
    if (!field.picture) return;
    // Subtracting the height makes (x, y) the vertical symbol's bottom left.
    const long long top = vertical ? y + offset_ - field.picture->height() : y + offset_;
    clipNote(word, x, top, field.picture->width(), field.picture->height());
    Stamp(*label_, *field.picture, x, top, StampMode::kOr);
  }

  // BARCODE type width ratio height x y data
  void linearCode(const std::string& word, std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest, 7);
    // Seven words leave the data as the last one, spaces included.
    if (words.size() < 7) return note(word + ": " + std::to_string(words.size()) + " values where 7 are needed");
    const std::optional<LinearCodeType> type = CpclCodeType(words[0]);
    if (!type) return note(word + ": barcode type " + ShownWord(words[0]) + " is not drawn");
    long long values[5];
    const std::vector<std::string_view> numbers(words.begin() + 1, words.begin() + 6);
    if (!wholes(word, numbers, 5, values)) return;
    if (values[0] < 1 || values[0] > kMaxLabelWidthDots) return badValue(word, words[1]);
    const std::optional<double> ratio = Ratio(values[1]);
    if (!ratio) return badValue(word, words[2]);
    if (values[2] < 1 || values[2] > kMaxLabelHeightDots) return badValue(word, words[3]);
    const auto narrow = static_cast<int>(values[0]);
    // wide is kept at least one dot wider than narrow. For example, narrow 2 with code 0 (1.5:1)
    // gives wide 3.
    drawCode(word,
             LinearRequest(*type, std::string(words[6]), narrow,
                           std::max(narrow + 1, static_cast<int>(std::lround(narrow * *ratio))),
                           static_cast<int>(values[2])),
             values[3], values[4]);
  }

  // BARCODE QR x y [M model] [U unit], then data lines ("MA,data": error
  // correction and input mode, as ZPL's) up to ENDQR.
  void qrCode(const std::string& word, std::string_view rest) {
    const std::vector<std::string_view> words = Words(TrimField(rest), 6);
    long long position[2];
    // Without a page, the data lines up to ENDQR are still consumed so they are not read as
    // commands.
    const bool placed = label_ && wholes(word, words, 2, position);
    if (!label_) note(word + " before the page's \"!\" header: not drawn");
    BarcodeRequest request;
    request.symbology = Symbology::kQr;
    request.narrow = 6;
    // Options come in key-value pairs. The M value is skipped, U takes 1 to 32, and any other key
    // or bad U value is noted.
    for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
      const std::optional<long long> value = JobWhole(words[i + 1]);
      if (UpperAscii(words[i]) == "U" && value && *value >= 1 && *value <= 32) {
        request.narrow = static_cast<int>(*value);
      } else if (UpperAscii(words[i]) != "M") {
        badValue(word, words[i + 1]);
      }
    }
    while (reading()) {
      const auto [end, text] = currentLine();
      moveTo(end + 1);
      if (UpperAscii(text) == "ENDQR") break;
      if (!placed || text.empty()) continue;
      BarcodeRequest symbol = request;
      // The first character is the error correction level, the second the input mode, which is not
      // used, and the data starts at index 3. For example, "MA,HELLO" gives the level from "M" and
      // the data "HELLO".
      const std::optional<int> level = text.size() > 3 && text[2] == ',' ? QrLevel(text.substr(0, 1)) : std::nullopt;
      if (!level) {
        note(word + ": the data line does not start with the error correction and input mode (\"MA,\")");
        continue;
      }
      symbol.option1 = *level;
      symbol.data = text.substr(3);
      // Each data line becomes its own symbol, drawn at the same position.
      drawCode(word, symbol, position[0], position[1]);
    }
  }

  // LINE x0 y0 x1 y1 width: across or down the page.
  void line(const std::string& word, std::string_view rest, DrawMode mode) {
    const std::vector<std::string_view> words = Words(rest, 5);
    long long v[5];
    if (!wholes(word, words, 5, v)) return;
    if (v[4] < 1) return badValue(word, words[4]);
    long long x = std::min(v[0], v[2]);
    long long y = std::min(v[1], v[3]) + offset_;
    long long w = std::max(v[0], v[2]) - x;
    long long h = std::max(v[1], v[3]) + offset_ - y;
    if (h == 0) {
      h = v[4];
    } else if (w == 0) {
      w = v[4];
    } else {
      return note(word + ": slanted lines are not drawn");
    }
    clipNote(word, x, y, w, h);
    label_->fill(x, y, w, h, mode);
  }

  // BOX x0 y0 x1 y1 width
  void box(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest, 5);
    long long v[5];
    if (!wholes("BOX", words, 5, v)) return;
    if (v[4] < 1) return badValue("BOX", words[4]);
    const long long x = std::min(v[0], v[2]);
    const long long y = std::min(v[1], v[3]) + offset_;
    // Both corners are inside the box, so BOX 0 0 99 49 2 is 100 x 50 dots.
    const long long w = std::max(v[0], v[2]) - x + 1;
    const long long h = std::max(v[1], v[3]) + offset_ - y + 1;
    clipNote("BOX", x, y, w, h);
    DrawBox(*label_, x, y, w, h, v[4]);
  }

  void stamp(const std::string& command, const std::vector<std::uint8_t>& bytes, long long rowBytes, long long x,
             long long y) {
    const std::optional<LabelImage> picture = GraphicPicture(bytes, static_cast<std::size_t>(rowBytes));
    if (!picture) return note(command + ": larger than a label may be; not drawn");
    clipNote(command, x, y + offset_, picture->width(), picture->height());
    Stamp(*label_, *picture, x, y + offset_, StampMode::kOr);
  }

  // EG width height x y data: `width` bytes a row in hexadecimal, 1 for black.
  void hexGraphic(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest, 5);
    long long v[4];
    if (!wholes("EG", words, 4, v)) return;
    // Each row byte holds 8 dots, so the row width in dots must fit a label.
    if (v[0] < 1 || v[0] * 8 > kMaxLabelWidthDots) return badValue("EG", words[0]);
    if (v[1] < 1 || v[1] > kMaxLabelHeightDots) return badValue("EG", words[1]);
    const HexGraphic graphic = DecodeHexGraphic(words.size() > 4 ? words[4] : std::string_view(),
                                                static_cast<std::size_t>(v[0] * v[1]), static_cast<std::size_t>(v[0]));
    if (!graphic.complete) note("EG: the data ends early or is not hexadecimal; the rest is white");
    stamp("EG", graphic.bytes, v[0], v[2], v[3]);
  }

  // CG width height x y data: raw bytes after the fourth value's space.
  void binaryGraphic(std::size_t valuesAt, std::size_t lineEnd) {
    std::size_t from = valuesAt;
    long long v[4];
    // Each of the four values must be followed by a space on this line. The binary data starts
    // right after the fourth value's space and may hold any byte, newlines included.
    for (long long& value : v) {
      const std::size_t space = job_.find(' ', from);
      const std::optional<long long> read =
          space == std::string_view::npos || space > lineEnd ? std::nullopt : JobWhole(job_.substr(from, space - from));
      if (!read) {
        note("CG: fewer than 5 values");
        return moveTo(lineEnd + 1);
      }
      value = *read;
      from = space + 1;
    }
    if (!label_) {
      note("CG before the page's \"!\" header: not drawn");
      return moveTo(lineEnd + 1);
    }
    if (v[0] < 1 || v[0] * 8 > kMaxLabelWidthDots || v[1] < 1 || v[1] > kMaxLabelHeightDots) {
      note("CG: bad graphic size");
      return moveTo(lineEnd + 1);
    }
    const auto size = static_cast<std::size_t>(v[0] * v[1]);
    // When the data is short, the shortfall is noted and the reader moves to the end of the job,
    // because the rest of the job belongs to the graphic.
    if (job_.size() - from < size) {
      note("CG: the data ends " + std::to_string(size - (job_.size() - from)) + " bytes early; not drawn");
      return moveTo(job_.size());
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(job_.data() + from);
    stamp("CG", std::vector<std::uint8_t>(data, data + size), v[0], v[2], v[3]);
    // Anything after the data up to the next newline is skipped.
    const std::size_t after = job_.find('\n', from + size);
    moveTo(after == std::string_view::npos ? job_.size() : after + 1);
  }

  void print() {
    // The page is moved out and cleared, so later drawing commands need a new "!" header.
    result_.labels.push_back(RenderedLabel{std::move(*label_), copies_});
    label_.reset();
  }

  // settings_ lives in the base, so it is set before this member is.
  int width_ = DefaultWidth(settings_.dpi);
  long long offset_ = 0;
  int copies_ = 1;
  std::optional<int> readableSize_;  // BARCODE-TEXT's font size
  std::optional<LabelImage> label_;
};

}  // namespace

RenderResult RenderCpcl(std::string_view job, const RenderSettings& settings) {
  // A leading byte order mark is stripped before reading.
  return CpclJob(WithoutByteOrderMark(job), settings).run();
}

RenderResult RenderPlainText(std::string_view job, const RenderSettings& settings) {
  RenderResult result;
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < job.size();) {
    const std::size_t end = std::min(job.find('\n', start), job.size());
    std::string line(job.substr(start, end - start));
    // A trailing carriage return is dropped. Control characters, tabs included, become spaces.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    lines.push_back(std::move(line));
    // A job ending in '\n' adds no empty last line, because start then equals the size.
    start = end + 1;
  }
  const int step = Scaled(kPlainLineStep, settings.dpi);
  const int top = Scaled(kPlainTop, settings.dpi);
  // There is a margin above and below. Three lines at 203 dpi give 20 + 3 x 30 = 110 dots, and an
  // empty job gives 20.
  const long long height = 2LL * top + static_cast<long long>(lines.size()) * step;
  const int width = DefaultWidth(settings.dpi);
  if (!LabelImage::SizeAllowed(width, height)) {
    result.note(1, "the text's " + std::to_string(lines.size()) + " lines are longer than a label may be; refused");
    result.refused = true;
    return result;
  }
  // The height is raised to at least 1 in case a very low resolution makes it 0.
  LabelImage page = *LabelImage::Blank(width, static_cast<int>(std::max(height, 1LL)));
  const TextStyle style{Typeface::kMono, Scaled(kFontCellHeight, settings.dpi), Scaled(kFontCellWidth, settings.dpi)};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Notes use 1-based line numbers.
    const auto line = static_cast<int>(i) + 1;
    bool readable = true;
    const std::u32string characters = JobCharacters(lines[i], settings.codePage, readable);
    if (!readable) result.note(line, "the text is neither UTF-8 nor code page " + std::to_string(settings.codePage));
    const TextField field = DrawTextField(settings.text, characters, style, 0);
    for (const std::string& problem : field.problems) result.note(line, problem);
    if (!field.picture) continue;
    // A line wider than the page is noted and still stamped.
    if (field.picture->width() > width) result.note(line, "the line is wider than the page, clipped");
    Stamp(page, *field.picture, 0, top + static_cast<long long>(i) * step, StampMode::kOr);
  }
  result.labels.push_back(RenderedLabel{std::move(page), 1});
  return result;
}

}  // namespace vorn::render
