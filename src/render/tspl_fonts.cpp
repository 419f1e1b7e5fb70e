/*
 * Works out the dot sizes of TSPL fonts: the documented cells of the built-in bitmap fonts at 203
 * and 300 dpi, cells scaled from 203 dpi for any other resolution, and the text style that a TEXT
 * command's font and size fields produce. Scalable fonts take their sizes as points or dots, while
 * bitmap and UTF-8 fonts take whole multipliers of a cell.
 */
#include "render/tspl_fonts.h"

#include <cmath>
#include <iterator>

namespace vorn::render {

namespace {

// The resolution that the 203-dpi cell table is given for, and that every other resolution is
// scaled from.
constexpr double kBaseDpi = 203;
constexpr int kUtf8FontCell = 24;
constexpr double kMaxMultiplier = 10;
constexpr double kMaxScalableSize = 1000;

// The cells of fonts "1" to "8" as TSPL documents them for 203 dpi, and of
// fonts "1" to "5" for 300 dpi; other cells are the 203-dpi ones scaled.
// clang-format off
constexpr FontCell kCells203[] = {{8, 12}, {12, 20}, {16, 24}, {24, 32}, {32, 48}, {14, 19}, {21, 27}, {14, 25}};
constexpr FontCell kCells300[] = {{12, 20}, {16, 28}, {24, 32}, {32, 48}, {48, 64}};
// clang-format on

int Scaled(double dots, int dpi) { return static_cast<int>(std::lround(dots * dpi / kBaseDpi)); }

}  // namespace

std::optional<FontCell> TsplBitmapCell(std::string_view font, int dpi) {
  if (font.size() != 1 || font[0] < '1' || font[0] > '8') return std::nullopt;
  const auto index = static_cast<std::size_t>(font[0] - '1');
  // At 300 dpi only fonts "1" to "5" have table cells. Fonts "6" to "8" fall through to scaling:
  // font "6" becomes lround(14 × 300/203) = 21 by lround(19 × 300/203) = 28.
  if (dpi == 300 && index < std::size(kCells300)) return kCells300[index];
  if (dpi == static_cast<int>(kBaseDpi)) return kCells203[index];
  return FontCell{Scaled(kCells203[index].width, dpi), Scaled(kCells203[index].height, dpi)};
}

std::optional<TextStyle> TsplTextStyle(std::string_view font, double xSize, double ySize, int dpi, bool& known) {
  known = true;
  if (font == "0" || font == "9") {
    if (xSize <= 0 || ySize <= 0 || xSize > kMaxScalableSize || ySize > kMaxScalableSize) return std::nullopt;
    // Font "0" converts points to dots: 12 points at 203 dpi is 12 × 203/72 ≈ 33.8, which rounds
    // to 34 dots.
    const double dotsPerUnit = font == "0" ? dpi / 72.0 : 1.0;
    return TextStyle{Typeface::kSans, static_cast<int>(std::lround(ySize * dotsPerUnit)),
                     static_cast<int>(std::lround(xSize * dotsPerUnit))};
  }
  // Multipliers must be whole numbers, so 1.5 is refused rather than truncated.
  const bool whole = xSize == std::floor(xSize) && ySize == std::floor(ySize);
  if (!whole || xSize < 1 || ySize < 1 || xSize > kMaxMultiplier || ySize > kMaxMultiplier) return std::nullopt;
  const auto xMul = static_cast<int>(xSize);
  const auto yMul = static_cast<int>(ySize);
  if (font == "Z") {
    // At 300 dpi the 24-dot cell becomes lround(24 × 300/203) = 35.
    const int cell = Scaled(kUtf8FontCell, dpi);
    return TextStyle{Typeface::kSans, cell * yMul, cell * xMul};
  }
  std::optional<FontCell> cell = TsplBitmapCell(font, dpi);
  // An unknown name is still drawn, in font "3"'s cell, with `known` cleared so the caller can
  // note it.
  if (!cell) {
    known = false;
    cell = TsplBitmapCell("3", dpi);
  }
  return TextStyle{Typeface::kMono, cell->height * yMul, cell->width * xMul};
}

}  // namespace vorn::render
