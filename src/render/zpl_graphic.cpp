/*
 * Turns ZPL graphic data into dots: DecodeHexGraphic expands compressed ASCII hexadecimal into
 * exactly `total` bytes, and GraphicPicture then lays those bytes out in rows of `rowBytes`, with
 * the highest bit leftmost.
 */
#include "render/zpl_graphic.h"

#include <algorithm>

namespace vorn::render {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

HexGraphic DecodeHexGraphic(std::string_view data, std::size_t total, std::size_t rowBytes) {
  HexGraphic graphic;
  // With no row width there are no bytes, and the result counts as complete only when no bytes
  // were wanted.
  if (rowBytes == 0) {
    graphic.complete = total == 0;
    return graphic;
  }
  // Digits, two a byte; a row is 2 × rowBytes digits.
  std::vector<std::uint8_t> digits;
  const std::size_t totalDigits = total * 2;
  const std::size_t rowDigits = rowBytes * 2;
  const auto put = [&](int digit, std::size_t count) {
    // Clamps each write to `totalDigits`, so data past the graphic's end is dropped without
    // marking the graphic incomplete.
    count = std::min(count, totalDigits - digits.size());
    digits.insert(digits.end(), count, static_cast<std::uint8_t>(digit));
  };
  // Counts add up until a digit uses them: "hI5" gives 2 × 20 + 3 = 43 fives. A ',', '!' or ':'
  // drops a pending count, while spaces and unknown characters keep it.
  std::size_t repeat = 0;
  for (std::size_t at = 0; at < data.size() && digits.size() < totalDigits; ++at) {
    const char c = data[at];
    const std::size_t inRow = digits.size() % rowDigits;
    if (c >= 'G' && c <= 'Y') {
      repeat += static_cast<std::size_t>(c - 'G' + 1);
    } else if (c >= 'g' && c <= 'z') {
      repeat += static_cast<std::size_t>(c - 'g' + 1) * 20;
    } else if (c == ',' || c == '!') {
      // '!' writes the digit 15, which sets every bit of the rest of the row.
      put(c == ',' ? 0 : 15, rowDigits - inRow);
      repeat = 0;
    } else if (c == ':') {
      // The last rowDigits digits are copied only at a row's start after a whole row. On the first
      // row, or in mid-row, the row is finished with zeros instead.
      if (digits.size() >= rowDigits && inRow == 0) {
        const std::vector<std::uint8_t> before(digits.end() - static_cast<std::ptrdiff_t>(rowDigits), digits.end());
        for (std::uint8_t digit : before) put(digit, 1);
      } else {
        put(0, rowDigits - (inRow == 0 ? 0 : inRow));
      }
      repeat = 0;
    } else if (HexDigit(c) >= 0) {
      put(HexDigit(c), std::max<std::size_t>(repeat, 1));
      repeat = 0;
    } else if (c != ' ' && c != '\r' && c != '\n' && c != '\t') {
      graphic.complete = false;
    }
  }
  // Missing digits become 0. Digits pair high first, so 'A' then '5' make 0xA5.
  if (digits.size() < totalDigits) graphic.complete = false;
  digits.resize(totalDigits, 0);
  graphic.bytes.resize(total);
  for (std::size_t i = 0; i < total; ++i) {
    graphic.bytes[i] = static_cast<std::uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
  }
  return graphic;
}

std::optional<LabelImage> GraphicPicture(const std::vector<std::uint8_t>& bytes, std::size_t rowBytes) {
  if (rowBytes == 0 || rowBytes * 8 > static_cast<std::size_t>(kMaxLabelWidthDots)) return std::nullopt;
  // A trailing partial row is dropped: 10 bytes at 4 a row give 2 rows.
  const std::size_t rows = bytes.size() / rowBytes;
  if (rows > static_cast<std::size_t>(kMaxLabelHeightDots)) return std::nullopt;
  std::optional<LabelImage> picture = LabelImage::Blank(static_cast<int>(rowBytes * 8), static_cast<int>(rows));
  if (!picture) return std::nullopt;
  for (std::size_t y = 0; y < rows; ++y) {
    for (std::size_t x = 0; x < rowBytes * 8; ++x) {
      // Dot x reads byte x / 8 under the mask 0x80 >> x % 8, so x = 9 tests bit 0x40 of the row's
      // second byte.
      if ((bytes[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0)
        picture->set(static_cast<int>(x), static_cast<int>(y));
    }
  }
  return picture;
}

}  // namespace vorn::render
