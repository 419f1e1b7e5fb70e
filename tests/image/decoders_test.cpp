/*
 * Feeds broken PNG, JPEG, GIF and BMP bytes to image::DecodeImage and checks that each is refused
 * with the expected DecodeError, a non-empty reason and no pixels. Most bad files start as small
 * valid files from the support writers. Cut then shortens them, Patched overwrites bytes at header
 * offsets, and JpegWithSize rewrites a JPEG's frame size in place. Each case holds a factory
 * rather than bytes, so every run builds a fresh file. A final test decodes a 2 × 2 one-bit bitmap
 * and checks the RGBA pixels it yields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "image/decoded_image.h"
#include "image/image_file.h"
#include "support/image_writers.h"

namespace vorn::test {
namespace {

using image::DecodeError;
using image::ImageKind;

// Keeps the first `keep` bytes. With `keep` below the file's length, the file ends early and the
// decoder runs out of data partway through a structure.
ImageBytes Cut(ImageBytes file, std::size_t keep) {
  file.resize(keep);
  return file;
}

// Overwrites bytes in place from offset `at` and leaves the length unchanged. The caller must keep
// `at` plus the list's size within the file.
ImageBytes Patched(ImageBytes file, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
  return file;
}

// Where a JPEG's frame header gives its height and width (after the marker,
// length and precision): the first SOF0 marker.
std::size_t JpegSizeAt(const ImageBytes& file) {
  // Scans byte pairs for FF C0. Adding 5 skips the two marker bytes, the two length bytes and the
  // precision byte, which lands on the big-endian height; the width follows it. With no such
  // marker the result is 0.
  for (std::size_t i = 0; i + 1 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      return i + 5;
    }
  }
  return 0;
}

ImageBytes JpegWithSize(std::uint16_t width, std::uint16_t height) {
  // Starts from a valid 8 × 8 all-black JPEG and rewrites only its declared size. JPEG stores
  // height before width, each as two big-endian bytes; for example, 60000 becomes EA 60.
  ImageBytes file = JpegFile(8, 8, std::vector<std::uint8_t>(64, 0));
  const std::size_t at = JpegSizeAt(file);
  return Patched(file, at,
                 {static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                  static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)});
}

// One channel of 16 × 16 = 256 samples, all grey 7.
ImageBytes SmallPng() { return PngFile(16, 16, 1, std::vector<std::uint8_t>(256, 7)); }
// A 16 × 16 screen fully covered by one 16 × 16 frame at (0, 0), every index 1, with a two-colour
// table. That table's 6 bytes are what put the frame descriptor at 13 + 6 + 1.
ImageBytes SmallGif() {
  return GifFile(16, 16, 0, 0, 16, 16, std::vector<std::uint8_t>(256, 1), {{0, 0, 0}, {9, 9, 9}});
}
// 24-bit, so the writer gets 16 × 16 × 3 bytes of pixel data.
ImageBytes SmallBmp() { return BmpFile(16, 16, 24, std::vector<std::uint8_t>(16 * 16 * 3, 9)); }
// Noise, so the coded data is long enough to cut into.
ImageBytes SmallJpeg() {
  std::vector<std::uint8_t> noise(256);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    // For example, 0, 37, 74, … 222, and then 37 × 7 = 259 wraps to 8 at i = 7.
    noise[i] = static_cast<std::uint8_t>(i * 37 % 251);
  }
  return JpegFile(16, 16, noise);
}

// One refusal case: which decoder to call, a factory that builds the bad file, and the error the
// decoder must give. `name` becomes the test's name.
struct BadCase {
  const char* name;
  ImageKind kind;
  std::function<ImageBytes()> file;
  DecodeError error;
};

class BadImage : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadImage, IsRefusedWithItsReason) {
  const BadCase& c = GetParam();
  // The factory is called here, so each test gets its own freshly built bytes.
  const image::DecodeResult result = image::DecodeImage(c.kind, c.file());
  EXPECT_EQ(result.error, c.error) << result.reason;
  EXPECT_FALSE(result.reason.empty());
  // A refused decode must carry no pixels, however far it got before failing.
  EXPECT_TRUE(result.image.pixels.empty());
}

// The PNG header chunk's width and height begin at byte 16; the GIF screen's at
// byte 6 and the frame's 4 bytes into its descriptor (at 13 + 6 + 1 for a
// 2-colour table); the BMP's at 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadImage,
    ::testing::Values(
        BadCase{"EmptyPng", ImageKind::Png, [] { return ImageBytes{}; }, DecodeError::Corrupt},
        BadCase{"TextAsPng", ImageKind::Png, [] { return ImageBytes(100, 'x'); }, DecodeError::Corrupt},
        BadCase{"TruncatedPng", ImageKind::Png, [] { return Cut(SmallPng(), SmallPng().size() - 20); },
                DecodeError::Truncated},
        BadCase{"PngHeaderOnly", ImageKind::Png, [] { return Cut(SmallPng(), 8); }, DecodeError::Truncated},
        BadCase{"DamagedPng", ImageKind::Png,
                [] {
                  // The signature (8 bytes) and the header chunk (4 + 4 + 13 + 4 = 25) end at byte
                  // 33, so these three bytes fall inside the next chunk. The length is untouched,
                  // so the result must be Corrupt rather than Truncated.
                  return Patched(SmallPng(), 40, {0xEE, 0xEE, 0xEE});
                },
                DecodeError::Corrupt},
        BadCase{"ZeroWidthPng", ImageKind::Png,
                [] {
                  // Zeroes the four big-endian width bytes and leaves the height at 16.
                  return Patched(SmallPng(), 16, {0, 0, 0, 0});
                },
                DecodeError::ZeroSized},
        BadCase{"HugePng", ImageKind::Png,
                [] {
                  // Width and height both become 0x00002710, big-endian.
                  return Patched(SmallPng(), 16, {0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10});
                },
                DecodeError::TooLarge},
        BadCase{"EmptyJpeg", ImageKind::Jpeg, [] { return ImageBytes{}; }, DecodeError::Corrupt},
        BadCase{"TextAsJpeg", ImageKind::Jpeg, [] { return ImageBytes(100, 'x'); }, DecodeError::Corrupt},
        BadCase{"JpegMarkersOnly", ImageKind::Jpeg,
                [] {
                  // Start-of-image and end-of-image markers with no frame between them, expected
                  // as Corrupt and not as a missing frame.
                  return ImageBytes{0xFF, 0xD8, 0xFF, 0xD9};
                },
                DecodeError::Corrupt},
        BadCase{"TruncatedJpeg", ImageKind::Jpeg, [] { return Cut(SmallJpeg(), SmallJpeg().size() - 30); },
                DecodeError::Truncated},
        BadCase{"ZeroHeightJpeg", ImageKind::Jpeg, [] { return JpegWithSize(8, 0); }, DecodeError::ZeroSized},
        BadCase{"HugeJpeg", ImageKind::Jpeg, [] { return JpegWithSize(60000, 60000); }, DecodeError::TooLarge},
        BadCase{"CmykJpeg", ImageKind::Jpeg, [] { return JpegFile(8, 8, std::vector<std::uint8_t>(256, 0), true); },
                DecodeError::Unsupported},
        BadCase{"EmptyGif", ImageKind::Gif, [] { return ImageBytes{}; }, DecodeError::Corrupt},
        BadCase{"TextAsGif", ImageKind::Gif, [] { return ImageBytes(100, 'x'); }, DecodeError::Corrupt},
        BadCase{"TruncatedGif", ImageKind::Gif, [] { return Cut(SmallGif(), SmallGif().size() - 10); },
                DecodeError::Truncated},
        BadCase{"GifWithoutFrames", ImageKind::Gif,
                [] { return ImageBytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}; },
                DecodeError::NoFrames},
        BadCase{"ZeroSizedGifFrame", ImageKind::Gif,
                [] {
                  // Zeroes the screen size at 6 and the frame size at 13 + 6 + 5. That offset is
                  // the descriptor start, 13 + 6 + 1, plus its 4 bytes of left and top, so neither
                  // screen nor frame has any area.
                  return Patched(Patched(SmallGif(), 6, {0, 0, 0, 0}), 13 + 6 + 5, {0, 0, 0, 0});
                },
                DecodeError::ZeroSized},
        BadCase{"HugeGifScreen", ImageKind::Gif,
                [] {
                  // GIF sizes are little-endian, so each screen side becomes 0xC350 while the
                  // frame stays 16 × 16.
                  return Patched(SmallGif(), 6, {0x50, 0xC3, 0x50, 0xC3});
                },
                DecodeError::TooLarge},
        BadCase{"HugeGifFrame", ImageKind::Gif,
                [] {
                  // Only the frame's width and height change; the screen stays 16 × 16.
                  return Patched(SmallGif(), 13 + 6 + 5, {0x50, 0xC3, 0x50, 0xC3});
                },
                DecodeError::TooLarge},
        BadCase{"EmptyBmp", ImageKind::Bmp, [] { return ImageBytes{}; }, DecodeError::Corrupt},
        BadCase{"TextAsBmp", ImageKind::Bmp, [] { return ImageBytes(100, 'x'); }, DecodeError::Corrupt},
        BadCase{"BmpHeaderCut", ImageKind::Bmp, [] { return Cut(SmallBmp(), 30); }, DecodeError::Truncated},
        BadCase{"TruncatedBmp", ImageKind::Bmp, [] { return Cut(SmallBmp(), SmallBmp().size() - 1); },
                DecodeError::Truncated},
        BadCase{"ZeroWidthBmp", ImageKind::Bmp, [] { return BmpFile(0, 4, 24, {}); }, DecodeError::ZeroSized},
        BadCase{"HugeBmp", ImageKind::Bmp,
                [] {
                  // BMP sizes are 32-bit little-endian, so width and height each become
                  // 0x00002710.
                  return Patched(SmallBmp(), 18, {0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0});
                },
                DecodeError::TooLarge},
        BadCase{"RunLengthBmp", ImageKind::Bmp,
                [] {
                  // A 4 × 4 8-bit bitmap with one palette entry. Byte 30 is the compression field
                  // (14 bytes of file header plus 16 into the info header), and 1 there names
                  // 8-bit run-length coding.
                  return Patched(BmpFile(4, 4, 8, std::vector<std::uint8_t>(16, 0), {0, 0, 0, 0}), 30, {1});
                },
                DecodeError::Unsupported},
        BadCase{"SixteenBitBmp", ImageKind::Bmp, [] { return Patched(SmallBmp(), 28, {16}); },
                DecodeError::Unsupported},
        BadCase{"NegativeWidthBmp", ImageKind::Bmp,
                [] {
                  // Read as the signed 32-bit BMP width, 0xFFFFFFF0 is −16, which must be refused
                  // as Corrupt.
                  return Patched(SmallBmp(), 18, {0xF0, 0xFF, 0xFF, 0xFF});
                },
                DecodeError::Corrupt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DecodeBmp, ABitmapLikeTheConvertersIsReadPixelForPixel) {
  // 1-bit, palette white then black (the reverse of the converter's), top-down.
  const image::DecodeResult result =
      image::DecodeImage(ImageKind::Bmp, BmpFile(2, 2, 1, {0, 1, 1, 1}, {255, 255, 255, 0, 0, 0, 0, 0}, true));
  // ASSERT stops the test here on failure, so the pixel comparison never runs on an empty image.
  ASSERT_TRUE(result.ok()) << result.reason;
  // Decoded pixels are RGBA, four bytes each with alpha 255. Index 0 maps through the palette to
  // white and index 1 to black, so the top row is white then black and the bottom row is all
  // black.
  EXPECT_EQ(result.image.pixels, (std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0, 0, 255,  //
                                                            0, 0, 0, 255, 0, 0, 0, 255}));
}

}  // namespace
}  // namespace vorn::test
