/*
 * Runs image::ConvertToMonoBitmap from a source file on disk to a one-bit bitmap. It reads the
 * result back with ReadMonoBitmap and compares it as '#'/'.' rows through MonoRows. Each test
 * writes its source into a fresh TempDir and converts to CBT.bmp there. Parameterised suites cover
 * every decodable kind and extension spelling, scaling, and each failure code with its message
 * key. Separate tests cover dithering against the default colouring, an unwritable target,
 * CheckImageWidth and the half-to-even rounding of ScaledSide.
 */
#include "image/image_conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "image/mono_bmp.h"
#include "image/mono_rows.h"
#include "support/image_writers.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

using image::ConversionCode;
using image::ConversionResult;

// The colours every lossless kind carries, with the dots they must give:
// black; white; red (luminance 76) black; yellow (226) white; then grey 127
// black; grey 128 white; black at alpha 128 on white paper is 127, black; at
// alpha 127 it is 128, white.
const std::vector<std::uint8_t> kRgbaSamples = {
    0,   0,   0,   255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255,  //
    127, 127, 127, 255, 128, 128, 128, 255, 0,   0, 0, 128, 0,   0,   0, 127,
};
// At scale 1 a dot prints black when its value after alpha is below 128: 76 and 127 print black,
// 226 and 128 print white. Black at alpha 128 over white is 255 × 127 / 255 = 127, and at alpha
// 127 it is 128.
const std::vector<std::string> kRgbaDots = {"#.#.", "#.#."};
// The same colours without their alpha: the two half-transparent blacks are black.
const std::vector<std::string> kOpaqueDots = {"#.#.", "#.##"};

// Drops every fourth byte, the alpha, so the BMP cases get the same colours fully opaque. The
// input length must be a multiple of 4.
std::vector<std::uint8_t> RgbOf(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  return rgb;
}

// BGR0 palette entries: black, white, red, yellow, grey 127, grey 128.
const std::vector<std::uint8_t> kBmpPalette = {0, 0,   0,   0, 255, 255, 255, 0, 0,   0,   255, 0,
                                               0, 255, 255, 0, 127, 127, 127, 0, 128, 128, 128, 0};
// The same colours for a GIF, whose tables hold a power of two entries.
const std::vector<GifColour> kGifPalette = {{0, 0, 0},       {255, 255, 255}, {255, 0, 0}, {255, 255, 0},
                                            {127, 127, 127}, {128, 128, 128}, {0, 0, 0},   {255, 255, 255}};

// One kind to convert: the file name whose extension picks the decoder, a factory for its bytes,
// and the rows expected at scale 1. Mixed-case names such as a.PNG and a.JPEG are expected to
// convert as well.
struct KindCase {
  const char* name;
  const char* fileName;
  std::function<ImageBytes()> file;
  std::vector<std::string> dots;  // at scale 1
};

const std::vector<KindCase>& KindCases() {
  static const std::vector<KindCase> cases = {
      {"PngRgba", "a.png", [] { return PngFile(4, 2, 4, kRgbaSamples); }, kRgbaDots},
      {"PngGrey",
       "a.PNG",
       [] {
         // One grey channel, 4 × 2. Row 0 is 0, 255, 127, 128 and row 1 is the reverse, so 127
         // printing black and 128 printing white is checked both ways.
         return PngFile(4, 2, 1, {0, 255, 127, 128, 128, 127, 255, 0});
       },
       {"#.#.", ".#.#"}},
      // Palette entries: black, black fully transparent, white, red.
      {"PngPaletteTransparent",
       "a.png",
       [] {
         // Palette entries are RGBA. Index 1 is black with alpha 0 and prints white on the paper;
         // red, with luminance 76, prints black.
         return PngPaletteFile(4, 1, {0, 1, 2, 3}, {0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255});
       },
       {"#..#"}},
      {"PngGreyAlpha",
       "a.png",
       [] {
         // Grey-alpha pairs: black at alpha 128 flattens to 127 and prints, while at alpha 127 it
         // flattens to 128 and does not.
         return PngFile(2, 1, 2, {0, 128, 0, 127});
       },
       {"#."}},
      {"PngInterlaced",
       "a.png",
       [] {
         // Samples are given row by row and the expected rows match them one for one, so the
         // decoder must reassemble the interlaced passes into that order.
         return PngFile(3, 3, 1, {0, 255, 0, 255, 0, 255, 0, 0, 255}, true);
       },
       {"#.#", ".#.", "##."}},
      {"Gif",
       "a.gif",
       // The frame sits one column in on a 5 × 3 screen; the transparent
       // index 5 and the screen the frame leaves uncovered are white.
       [] {
         // Row 0 is black, white, red, yellow and row 1 is grey 127, transparent, black, white.
         // Each row is shifted one column right by the frame's left offset.
         return GifFile(5, 3, 1, 0, 4, 2, {0, 1, 2, 3, 4, 5, 6, 1}, kGifPalette, 5);
       },
       {".#.#.", ".#.#.", "....."}},
      {"GifInterlaced",
       "a.GIF",
       [] {
         // Indices are listed top to bottom (0 black, 1 white) and the expected rows follow them
         // directly, so the interlaced row order must be undone.
         return GifFile(1, 10, 0, 0, 1, 10, {0, 1, 1, 0, 0, 0, 1, 0, 1, 1}, kGifPalette, -1, true);
       },
       {"#", ".", ".", "#", "#", "#", ".", "#", ".", "."}},
      {"Bmp24BottomUp", "a.bmp", [] { return BmpFile(4, 2, 24, RgbOf(kRgbaSamples)); }, kOpaqueDots},
      {"Bmp24TopDown", "a.bmp", [] { return BmpFile(4, 2, 24, RgbOf(kRgbaSamples), {}, true); }, kOpaqueDots},
      {"Bmp32", "a.Bmp", [] { return BmpFile(4, 2, 32, RgbOf(kRgbaSamples)); }, kOpaqueDots},
      {"Bmp8",
       "a.bmp",
       [] {
         // Three 8-bit pixels make 3-byte rows, which BMP pads to 4. Indices 0–5 pick black,
         // white, red, yellow, grey 127 and grey 128.
         return BmpFile(3, 2, 8, {0, 1, 2, 3, 4, 5}, kBmpPalette);
       },
       {"#.#", ".#."}},
      {"Bmp4TopDown",
       "a.bmp",
       [] {
         // At 4 bits two indices share a byte, so each 3-pixel row ends in a half-used byte. The
         // final true stores the rows top-down.
         return BmpFile(3, 2, 4, {0, 1, 2, 3, 4, 5}, kBmpPalette, true);
       },
       {"#.#", ".#."}},
      {"Bmp1",
       "a.bmp",
       [] {
         // Nine 1-bit pixels take two bytes per row, so the ninth dot sits alone in the second
         // byte. The palette is black then white.
         return BmpFile(9, 2, 1, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0},
                        {0, 0, 0, 0, 255, 255, 255, 0});
       },
       {"#.#.#.#.#", "........#"}},
      // Lossy, so the blocks are whole 8 × 8 cells of black and white.
      {"Jpeg", "a.jpg",
       [] {
         std::vector<std::uint8_t> grey(16 * 8, 255);
         for (std::size_t y = 0; y < 8; ++y) {
           // Blacks the first 8 samples of each row, so the black half and the white half each
           // fill exactly one 8 × 8 block.
           std::fill_n(grey.begin() + static_cast<std::ptrdiff_t>(y * 16), 8, 0);
         }
         return JpegFile(16, 8, grey);
       },
       std::vector<std::string>(8, "########........")},
      {"JpegLongExtension", "a.JPEG", [] { return JpegFile(8, 8, std::vector<std::uint8_t>(64, 0)); },
       std::vector<std::string>(8, "########")},
  };
  return cases;
}

class ConvertEachKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(ConvertEachKind, GivesTheSourcesDotsExactly) {
  const KindCase& c = GetParam();
  TempDir dir;
  const ImageBytes file = c.file();
  WriteFile(dir / c.fileName, std::string(file.begin(), file.end()));
  const std::string target = (dir / "CBT.bmp").string();
  // Scale 1.0 keeps the source's size, so each dot corresponds to one source pixel.
  const ConversionResult result = image::ConvertToMonoBitmap((dir / c.fileName).string(), target, 1.0);
  ASSERT_TRUE(result.ok()) << result.messageKey << " " << result.detail;
  const std::optional<Bytes> written = ReadFileBytes(target);
  ASSERT_TRUE(written);
  // Parsing the written file checks what actually reached disk.
  const image::MonoBitmapRead read = image::ReadMonoBitmap(*written);
  ASSERT_TRUE(read.ok()) << read.failure.reason;
  EXPECT_EQ(MonoRows(read.bitmap), c.dots);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConvertEachKind, ::testing::ValuesIn(KindCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ScaleCase {
  const char* name;
  std::vector<std::string> source;
  double scale;
  std::vector<std::string> dots;
};

// A source drawn as rows of '#' (black) and '.' (white), written as a PNG.
ImageBytes PngOfRows(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> grey;
  for (const std::string& row : rows) {
    for (char dot : row) {
      grey.push_back(dot == '#' ? 0 : 255);
    }
  }
  return PngFile(static_cast<std::uint32_t>(rows[0].size()), static_cast<std::uint32_t>(rows.size()), 1, grey);
}

class ConvertScaled : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ConvertScaled, StretchesTheWholeSourceOntoTheRoundedSize) {
  const ScaleCase& c = GetParam();
  TempDir dir;
  const ImageBytes file = PngOfRows(c.source);
  WriteFile(dir / "a.png", std::string(file.begin(), file.end()));
  const std::string target = (dir / "CBT.bmp").string();
  ASSERT_TRUE(image::ConvertToMonoBitmap((dir / "a.png").string(), target, c.scale).ok());
  const image::MonoBitmapRead read = image::ReadMonoBitmap(*ReadFileBytes(target));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(MonoRows(read.bitmap), c.dots);
}

// Expected sizes are the source sides times the scale, rounded half to even, the same rule
// ScaledSide is tested for below.
INSTANTIATE_TEST_SUITE_P(
    Scales, ConvertScaled,
    ::testing::Values(
        // Twice: every source pixel becomes a 2 × 2 block.
        ScaleCase{"Double", {"#.", ".#"}, 2.0, {"##..", "##..", "..##", "..##"}},
        // 5 × 1.5 = 7.5 rounds to 8 and 3 × 1.5 = 4.5 to 4: halves go to the even side.
        ScaleCase{"HalvesToEven", {"#....", ".....", "....#"}, 1.5, {"##......", "........", "........", "......##"}},
        // 2 × 1.5 = 3: the middle dot is half black, half white, and a dot at
        // least half covered by ink prints.
        ScaleCase{"HalfCoveredPrints", {"#."}, 1.5, {"##.", "##."}},
        // Shrinking averages: a 2 × 2 cell of one black dot is a quarter grey, white.
        ScaleCase{"HalfSizeAverages", {"#.##", "..##"}, 0.5, {".#"}},
        ScaleCase{"Unscaled", {"#.#", "..."}, 1.0, {"#.#", "..."}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ConvertToMonoBitmap, DitheringKeepsTheAverageDarknessOfGrey) {
  TempDir dir;
  // 64 × 64 of grey 64: a quarter of white, so three dots in four are black.
  WriteFile(dir / "grey.png", [] {
    const ImageBytes file = PngFile(64, 64, 1, std::vector<std::uint8_t>(64 * 64, 64));
    return std::string(file.begin(), file.end());
  }());
  const std::string target = (dir / "CBT.bmp").string();
  // Colouring::Dither is expected to spread the grey over black and white dots rather than cut
  // every dot at one level.
  ASSERT_TRUE(image::ConvertToMonoBitmap((dir / "grey.png").string(), target, 1.0, image::Colouring::Dither).ok());
  const image::MonoBitmapRead dithered = image::ReadMonoBitmap(*ReadFileBytes(target));
  ASSERT_TRUE(dithered.ok());
  std::size_t black = 0;
  // Each dot is 1 for black, so the sum counts the black dots.
  for (std::uint8_t dot : dithered.bitmap.dots) {
    black += dot;
  }
  // 64 / 255 ≈ 0.25 white leaves about 0.75 black. The 0.02 tolerance allows for the dither
  // pattern over 4096 dots.
  EXPECT_NEAR(static_cast<double>(black) / (64 * 64), 0.75, 0.02);

  // The default colouring overwrites the same target. Grey 64 is below 128, so every dot must be
  // black.
  ASSERT_TRUE(image::ConvertToMonoBitmap((dir / "grey.png").string(), target, 1.0).ok());
  const image::MonoBitmapRead thresholded = image::ReadMonoBitmap(*ReadFileBytes(target));
  EXPECT_EQ(thresholded.bitmap.dots, std::vector<std::uint8_t>(64 * 64, 1));
}

// One refused conversion. A null `content` leaves the source unwritten, so the case tests a
// missing file.
struct FailureCase {
  const char* name;
  const char* fileName;  // written when `content` is set
  std::function<ImageBytes()> content;
  double scale;
  ConversionCode code;
  const char* key;
};

class ConvertFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConvertFailure, GivesTheKeyAndWritesNoBitmap) {
  const FailureCase& c = GetParam();
  TempDir dir;
  if (c.content) {
    const ImageBytes file = c.content();
    WriteFile(dir / c.fileName, std::string(file.begin(), file.end()));
  }
  // The path is built either way, so missing-file cases still pass a name with its extension.
  const std::string source = (dir / c.fileName).string();
  const ConversionResult result = image::ConvertToMonoBitmap(source, (dir / "CBT.bmp").string(), c.scale);
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(result.messageKey, c.key);
  // A refused conversion must leave no target file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "CBT.bmp"));
  // rfind(source, 0) == 0 checks that the detail starts with the source path; other codes must
  // carry an empty detail.
  if (c.code == ConversionCode::NotConvertible) {
    EXPECT_EQ(result.detail.rfind(source, 0), 0u) << result.detail;
  } else {
    EXPECT_EQ(result.detail, "");
  }
}

// Five bytes of text that no decoder accepts. The cases pair it with different file names.
ImageBytes TextFile() { return {'h', 'e', 'l', 'l', 'o'}; }

INSTANTIATE_TEST_SUITE_P(
    Failures, ConvertFailure,
    ::testing::Values(
        FailureCase{"MissingPng", "logo.png", nullptr, 1.0, ConversionCode::FileNotExist, "_Err_FileNotExist"},
        // A missing file is reported as missing whatever its name.
        FailureCase{"MissingTiff", "logo.tif", nullptr, 1.0, ConversionCode::FileNotExist, "_Err_FileNotExist"},
        FailureCase{"Tiff", "logo.tif", TextFile, 1.0, ConversionCode::UnknownKind, "_E_IC"},
        FailureCase{"NoExtension", "logo", TextFile, 1.0, ConversionCode::UnknownKind, "_E_IC"},
        FailureCase{"UnknownExtension", "logo.jpgx", TextFile, 1.0, ConversionCode::UnknownKind, "_E_IC"},
        FailureCase{"TextAsPng", "logo.png", TextFile, 1.0, ConversionCode::NotConvertible, "_Err_ImageToBitmap"},
        FailureCase{"PngAsGif", "logo.gif", [] { return PngFile(1, 1, 1, {0}); }, 1.0, ConversionCode::NotConvertible,
                    "_Err_ImageToBitmap"},
        // 1 × 0.4 rounds to 0: nothing to draw.
        FailureCase{"ScaledToNothing", "logo.png", [] { return PngFile(1, 1, 1, {0}); }, 0.4,
                    ConversionCode::NotConvertible, "_Err_ImageToBitmap"},
        FailureCase{"ScaledPastTheLimit", "logo.png", [] { return PngFile(10, 10, 1, std::vector<std::uint8_t>(100)); },
                    1000.0, ConversionCode::NotConvertible, "_Err_ImageToBitmap"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ConvertToMonoBitmap, AnUnwritableTargetIsAFailureNamingIt) {
  TempDir dir;
  const ImageBytes file = PngFile(1, 1, 1, {0});
  WriteFile(dir / "a.png", std::string(file.begin(), file.end()));
  // The target's parent directory does not exist, so the write fails even though the source
  // decodes.
  const std::string target = (dir / "missing" / "CBT.bmp").string();
  const ConversionResult result = image::ConvertToMonoBitmap((dir / "a.png").string(), target, 1.0);
  EXPECT_EQ(result.messageKey, "_Err_ImageToBitmap");
  EXPECT_EQ(result.detail.rfind(target, 0), 0u) << result.detail;
}

struct WidthCase {
  const char* name;
  std::uint32_t width;  // 0: no file
  std::uint32_t maxWidth;
  ConversionCode code;
  const char* key;
};

class CheckWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CheckWidth, AcceptsUpToTheMaximum) {
  const WidthCase& c = GetParam();
  TempDir dir;
  if (c.width != 0) {
    // A width × 2 bitmap of zero dots (all white), written as a one-bit BMP by MonoBmpBytes.
    const ImageBytes file = image::MonoBmpBytes(image::MonoBitmap{c.width, 2, std::vector<std::uint8_t>(c.width * 2)});
    WriteFile(dir / "CBT.bmp", std::string(file.begin(), file.end()));
  }
  const ConversionResult result = image::CheckImageWidth((dir / "CBT.bmp").string(), c.maxWidth);
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(result.messageKey, c.key);
}

// A width equal to the maximum passes, and one dot more gives TooWide with key _E_ITW.
INSTANTIATE_TEST_SUITE_P(Widths, CheckWidth,
                         ::testing::Values(WidthCase{"AtTheMaximum", 864, 864, ConversionCode::Ok, ""},
                                           WidthCase{"OneTooWide", 865, 864, ConversionCode::TooWide, "_E_ITW"},
                                           WidthCase{"WideFor300Dpi", 1248, 1248, ConversionCode::Ok, ""},
                                           WidthCase{"Missing", 0, 864, ConversionCode::FileNotExist,
                                                     "_Err_FileNotExist"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CheckImageWidth, AFileThatIsNoBitmapIsNotConvertible) {
  TempDir dir;
  // Present under the bitmap's name, so not FileNotExist, but not readable as a bitmap.
  WriteFile(dir / "CBT.bmp", "hello");
  const ConversionResult result = image::CheckImageWidth((dir / "CBT.bmp").string(), 864);
  EXPECT_EQ(result.messageKey, "_Err_ImageToBitmap");
}

TEST(ScaledSide, RoundsHalvesToEven) {
  // clang-format off
  const struct { std::uint32_t size; double scale; std::uint64_t side; } cases[] = {
      {5, 1.5, 8}, {3, 1.5, 4}, {1, 2.5, 2}, {3, 2.5, 8}, {7, 2.5, 18}, {100, 3.0, 300}, {1, 0.5, 0}, {3, 0.5, 2},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Worked cases: 1 × 2.5 = 2.5 → 2, 3 × 2.5 = 7.5 → 8, 7 × 2.5 = 17.5 → 18, 3 × 0.5 = 1.5 → 2
    // and 1 × 0.5 = 0.5 → 0, each half going to the even side.
    EXPECT_EQ(image::ScaledSide(c.size, c.scale), c.side) << c.size << " x " << c.scale;
  }
}

}  // namespace
}  // namespace vorn::test
