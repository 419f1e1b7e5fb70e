#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/label_image.h"
#include "render/text_rasteriser.h"

namespace vorn::render {

// The symbologies the label languages print, each encoded by libzint.
enum class Symbology {
  kCode128,   // subsets chosen for the data
  kCode128B,  // subset B throughout
  kCode39,
  kCode93,
  kEan13,
  kEan8,
  kUpcA,
  kUpcE,
  kInterleaved2of5,
  kCodabar,
  kQr,
  kDataMatrix,
  kPdf417,
  kPdf417Truncated,
  kMaxiCode,
};

// Whether the symbology is one row of bars.
[[nodiscard]] bool IsLinear(Symbology symbology);
// Whether its bars and spaces come in two widths, narrow and wide.
[[nodiscard]] bool IsTwoWidth(Symbology symbology);

// A symbol as a command asks for it. Sizes are dots on the label: a module
// (or narrow element) is `narrow` dots wide, a wide element `wide` dots; the
// bars are `height` dots high, a PDF417 row `height` dots, a DataMatrix or QR
// module `narrow` dots square. The options are zint's own (`option_1` to
// `option_3`); -1 for option1 and 0 for the others leave zint's choice.
struct BarcodeRequest {
  Symbology symbology = Symbology::kCode128;
  std::string data;
  std::string primary;  // MaxiCode modes 2 and 3: postal code, country, class
  int narrow = 2;
  int wide = 6;
  int height = 10;
  int option1 = -1;
  int option2 = 0;
  int option3 = 0;
  // GS1 data (Code 128, DataMatrix, QR): "[AI]data" elements, "(AI)data" with
  // `gs1Parentheses`; an FNC1 leads the data and ends each element whose AI
  // is not of fixed length.
  bool gs1 = false;
  bool gs1Parentheses = false;
};

// A symbol drawn upright, bars or modules only, its top left at (0, 0);
// `readable` is the text a human-readable line shows (check digits included);
// `problem` says why nothing was drawn (data the symbology cannot carry, a
// symbol larger than a label may be).
struct Barcode {
  std::optional<LabelImage> picture;
  std::string readable;
  std::string problem;
};
[[nodiscard]] Barcode DrawBarcode(const BarcodeRequest& request, int dpi);

// The modules zint encodes for the request: rows of booleans, for tests
// that compare a drawn symbol with the encoder's own matrix.
[[nodiscard]] std::vector<std::vector<bool>> BarcodeModules(const BarcodeRequest& request);

// The MaxiCode layout at a resolution: the horizontal pitch of its modules
// and the vertical pitch of its rows, in dots. Odd rows are shifted right by
// half a module.
struct MaxiCodePitch {
  int module;
  int row;
};
[[nodiscard]] MaxiCodePitch MaxiCodeLayout(int dpi);

// Where a human-readable line goes.
enum class ReadableLine { kNone, kBelow, kAbove };

// A barcode field ready for the label: the symbol with its human-readable
// line (centred on it, drawn in `lineStyle`), turned `quarterTurns` quarter
// turns clockwise; `problems` as for a text field.
struct BarcodeField {
  std::optional<LabelImage> picture;
  std::vector<std::string> problems;
};
[[nodiscard]] BarcodeField DrawBarcodeField(const BarcodeRequest& request, ReadableLine line,
                                            const TextStyle& lineStyle, TextRasteriser* text, int dpi,
                                            int quarterTurns);

}  // namespace vorn::render
