/*
 * Turns an EPL job into label images. EplJob reads the job one line at a time through
 * LabelJobReader. For each line it picks the command word, splits the rest into comma fields, and
 * command() hands them to a handler that checks the values and draws on the label, shifted by the
 * R reference point. GW is read apart from the lines, because its data is a count of raw bytes
 * that may hold newlines. P adds the finished label with its copies. A refused size stops the
 * reading, and run() closes with ending().
 */
#include "render/epl_renderer.h"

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

namespace vorn::render {

namespace {

// The largest horizontal or vertical multiplier A takes; each must be 1 to 9.
constexpr long long kMaxMultiplier = 9;

// Commands that set the printer up and draw nothing.
const std::set<std::string, std::less<>> kSettingCommands = {"S", "D", "I", "O", "JF", "JB", "OD", "US", "UN", "ZT"};
// Commands of two letters; any other command is its first letter.
const std::set<std::string, std::less<>> kTwoLetterCommands = {"LO", "LW", "LE", "LS", "GW", "GG", "GK", "GI",
                                                               "GM", "ZT", "ZB", "JF", "JB", "OD", "US", "UN"};

// The cells of the resident fonts "1" to "5" as EPL documents them, at 203
// and at 300 dpi; at other resolutions the 203-dpi cell is scaled.
// clang-format off
constexpr std::pair<int, int> kCells203[] = {{8, 12}, {10, 16}, {12, 20}, {14, 24}, {32, 48}};
constexpr std::pair<int, int> kCells300[] = {{12, 20}, {16, 28}, {20, 36}, {24, 44}, {48, 80}};
// clang-format on

// The quoted data without its quotes, \" and \\ made a quote and a backslash.
std::optional<std::string> Quoted(std::string_view field) {
  // Trimming first means spaces around the quotes do not make the field invalid.
  field = TrimField(field);
  // A lone quote or a field without a quote at each end gives nothing, and callers note it as a
  // bad value.
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t at = 1; at + 1 < field.size(); ++at) {
    // A backslash takes whatever character follows it literally, not only a quote or a backslash.
    // A backslash just before the closing quote is kept as itself, so "a\" gives a\.
    if (field[at] == '\\' && at + 2 < field.size()) ++at;
    text.push_back(field[at]);
  }
  return text;
}

// Inherits privately, so the reading position, notes and label state are used only through the
// handlers below.
class EplJob : LabelJobReader {
 public:
  // "q or Q" names the sizing commands in the note made when a job draws before giving a size.
  EplJob(std::string_view job, const RenderSettings& settings) : LabelJobReader(job, settings, "q or Q") {}

  RenderResult run() {
    while (reading()) {
      // `end` is the index of the line's newline, or the job's size on the last line; `text` is
      // the line trimmed.
      const auto [end, text] = currentLine();
      const std::string word = commandWord(text);
      const std::string_view rest = TrimField(text.substr(word.size()));
      if (word == "GW" && !rest.empty()) {
        // GW passes where its fields start in the job. Every path through graphicWrite moves the
        // reading position itself, so this loop always advances. A GW with nothing after it falls
        // to command() and is noted as unknown.
        graphicWrite(static_cast<std::size_t>(rest.data() - job_.data()));
      } else {
        // Blank lines are passed over without a note.
        if (!text.empty()) command(word, rest);
        moveTo(end + 1);
      }
    }
    // A label drawn on since the last P is kept for a preview rather than lost.
    return ending(unprinted(), "the job ends without P: the label is shown as drawn, not printed");
  }

 private:
  static std::string commandWord(std::string_view text) {
    // For example "LO10,20,5,5" gives "LO", "A50,…" gives "A" and "q812" gives "q". The match is
    // case-sensitive, so "b" and "B" stay apart.
    if (text.size() >= 2 && kTwoLetterCommands.contains(text.substr(0, 2))) return std::string(text.substr(0, 2));
    return std::string(text.substr(0, text.empty() ? 0 : 1));
  }

  void command(const std::string& word, std::string_view rest) {
    const std::vector<std::string_view> fields = SplitFields(rest);
    if (word == "N") {
      // N drops the label image but keeps the size, reference point and turn. The next drawing
      // starts a blank label.
      label_.reset();
      drawn_ = false;
      return;
    }
    if (word == "q") return width(fields);
    if (word == "Q") return length(fields);
    if (word == "R") return reference(fields);
    if (word == "ZB") {
      // finished() turns the label half a turn when this flag is set.
      turned_ = true;
      return;
    }
    // ZT then falls through to kSettingCommands, which holds it, so it returns without a note.
    if (word == "ZT") turned_ = false;
    if (word == "A") return text(fields);
    if (word == "LO" || word == "LW" || word == "LE") return line(word, fields);
    if (word == "X") return box(fields);
    if (word == "GG") return storedGraphic(fields);
    if (word == "P") return print(fields);
    if (word == "B") return linearCode(fields);
    if (word == "b") return matrixCode(fields);
    if (kSettingCommands.contains(word)) return;
    note("unknown command " + ShownWord(word) + ": not drawn");
  }

  void width(const std::vector<std::string_view>& fields) {
    long long value = 0;
    if (!wholes("q", fields, 1, &value)) return;
    // Only the width is checked here, against a height of 1. The note shows the current height, or
    // 1 if none is set yet.
    if (!LabelImage::SizeAllowed(value, 1)) return refuse(value, height_ > 0 ? height_ : 1);
    width_ = static_cast<int>(value);
    // Dropping the label means the next drawing makes a blank one at the new width.
    label_.reset();
  }

  void length(const std::vector<std::string_view>& fields) {
    // Only the first value counts; any gap value after it is ignored.
    const std::optional<long long> value = fields.empty() ? std::nullopt : JobWhole(fields[0]);
    if (!value || *value < 1) return badValue("Q", fields.empty() ? std::string_view() : fields[0]);
    if (!LabelImage::SizeAllowed(width_ > 0 ? width_ : 1, *value)) return refuse(width_, *value);
    height_ = static_cast<int>(*value);
    label_.reset();
  }

  void refuse(long long width, long long height) {
    note("label " + std::to_string(width) + " x " + std::to_string(height) +
         " dots: larger than a label may be (at most " + std::to_string(kMaxLabelWidthDots) + " x " +
         std::to_string(kMaxLabelHeightDots) + " dots); the job is refused");
    // reading() stops at this flag, and ending() then discards every label, printed ones too.
    result_.refused = true;
  }

  void reference(const std::vector<std::string_view>& fields) {
    long long values[2];
    if (!wholes("R", fields, 2, values)) return;
    // The offsets stay in force, added to every later position, until the next R.
    referenceX_ = values[0];
    referenceY_ = values[1];
  }

  // A x,y,rotation,font,h,v,N|R,"data"
  void text(const std::vector<std::string_view>& fields) {
    // x and y land in slots 0 and 1, and the h and v multipliers in slots 4 and 5; slots 2 and 3
    // are not used.
    long long values[6];
    // SplitFields does not split at commas inside quotes, so data holding commas still makes eight
    // fields.
    if (fields.size() != 8) {
      return note("A: " + std::to_string(fields.size()) + " values where 8 are needed");
    }
    if (!wholes("A", fields, 2, values)) return;
    const std::optional<long long> rotation = JobWhole(fields[2]);
    // The rotation counts quarter turns, from 0 to 3.
    if (!rotation || *rotation < 0 || *rotation > 3) return badValue("A", fields[2]);
    const std::string_view font = TrimField(fields[3]);
    for (std::size_t i = 4; i < 6; ++i) {
      const std::optional<long long> multiplier = JobWhole(fields[i]);
      if (!multiplier || *multiplier < 1 || *multiplier > kMaxMultiplier) return badValue("A", fields[i]);
      values[i] = *multiplier;
    }
    const std::string_view reverse = TrimField(fields[6]);
    if (reverse != "N" && reverse != "R") return badValue("A", fields[6]);
    const std::optional<std::string> data = Quoted(fields[7]);
    if (!data) return badValue("A", fields[7]);

    // Any font other than "1" to "5" falls back to slot 2, the cell of font 3.
    std::size_t index = 2;
    if (font.size() == 1 && font[0] >= '1' && font[0] <= '5') {
      index = static_cast<std::size_t>(font[0] - '1');
    } else {
      note("A: font \"" + ShownWord(font) + "\" is not resident: drawn as font 3");
    }
    std::pair<int, int> cell = settings_.dpi == 300 ? kCells300[index] : kCells203[index];
    if (settings_.dpi != 300 && settings_.dpi != 203) {
      // Integer scaling from 203 dpi: at 406 dpi, font 3's {12, 20} becomes {24, 40}.
      cell = {cell.first * settings_.dpi / 203, cell.second * settings_.dpi / 203};
    }
    // The cell's second value is multiplied by v and its first by h. Font 2 at 203 dpi with h 2
    // and v 3 gives 48 and 20.
    const TextStyle style{Typeface::kMono, static_cast<int>(cell.second * values[5]),
                          static_cast<int>(cell.first * values[4])};
    bool readable = true;
    // UTF-8 is tried first, then the set code page. Text that is neither is still drawn, only
    // noted.
    const std::u32string characters = JobCharacters(*data, settings_.codePage, readable);
    if (!readable) note("A: the text is neither UTF-8 nor code page " + std::to_string(settings_.codePage));
    const int turns = static_cast<int>(*rotation);
    const TextField field = DrawTextField(settings_.text, characters, style, turns);
    for (const std::string& problem : field.problems) note("A: " + problem);
    if (!field.picture) return;
    // The anchor is the unturned top left; AnchoredTopLeft gives where the turned picture's top
    // left lands.
    const auto [left, top] = AnchoredTopLeft(values[0] + referenceX_, values[1] + referenceY_, *field.picture, turns);
    // Reverse text is stamped with XOR, so it flips the dots already there rather than only adding
    // black.
    stampOn("A", *field.picture, left, top, reverse == "R" ? StampMode::kXor : StampMode::kOr);
  }

  // Draws a symbol turned about its anchor (x, y), with its readable line in
  // font 2's cell.
  void drawCode(const std::string& command, const BarcodeRequest& request, ReadableLine line, int turns, long long x,
                long long y) {
    // At any resolution other than 300 dpi, the 203-dpi cell is used unscaled, unlike in text().
    const std::pair<int, int> cell = settings_.dpi == 300 ? kCells300[1] : kCells203[1];
    const TextStyle lineStyle{Typeface::kMono, cell.second, cell.first};
    BarcodeField field = DrawBarcodeField(request, line, lineStyle, settings_.text, settings_.dpi, turns);
    for (const std::string& problem : field.problems) note(command + ": " + problem + "; not drawn");
    if (!field.picture) return;
    // The reference point is added here, so callers pass the command's own coordinates.
    const auto [left, top] = AnchoredTopLeft(x + referenceX_, y + referenceY_, *field.picture, turns);
    stampOn(command, *field.picture, left, top, StampMode::kOr);
  }

  // B x,y,rotation,type,narrow,wide,height,B|N,"data"
  void linearCode(const std::vector<std::string_view>& fields) {
    if (fields.size() != 9) return note("B: " + std::to_string(fields.size()) + " values where 9 are needed");
    // Slots 0 to 2 are x, y and rotation; slots 4 to 6 are narrow, wide and height. Slot 3, the
    // type, is read apart.
    long long values[7];
    if (!wholes("B", fields, 3, values)) return;
    const std::optional<LinearCodeType> type = EplCodeType(fields[3]);
    if (!type) return note("B: barcode type \"" + ShownWord(TrimField(fields[3])) + "\" is not drawn");
    for (std::size_t i = 4; i < 7; ++i) {
      const std::optional<long long> value = JobWhole(fields[i]);
      // Narrow, wide and height must each be from 1 to kMaxLabelHeightDots dots.
      if (!value || *value < 1 || *value > kMaxLabelHeightDots) return badValue("B", fields[i]);
      values[i] = *value;
    }
    // The rotation is read as a whole number above but checked for 0 to 3 only here.
    if (values[2] < 0 || values[2] > 3) return badValue("B", fields[2]);
    const std::string_view readable = TrimField(fields[7]);
    // B draws the readable line below the bars; N draws none.
    if (readable != "B" && readable != "N") return badValue("B", fields[7]);
    const std::optional<std::string> data = Quoted(fields[8]);
    if (!data) return badValue("B", fields[8]);
    drawCode("B",
             LinearRequest(*type, *data, static_cast<int>(values[4]), static_cast<int>(values[5]),
                           static_cast<int>(values[6])),
             readable == "B" ? ReadableLine::kBelow : ReadableLine::kNone, static_cast<int>(values[2]), values[0],
             values[1]);
  }

  // b x,y,type,[options,]"data": Q (QR: s scale, e error correction), D
  // (DataMatrix: h module size), P (PDF417), M (MaxiCode).
  void matrixCode(const std::vector<std::string_view>& fields) {
    // The least is x, y, type and data; the values between type and data are options.
    if (fields.size() < 4) return note("b: " + std::to_string(fields.size()) + " values where 4 are needed");
    long long position[2];
    if (!wholes("b", fields, 2, position)) return;
    // Upper-casing lets "q" and "Q" choose the same symbol.
    const std::string type = UpperAscii(TrimField(fields[2]));
    // The data is always the last field, whatever number of options come before it.
    const std::optional<std::string> data = Quoted(fields.back());
    if (!data) return badValue("b", fields.back());
    BarcodeRequest request;
    request.data = *data;
    // A module of 3 dots unless an option changes it; PDF417 sets its own below.
    request.narrow = 3;
    if (type == "Q") {
      request.symbology = Symbology::kQr;
    } else if (type == "D") {
      request.symbology = Symbology::kDataMatrix;
      request.option3 = 100;  // zint: square sizes only
    } else if (type == "P") {
      request.symbology = Symbology::kPdf417;
      request.narrow = 2;
      request.height = 6;
    } else if (type == "M") {
      request.symbology = Symbology::kMaxiCode;
      request.option1 = 4;
    } else {
      return note("b: symbol type \"" + ShownWord(type) + "\" is not drawn");
    }
    // Only the values between the type and the data are options.
    for (std::size_t i = 3; i + 1 < fields.size(); ++i) {
      const std::string_view option = TrimField(fields[i]);
      const char letter = option.empty() ? '\0' : option[0];
      // The digits after the letter, or 0 when they are missing or not whole. "s5" gives 5, while
      // "sx" gives 0, fails the range checks and is noted.
      const long long number = option.size() > 1 ? JobWhole(option.substr(1)).value_or(0) : 0;
      // The QR scale must be 1 to 99 dots.
      if (type == "Q" && letter == 's' && number >= 1 && number <= 99) {
        request.narrow = static_cast<int>(number);
      } else if (type == "Q" && letter == 'e' && QrLevel(option.substr(1))) {
        request.option1 = *QrLevel(option.substr(1));
      } else if (type == "D" && letter == 'h' && number >= 1 && number <= kMaxLabelWidthDots) {
        request.narrow = static_cast<int>(number);
      } else {
        // The note is made once per option text, so a job repeating one option over many b lines
        // notes it only once.
        noteOnce("b: option \"" + ShownWord(option) + "\" is not applied");
      }
    }
    // Matrix symbols here are never turned and have no readable line.
    drawCode("b", request, ReadableLine::kNone, 0, position[0], position[1]);
  }

  void line(const std::string& word, const std::vector<std::string_view>& fields) {
    long long values[4];
    if (!wholes(word, fields, 4, values)) return;
    // A width or height of 0 is allowed; only negative sizes are refused.
    if (values[2] < 0) return badValue(word, fields[2]);
    if (values[3] < 0) return badValue(word, fields[3]);
    const long long x = values[0] + referenceX_;
    const long long y = values[1] + referenceY_;
    clipNote(word, x, y, values[2], values[3]);
    // LO draws black, LW white and LE flips the dots.
    label().fill(x, y, values[2], values[3],
                 word == "LO"   ? DrawMode::kBlack
                 : word == "LW" ? DrawMode::kWhite
                                : DrawMode::kXor);
  }

  // X x,y,thickness,x_end,y_end: the ends are dots of the box.
  void box(const std::vector<std::string_view>& fields) {
    long long values[5];
    if (!wholes("X", fields, 5, values)) return;
    // The border must be at least 1 dot thick.
    if (values[2] < 1) return badValue("X", fields[2]);
    // The end must not come before the start on either axis.
    if (values[3] < values[0]) return badValue("X", fields[3]);
    if (values[4] < values[1]) return badValue("X", fields[4]);
    // Both ends are dots of the box: X10,10,2,20,30 draws a box 11 dots wide and 21 tall.
    drawBox("X", values[0], values[1], values[3], values[4], values[2]);
  }

  // GW x,y,width,height,data: `width` bytes a row, a 0 bit for a black dot.
  void graphicWrite(std::size_t fieldsAt) {
    std::size_t dataAt = 0;
    // The fourth comma ends the values; the raw data starts right after it.
    const std::optional<std::vector<std::string_view>> read = commaValues("GW", fieldsAt, 4, dataAt);
    if (!read) return;
    const std::vector<std::string_view>& fields = *read;
    long long values[4];
    // Skipping from dataAt passes over the rest of this line, so its data is not read as commands.
    if (!wholes("GW", fields, 4, values)) return skipLine(dataAt);
    // The width is in bytes, so 8 dots each; it must fit kMaxLabelWidthDots, and the rows must fit
    // kMaxLabelHeightDots.
    if (values[2] <= 0 || values[2] * 8 > kMaxLabelWidthDots || values[3] <= 0 || values[3] > kMaxLabelHeightDots) {
      badValue("GW", values[2] <= 0 || values[2] * 8 > kMaxLabelWidthDots ? fields[2] : fields[3]);
      return skipLine(dataAt);
    }
    // Bytes per row times rows: GW0,0,2,3 needs 6 data bytes.
    const auto size = static_cast<std::size_t>(values[2] * values[3]);
    if (job_.size() - dataAt < size) {
      note("GW: the data ends " + std::to_string(size - (job_.size() - dataAt)) + " bytes early; not drawn");
      // The rest of the job is taken as the short data, so nothing after it is read.
      return moveTo(job_.size());
    }
    LabelImage picture = *LabelImage::Blank(static_cast<int>(values[2] * 8), static_cast<int>(values[3]));
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // Row y starts at y × width bytes. Each byte holds 8 dots, its highest bit first.
        const auto byte = static_cast<unsigned char>(job_[dataAt + static_cast<std::size_t>(y * values[2] + x / 8)]);
        // A 0 bit is black: a byte of 0x7F draws its first dot black and leaves the other seven
        // white.
        if ((byte & (0x80 >> (x % 8))) == 0) picture.set(x, y);
      }
    }
    const long long left = values[0] + referenceX_;
    const long long top = values[1] + referenceY_;
    stampOn("GW", picture, left, top, StampMode::kOr);
    // Anything after the data up to the end of its line, the newline included, is passed over.
    skipLine(dataAt + size);
  }

  void storedGraphic(const std::vector<std::string_view>& fields) {
    long long position[2];
    if (!wholes("GG", fields, 2, position)) return;
    if (fields.size() < 3) return note("GG: no graphic named");
    std::string_view name = TrimField(fields[2]);
    // The name may be given with or without quotes.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    const std::optional<LabelImage> picture = StoredPicture(settings_.stored, name);
    if (!picture) return note("GG: no stored graphic \"" + ShownWord(name) + "\" to draw");
    const long long left = position[0] + referenceX_;
    const long long top = position[1] + referenceY_;
    stampOn("GG", *picture, left, top, StampMode::kOr);
  }

  void print(const std::vector<std::string_view>& fields) {
    long long counts[2] = {1, 1};
    // SplitFields always gives at least one field, so fields[0] exists. A bare P reads no counts
    // and prints 1 × 1. "P3,2" prints 6, and "P3" prints 3.
    if (!wholes("P", fields, TrimField(fields[0]).empty() ? 0 : std::min<std::size_t>(fields.size(), 2), counts)) {
      return;
    }
    printCopies("P", fields, counts);
  }
};

}  // namespace

RenderResult RenderEpl(std::string_view job, const RenderSettings& settings) {
  // The byte-order mark is removed first so the first command word reads as written.
  return EplJob(WithoutByteOrderMark(job), settings).run();
}

}  // namespace vorn::render
