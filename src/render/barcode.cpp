/*
 * Turns a BarcodeRequest into label pixels through libzint. Encode sets up and encodes a zint
 * symbol, and DrawBarcode then hands it to one of three painters: LinearPicture for one row of
 * bars, MatrixPicture for QR, DataMatrix and PDF417, and MaxiCodePicture for MaxiCode's offset
 * rows and rings. Each painter reads zint's bit-packed rows through ModuleSet. DrawBarcodeField
 * adds an optional human-readable line and turns the result. Failures never throw: each step
 * writes a reason into a problem string and leaves the picture empty.
 */
#include "render/barcode.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "render/label_drawing.h"

namespace vorn::render {

namespace {

// Frees the zint symbol on every exit from Encode, DrawBarcode and BarcodeModules, including the
// early returns after a failed encode.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// MaxiCode's grid: 33 rows of 30 modules; its finder rings are drawn by the
// renderer, not held in the grid: three black rings about the middle of row
// 16, their outer and inner diameters in modules, from the outside in (as
// zint's own drawing places them).
constexpr int kMaxiRows = 33;
constexpr int kMaxiColumns = 30;
// Each pair is an outer and an inner diameter. A dot whose distance from the centre, as a diameter
// in module widths, d, satisfies inner < d <= outer is black.
constexpr double kMaxiRings[3][2] = {{9.0, 7.43}, {5.86, 4.29}, {2.72, 1.15}};

// EAN-13 and EAN-8 both map to zint's EANX, which picks the length from the number of digits it is
// given.
int ZintSymbology(Symbology symbology) {
  switch (symbology) {
    case Symbology::kCode128:
      return BARCODE_CODE128;
    case Symbology::kCode128B:
      return BARCODE_CODE128B;
    case Symbology::kCode39:
      return BARCODE_CODE39;
    case Symbology::kCode93:
      return BARCODE_CODE93;
    case Symbology::kEan13:
    case Symbology::kEan8:
      return BARCODE_EANX;
    case Symbology::kUpcA:
      return BARCODE_UPCA;
    case Symbology::kUpcE:
      return BARCODE_UPCE;
    case Symbology::kInterleaved2of5:
      return BARCODE_C25INTER;
    case Symbology::kCodabar:
      return BARCODE_CODABAR;
    case Symbology::kQr:
      return BARCODE_QRCODE;
    case Symbology::kDataMatrix:
      return BARCODE_DATAMATRIX;
    case Symbology::kPdf417:
      return BARCODE_PDF417;
    case Symbology::kPdf417Truncated:
      return BARCODE_PDF417COMP;
    case Symbology::kMaxiCode:
      return BARCODE_MAXICODE;
  }
  // Reached only for a value outside the enumerators, which falls back to Code 128.
  return BARCODE_CODE128;
}

// The symbol encoded, or nothing with zint's reason.
Symbol Encode(const BarcodeRequest& request, std::string& problem) {
  // Empty data is refused before zint is created, so no symbol is allocated for it.
  if (request.data.empty()) {
    problem = "no data to encode";
    return nullptr;
  }
  Symbol symbol(ZBarcode_Create());
  if (!symbol) {
    problem = "the encoder could not start";
    return nullptr;
  }
  // GS1 turns either Code 128 variant into GS1-128. Other symbologies keep their type and change
  // only the input mode. GS1NOCHECK_MODE skips zint's checks of the AI contents.
  symbol->symbology = ZintSymbology(request.symbology);
  symbol->input_mode = DATA_MODE;
  if (request.gs1) {
    if (request.symbology == Symbology::kCode128 || request.symbology == Symbology::kCode128B) {
      symbol->symbology = BARCODE_GS1_128;
    }
    symbol->input_mode = GS1_MODE | GS1NOCHECK_MODE | (request.gs1Parentheses ? GS1PARENS_MODE : 0);
  }
  // option_1 stays at zint's default for -1. option_2 and option_3 are always written, and 0
  // leaves the choice to zint.
  if (request.option1 != -1) symbol->option_1 = request.option1;
  symbol->option_2 = request.option2;
  symbol->option_3 = request.option3;
  if (!request.primary.empty()) {
    // The copy is cut to the buffer size minus one so the terminator always fits. With an N-byte
    // buffer, a longer primary keeps only its first N-1 characters.
    const std::size_t size = std::min(request.primary.size(), sizeof symbol->primary - 1);
    std::memcpy(symbol->primary, request.primary.data(), size);
    symbol->primary[size] = '\0';
  }
  const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(request.data.data()),
                                     static_cast<int>(request.data.size()));
  // Results below ZINT_ERROR are warnings and the symbol is kept. Only errors return, carrying
  // zint's errtxt.
  if (result >= ZINT_ERROR) {
    problem = symbol->errtxt;
    return nullptr;
  }
  return symbol;
}

// Eight modules are packed in each byte, lowest bit first. For example, column 10 is byte 1, bit
// 2.
bool ModuleSet(const zint_symbol& symbol, int row, int column) {
  return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

std::optional<LabelImage> TooLarge(std::string& problem) {
  problem = "the symbol is larger than a label may be";
  return std::nullopt;
}

// One row of bars: a run of n modules is n × narrow dots, or in a two-width
// code a narrow or a wide element.
std::optional<LabelImage> LinearPicture(const zint_symbol& symbol, const BarcodeRequest& request,
                                        std::string& problem) {
  // Runs are collected first so the total width is known before the image is allocated.
  struct Run {
    bool black;
    long long dots;
  };
  std::vector<Run> runs;
  const bool twoWidth = IsTwoWidth(request.symbology);
  for (int column = 0; column < symbol.width;) {
    const bool black = ModuleSet(symbol, 0, column);
    int modules = 0;
    while (column < symbol.width && ModuleSet(symbol, 0, column) == black) {
      ++modules;
      ++column;
    }
    // In a two-width code, a one-module run is narrow and any longer run is wide: with narrow 2
    // and wide 6, runs of 1 and 3 modules give 2 and 6 dots. Otherwise the width is modules times
    // narrow, so 3 modules at narrow 2 give 6 dots.
    const long long dots =
        twoWidth ? (modules == 1 ? request.narrow : request.wide) : static_cast<long long>(modules) * request.narrow;
    runs.push_back(Run{black, dots});
  }
  long long width = 0;
  for (const Run& run : runs) width += run.dots;
  // The size is checked as long long before the int cast. Blank can still fail, and that case is
  // reported the same way.
  if (!LabelImage::SizeAllowed(width, request.height)) return TooLarge(problem);
  std::optional<LabelImage> picture = LabelImage::Blank(static_cast<int>(width), request.height);
  if (!picture) return TooLarge(problem);
  long long x = 0;
  for (const Run& run : runs) {
    if (run.black) picture->fill(x, 0, run.dots, request.height);
    x += run.dots;
  }
  return picture;
}

// A grid of modules, each `across` × `down` dots.
std::optional<LabelImage> MatrixPicture(const zint_symbol& symbol, long long across, long long down,
                                        std::string& problem) {
  // The products are taken in long long so a large grid times a large module cannot overflow
  // before SizeAllowed sees it.
  const long long width = across * symbol.width;
  const long long height = down * symbol.rows;
  if (!LabelImage::SizeAllowed(width, height)) return TooLarge(problem);
  std::optional<LabelImage> picture = LabelImage::Blank(static_cast<int>(width), static_cast<int>(height));
  if (!picture) return TooLarge(problem);
  for (int row = 0; row < symbol.rows; ++row) {
    for (int column = 0; column < symbol.width; ++column) {
      if (ModuleSet(symbol, row, column)) picture->fill(column * across, row * down, across, down);
    }
  }
  return picture;
}

// MaxiCode's offset rows of modules and its finder rings about the centre.
LabelImage MaxiCodePicture(const zint_symbol& symbol, int dpi) {
  const MaxiCodePitch pitch = MaxiCodeLayout(dpi);
  // Half a module of extra width leaves room for the shifted odd rows. At 203 dpi the pitch is 8
  // by 7, giving a 244 x 231 dot image.
  LabelImage picture = *LabelImage::Blank(kMaxiColumns * pitch.module + pitch.module / 2, kMaxiRows * pitch.row);
  for (int row = 0; row < std::min(symbol.rows, kMaxiRows); ++row) {
    const int shift = row % 2 == 1 ? pitch.module / 2 : 0;
    for (int column = 0; column < std::min(symbol.width, kMaxiColumns); ++column) {
      if (ModuleSet(symbol, row, column))
        picture.fill(column * pitch.module + shift, row * pitch.row, pitch.module, pitch.row);
    }
  }
  // The centre is the middle of column 14 in an unshifted row and the middle of row 16, since 33 /
  // 2 is 16. At 203 dpi that is (116, 115.5).
  const double centreX = 14.5 * pitch.module;
  const double centreY = (kMaxiRows / 2) * pitch.row + pitch.row / 2.0;
  // The scan covers the outer ring's radius plus one dot on each side, which is 36 dots at 203
  // dpi.
  const double reach = kMaxiRings[0][0] * pitch.module / 2.0;
  for (int y = static_cast<int>(centreY - reach) - 1; y <= static_cast<int>(centreY + reach) + 1; ++y) {
    for (int x = static_cast<int>(centreX - reach) - 1; x <= static_cast<int>(centreX + reach) + 1; ++x) {
      // The distance is measured from each dot's centre. Ring dots are set black over whatever the
      // grid drew there.
      const double diameter = 2.0 * std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) / pitch.module;
      for (const auto& ring : kMaxiRings) {
        if (diameter <= ring[0] && diameter > ring[1]) picture.set(x, y);
      }
    }
  }
  return picture;
}

}  // namespace

// Any symbology not listed here counts as linear.
bool IsLinear(Symbology symbology) {
  switch (symbology) {
    case Symbology::kQr:
    case Symbology::kDataMatrix:
    case Symbology::kPdf417:
    case Symbology::kPdf417Truncated:
    case Symbology::kMaxiCode:
      return false;
    default:
      return true;
  }
}

bool IsTwoWidth(Symbology symbology) {
  return symbology == Symbology::kCode39 || symbology == Symbology::kInterleaved2of5 ||
         symbology == Symbology::kCodabar;
}

MaxiCodePitch MaxiCodeLayout(int dpi) {
  // About 0.037 inch between module centres and 0.87 of that between rows:
  // the symbol is about 1.1 inch square at any resolution.
  const int module = std::max(4, static_cast<int>(std::lround(dpi / 27.0)));
  // At 203 dpi the module is lround(7.52) = 8 and the row is lround(6.93) = 7. At 300 dpi they are
  // 11 and 10. The minimums of 4 and 3 hold at low resolutions.
  return MaxiCodePitch{module, std::max(3, static_cast<int>(std::lround(module * 0.866)))};
}

Barcode DrawBarcode(const BarcodeRequest& request, int dpi) {
  Barcode barcode;
  // All three sizes are checked even when a symbology uses only some of them.
  if (request.narrow < 1 || request.wide < 1 || request.height < 1) {
    barcode.problem = "a module size below one dot";
    return barcode;
  }
  const Symbol symbol = Encode(request, barcode.problem);
  if (!symbol) return barcode;
  // zint's text field supplies the readable line, including any check digits zint added.
  barcode.readable = reinterpret_cast<const char*>(symbol->text);
  // QR and DataMatrix modules are narrow dots square. PDF417 modules are narrow wide and height
  // tall. MaxiCode ignores the request's sizes and is sized by dpi alone.
  switch (request.symbology) {
    case Symbology::kQr:
    case Symbology::kDataMatrix:
      barcode.picture = MatrixPicture(*symbol, request.narrow, request.narrow, barcode.problem);
      break;
    case Symbology::kPdf417:
    case Symbology::kPdf417Truncated:
      barcode.picture = MatrixPicture(*symbol, request.narrow, request.height, barcode.problem);
      break;
    case Symbology::kMaxiCode:
      barcode.picture = MaxiCodePicture(*symbol, dpi);
      break;
    default:
      barcode.picture = LinearPicture(*symbol, request, barcode.problem);
      break;
  }
  return barcode;
}

std::vector<std::vector<bool>> BarcodeModules(const BarcodeRequest& request) {
  std::string problem;
  const Symbol symbol = Encode(request, problem);
  std::vector<std::vector<bool>> modules;
  // On a failed encode the result is an empty grid and the reason is dropped.
  if (!symbol) return modules;
  for (int row = 0; row < symbol->rows; ++row) {
    std::vector<bool>& line = modules.emplace_back();
    for (int column = 0; column < symbol->width; ++column) line.push_back(ModuleSet(*symbol, row, column));
  }
  return modules;
}

BarcodeField DrawBarcodeField(const BarcodeRequest& request, ReadableLine line, const TextStyle& lineStyle,
                              TextRasteriser* text, int dpi, int quarterTurns) {
  BarcodeField field;
  Barcode barcode = DrawBarcode(request, dpi);
  if (!barcode.picture) {
    field.problems.push_back(barcode.problem);
    return field;
  }
  LabelImage composed = std::move(*barcode.picture);
  if (line != ReadableLine::kNone && !barcode.readable.empty()) {
    // A null rasteriser is treated like a line that cannot be drawn.
    std::optional<TextRun> run = text != nullptr ? text->draw(DecodeUtf8(barcode.readable), lineStyle) : std::nullopt;
    if (!run) {
      field.problems.push_back("the human-readable line cannot be drawn at this size");
    } else {
      // The line is centred on the bars and cut to their width, so the bars
      // stay where the command put them.
      const int gap = std::max(1, lineStyle.height / 6);
      const LabelImage& letters = run->image;
      std::optional<LabelImage> both = LabelImage::Blank(composed.width(), composed.height() + gap + letters.height());
      if (!both) {
        field.problems.push_back("the symbol is larger than a label may be");
        return field;
      }
      const int barsTop = line == ReadableLine::kAbove ? letters.height() + gap : 0;
      const int lineTop = line == ReadableLine::kAbove ? 0 : composed.height() + gap;
      Stamp(*both, composed, 0, barsTop, StampMode::kOr);
      Stamp(*both, letters, (composed.width() - letters.width()) / 2, lineTop, StampMode::kOr);
      composed = std::move(*both);
    }
  }
  // The turn comes after composing so the readable line turns with the bars.
  field.picture = Turned(composed, quarterTurns);
  if (!field.picture) field.problems.push_back("the symbol is larger than a label may be");
  return field;
}

}  // namespace vorn::render
