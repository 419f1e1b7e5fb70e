/*
 * Reads a BMP file held in memory in two passes. ReadBmpLayout looks only at the headers and
 * checks the palette and the row area against the file's length, then fills a BmpLayout. DecodeBmp
 * indexes rows and pixels from that layout straight into RGBA, so the pixel loop does no bounds
 * checks of its own. Multi-byte fields are little-endian and read one byte at a time.
 */
#include "image/bmp_decoder.h"

#include <bit>
#include <string>

namespace vorn::image {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlain = 0;      // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS

std::uint16_t Read16(std::span<const std::uint8_t> file, std::size_t at) {
  // Little-endian: the bytes 0x34 0x12 read as 0x1234.
  return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> file, std::size_t at) {
  return std::uint32_t{file[at]} | (std::uint32_t{file[at + 1]} << 8) | (std::uint32_t{file[at + 2]} << 16) |
         (std::uint32_t{file[at + 3]} << 24);
}

BmpLayoutResult LayoutFailure(DecodeError error, std::string reason) {
  return BmpLayoutResult{DecodeFailure(error, std::move(reason)), {}};
}

// A channel of a bit-field pixel scaled to 0..255; `fallback` for a zero mask.
std::uint8_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t fallback) {
  // A zero mask has no bits to scale by, and countr_zero would return 32, a shift as wide as the
  // type.
  if (mask == 0) {
    return fallback;
  }
  const int shift = std::countr_zero(mask);
  const std::uint64_t maximum = mask >> shift;
  const std::uint64_t value = (pixel & mask) >> shift;
  // The field is scaled to 0..255 with rounding. With mask 0xF800 the shift is 11 and the maximum
  // is 31, so a field of 31 gives 255 and a field of 16 gives (4080 + 15) / 31 = 132.
  return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

}  // namespace

BmpLayoutResult ReadBmpLayout(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
    return LayoutFailure(DecodeError::Corrupt, "not a BMP file");
  }
  // Four bytes past the file header must exist before the header's own size field can be read.
  if (file.size() < kFileHeaderSize + 4) {
    return LayoutFailure(DecodeError::Truncated, "the BMP file ends inside its header");
  }
  BmpLayout layout;
  const std::uint32_t headerSize = Read32(file, kFileHeaderSize);
  // Only the 12-byte core header or a header of 40 bytes or more is accepted, so sizes from 13 to
  // 39 are refused.
  if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) {
    return LayoutFailure(DecodeError::Corrupt, "the BMP header has an unknown size");
  }
  // Only the first 40 bytes of a longer header are read, so the file needs to be no longer than
  // that to pass this check.
  const std::size_t headerEnd = kFileHeaderSize + std::min<std::size_t>(headerSize, kInfoHeaderSize);
  if (file.size() < headerEnd) {
    return LayoutFailure(DecodeError::Truncated, "the BMP file ends inside its header");
  }
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t compression = kPlain;
  std::uint32_t coloursUsed = 0;
  if (headerSize == kCoreHeaderSize) {
    // The core header has 16-bit unsigned sizes, no compression field and 3-byte palette entries.
    width = Read16(file, 18);
    height = Read16(file, 20);
    layout.bitsPerPixel = Read16(file, 24);
    layout.paletteEntrySize = 3;
  } else {
    width = static_cast<std::int32_t>(Read32(file, 18));
    height = static_cast<std::int32_t>(Read32(file, 22));
    layout.bitsPerPixel = Read16(file, 28);
    compression = Read32(file, 30);
    coloursUsed = Read32(file, 46);
  }
  if (width < 0) {
    return LayoutFailure(DecodeError::Corrupt, "the BMP file gives a negative width");
  }
  // The height is made positive in 64 bits, so even the magnitude of INT32_MIN fits before the
  // size check.
  layout.topDown = height < 0;
  height = height < 0 ? -height : height;
  // The size is refused before anything is allocated for it.
  DecodeResult size = CheckImageSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  if (!size.ok()) {
    return BmpLayoutResult{std::move(size), {}};
  }
  layout.width = static_cast<std::uint32_t>(width);
  layout.height = static_cast<std::uint32_t>(height);

  const std::uint32_t bits = layout.bitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
    return LayoutFailure(DecodeError::Unsupported,
                         "BMP files of " + std::to_string(bits) + " bits per pixel are not supported");
  }
  // Bit fields are accepted only at 32 bits per pixel. Any other compression value is refused
  // below.
  if (compression == kBitFields && bits == 32) {
    // The masks follow a 40-byte header and are part of the longer ones.
    if (file.size() < kFileHeaderSize + kInfoHeaderSize + 12 + (headerSize > kInfoHeaderSize + 12 ? 4 : 0)) {
      return LayoutFailure(DecodeError::Truncated, "the BMP file ends inside its colour masks");
    }
    layout.masks[2] = Read32(file, kFileHeaderSize + kInfoHeaderSize);
    layout.masks[1] = Read32(file, kFileHeaderSize + kInfoHeaderSize + 4);
    layout.masks[0] = Read32(file, kFileHeaderSize + kInfoHeaderSize + 8);
    // The alpha mask is read only from a header longer than 52 bytes.
    if (headerSize > kInfoHeaderSize + 12) {
      layout.masks[3] = Read32(file, kFileHeaderSize + kInfoHeaderSize + 12);
    }
    // Because a bit-field file can never keep a zero colour mask, a zero masks[0] later means a
    // plain file.
    if (layout.masks[0] == 0 || layout.masks[1] == 0 || layout.masks[2] == 0) {
      return LayoutFailure(DecodeError::Corrupt, "the BMP file has an empty colour mask");
    }
  } else if (compression != kPlain) {
    return LayoutFailure(DecodeError::Unsupported, "compressed BMP files are not supported");
  }

  // The palette begins right after the full header, whatever its length, not after the 40 bytes
  // that were read.
  layout.paletteOffset = static_cast<std::uint32_t>(kFileHeaderSize) + headerSize;
  if (bits <= 8) {
    const std::uint32_t most = 1u << bits;
    // A count of 0, or one above 2^bits, means a full palette: 256 entries at 8 bits, and a count
    // of 20 at 4 bits becomes 16.
    layout.paletteCount = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
    // The sum is taken in 64 bits, so a huge count cannot wrap past the length check.
    if (file.size() <
        std::uint64_t{layout.paletteOffset} + std::uint64_t{layout.paletteCount} * layout.paletteEntrySize) {
      return LayoutFailure(DecodeError::Truncated, "the BMP file ends inside its palette");
    }
  }
  layout.pixelOffset = Read32(file, 10);
  // Rows are padded to 32 bits. Width 10 at 24 bits is 240 bits, (240 + 31) / 32 = 8 words, so 32
  // bytes.
  layout.rowBytes = (std::uint64_t{layout.width} * bits + 31) / 32 * 4;
  // The first test stops the unsigned subtraction from wrapping when the offset lies past the end
  // of the file.
  if (file.size() < layout.pixelOffset || file.size() - layout.pixelOffset < layout.rowBytes * layout.height) {
    return LayoutFailure(DecodeError::Truncated, "the BMP file ends before the image does");
  }
  return BmpLayoutResult{{}, layout};
}

DecodeResult DecodeBmp(std::span<const std::uint8_t> file) {
  BmpLayoutResult read = ReadBmpLayout(file);
  if (!read.ok()) {
    return std::move(read.failure);
  }
  const BmpLayout& layout = read.layout;
  DecodeResult result;
  DecodedImage& image = result.image;
  image.width = layout.width;
  image.height = layout.height;
  image.channels = 4;
  // CheckImageSize capped the pixel count, so this is at most 200 MB.
  image.pixels.resize(std::size_t{layout.width} * layout.height * 4);

  const std::uint32_t bits = layout.bitsPerPixel;
  const std::uint8_t* palette = file.data() + layout.paletteOffset;
  for (std::uint32_t y = 0; y < layout.height; ++y) {
    // A bottom-up file stores the bottom row first, so output row 0 comes from stored row height -
    // 1.
    const std::uint32_t stored = layout.topDown ? y : layout.height - 1 - y;
    const std::uint8_t* row = file.data() + layout.pixelOffset + stored * layout.rowBytes;
    std::uint8_t* out = image.pixels.data() + std::size_t{y} * layout.width * 4;
    for (std::uint32_t x = 0; x < layout.width; ++x, out += 4) {
      out[3] = 0xFF;
      if (bits <= 8) {
        const std::uint32_t bit = x * bits;
        // Packed pixels are read from the most significant bit first. At 4 bits, x = 3 is bit 12,
        // byte 1, shift 8 - 4 - 4 = 0, which is the low nibble.
        const std::uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= layout.paletteCount) {
          // An index past the palette is painted black, as most viewers do.
          out[0] = out[1] = out[2] = 0;
          continue;
        }
        // Palette entries are stored blue, green, red, hence the reversed copy.
        const std::uint8_t* entry = palette + index * layout.paletteEntrySize;
        out[0] = entry[2];
        out[1] = entry[1];
        out[2] = entry[0];
      } else if (bits == 24) {
        const std::uint8_t* pixel = row + x * 3;
        out[0] = pixel[2];
        out[1] = pixel[1];
        out[2] = pixel[0];
      } else if (layout.masks[0] == 0) {
        const std::uint8_t* pixel = row + x * 4;
        out[0] = pixel[2];
        out[1] = pixel[1];
        out[2] = pixel[0];
      } else {
        const std::uint32_t pixel = Read32(file, static_cast<std::size_t>(row - file.data()) + x * 4);
        out[0] = MaskedChannel(pixel, layout.masks[0], 0);
        out[1] = MaskedChannel(pixel, layout.masks[1], 0);
        out[2] = MaskedChannel(pixel, layout.masks[2], 0);
        // With no alpha mask, the fallback 0xFF keeps the pixel opaque.
        out[3] = MaskedChannel(pixel, layout.masks[3], 0xFF);
      }
    }
  }
  return result;
}

}  // namespace vorn::image
