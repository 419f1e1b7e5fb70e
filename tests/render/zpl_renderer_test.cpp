/*
 * Checks the ZPL renderer end to end. Each test passes a job string to RenderZpl, with settings
 * from the RenderTest fixture, and inspects the labels that come back: their copy count, their dot
 * image and the notes. Single dots are checked with label.black and rectangles with AnyBlack, so
 * expected geometry is written in dot coordinates. DecodeHexGraphic is also checked on its own. A
 * table of faulty jobs shows that each problem is noted with the job line it came from, while the
 * labels that can still be drawn come out.
 */
#include "render/zpl_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "render/label_image.h"
#include "render/zpl_graphic.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

using render::RenderResult;

class ZplRender : public RenderTest {};

// A label typed from the ZPL manual: ^GB draws its border inside the box
// from the field origin, a box with no height is a line as thick as its
// border, ^GF's set bits are black, ^A0 text is as high as stated.
TEST_F(ZplRender, ManualLabelDrawsAsTheCommandsSay) {
  const std::string job =
      "^XA\r\n"
      "^PW400\r\n"
      "^LL300\r\n"
      "^FO50,50^GB100,100,3^FS\r\n"
      "^FO200,50^GB150,0,4^FS\r\n"
      "^FO50,200^A0N,30,30^FDHello^FS\r\n"
      "^FO250,120^GFA,8,8,2,FFFF8001C003FFFF^FS\r\n"
      "^PQ2\r\n"
      "^XZ\r\n";
  const RenderResult result = render::RenderZpl(job, Settings(203));
  EXPECT_TRUE(result.notes.empty()) << render::NotesText(result.notes);
  ASSERT_EQ(result.labels.size(), 1u);
  // ^PQ2 gives one label whose copy count is 2, not two labels.
  EXPECT_EQ(result.labels[0].copies, 2);
  const render::LabelImage& label = result.labels[0].image;
  ASSERT_EQ(label.width(), 400);
  ASSERT_EQ(label.height(), 300);
  // The box spans x and y 50..149 (origin 50 plus width 100, less one), and its 3-dot border fills
  // 50..52 and 147..149 on every side.
  for (const auto& [x, y] : {std::pair{50, 50}, {52, 52}, {149, 149}, {147, 147}, {100, 50}, {50, 100}}) {
    EXPECT_TRUE(label.black(x, y)) << x << "," << y;
  }
  // Each point lies one dot outside the box or one dot inside its 3-dot border, so the border is
  // neither thicker nor offset.
  for (const auto& [x, y] : {std::pair{49, 49}, {53, 53}, {146, 146}, {150, 150}, {100, 53}, {53, 100}}) {
    EXPECT_FALSE(label.black(x, y)) << x << "," << y;
  }
  // ^GB150,0,4 has no height, so it becomes a 4-dot thick line: rows 50..53, columns 200..349.
  EXPECT_TRUE(label.black(200, 50));
  EXPECT_TRUE(label.black(349, 53));
  EXPECT_FALSE(label.black(200, 54));
  EXPECT_FALSE(label.black(350, 50));
  // The 30-dot ^A0 text must fall inside the 30 rows below its origin. Rows 230..259 and rows
  // 160..199 above the origin stay white.
  EXPECT_TRUE(AnyBlack(label, 50, 200, 150, 30));
  EXPECT_FALSE(AnyBlack(label, 40, 230, 200, 30));
  EXPECT_FALSE(AnyBlack(label, 40, 160, 200, 40));
  // ^GFA,8,8,2 gives 2 bytes per row, which is 16 dots across, and 8 bytes make 4 rows at y
  // 120..123. Row 124 must stay white.
  for (int x = 0; x < 16; ++x) {
    EXPECT_TRUE(label.black(250 + x, 120)) << x;
    EXPECT_EQ(label.black(250 + x, 121), x == 0 || x == 15) << x;
    EXPECT_EQ(label.black(250 + x, 122), x < 2 || x >= 14) << x;
    EXPECT_TRUE(label.black(250 + x, 123)) << x;
    EXPECT_FALSE(label.black(250 + x, 124)) << x;
  }
}

// For every rotation, nothing is drawn above or to the left of ^FO, so the turned field keeps its
// top-left at the origin.
TEST_F(ZplRender, FieldOriginIsTheTopLeftOfTheTurnedField) {
  for (const char orientation : {'N', 'R', 'I', 'B'}) {
    const RenderResult result =
        render::RenderZpl(std::string("^XA^PW300^LL300^FO100,100^A0") + orientation + ",40,40^FDHH^FS^XZ", Settings());
    ASSERT_EQ(result.labels.size(), 1u);
    const render::LabelImage& label = result.labels[0].image;
    EXPECT_TRUE(AnyBlack(label, 100, 100, 50, 50)) << orientation;
    EXPECT_FALSE(AnyBlack(label, 0, 0, 300, 100)) << orientation;
    EXPECT_FALSE(AnyBlack(label, 0, 0, 100, 300)) << orientation;
  }
}

// ^FT gives the baseline, so 40-dot glyphs fill rows 60..99 and nothing reaches row 100 or below.
TEST_F(ZplRender, BaselineOriginPutsTheTextAboveIt) {
  const RenderResult result = render::RenderZpl("^XA^PW300^LL300^FT20,100^A0N,40,40^FDHH^FS^XZ", Settings());
  ASSERT_EQ(result.labels.size(), 1u);
  EXPECT_TRUE(AnyBlack(result.labels[0].image, 20, 60, 100, 40));
  EXPECT_FALSE(AnyBlack(result.labels[0].image, 0, 100, 300, 200));
}

// ~DG stores a graphic before ^XA: 4 bytes at 2 per row, so 16 by 2 dots. ^XG with magnification
// 2,2 doubles it to 32 by 4 dots at x 10..41, y 10..13. The checks show the top two rows fully
// black and the lower two black only in the outer two columns on each side. ^XGE reads a graphic
// from the stored files passed in through Settings.
TEST_F(ZplRender, DownloadedAndStoredGraphicsPrintByName) {
  const std::vector<std::uint8_t> record = {1, 0, 1, 0, 0xFF, 0x81, 0, 0, 0, 0, 0, 0};
  const render::StoredFiles stored = {{"STORED.GRF", record}};
  const RenderResult result = render::RenderZpl(
      "~DGR:LOGO.GRF,4,2,FFFF8001\r\n^XA^PW100^LL100^FO10,10^XGR:LOGO.GRF,2,2^FS^FO60,60^XGE:STORED.GRF^FS^XZ",
      Settings(203, &stored));
  EXPECT_TRUE(result.notes.empty()) << render::NotesText(result.notes);
  ASSERT_EQ(result.labels.size(), 1u);
  const render::LabelImage& label = result.labels[0].image;
  EXPECT_TRUE(label.black(10, 10));
  EXPECT_TRUE(label.black(41, 11));
  EXPECT_TRUE(label.black(11, 13));
  EXPECT_TRUE(label.black(40, 12));
  EXPECT_FALSE(label.black(12, 12));
  EXPECT_FALSE(label.black(42, 10));
  EXPECT_TRUE(label.black(60, 60));
  EXPECT_TRUE(label.black(67, 61));
  EXPECT_FALSE(label.black(61, 61));
  // 32*2 counts the two full rows of the doubled graphic, 4*2 counts its two-dot edges on both
  // lower rows, and 10 is what the stored graphic adds.
  EXPECT_EQ(label.blackCount(), 32u * 2 + 4 * 2 + 10);
}

// DecodeHexGraphic takes the hex text, the total byte count and the bytes per row. It returns the
// bytes and whether the text filled them. The cases show that letter counts repeat the next digit,
// ',' zero-fills the rest of a row, ':' repeats the row before, '!' fills the row with ones, and
// line breaks are skipped. Surplus data is dropped. A character that is neither hex nor a count
// stops decoding, leaves the rest zero and sets complete false, as does data that runs out early.
TEST(DecodeHexGraphic, ReadsZplCompression) {
  struct Case {
    std::string data;
    std::size_t total, rowBytes;
    std::vector<std::uint8_t> bytes;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"FFFF8001", 4, 2, {0xFF, 0xFF, 0x80, 0x01}, true},
      {"JF,", 4, 2, {0xFF, 0xFF, 0, 0}, true},
      {"JF:", 4, 2, {0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"F0!", 4, 2, {0xF0, 0xFF, 0, 0}, false},
      {"gF", 10, 10, std::vector<std::uint8_t>(10, 0xFF), true},
      {"hG0", 20, 20, std::vector<std::uint8_t>(20, 0), true},
      {"FF\r\nFF", 2, 1, {0xFF, 0xFF}, true},
      {"FFZZ", 2, 1, {0xFF, 0}, false},
      {"FFFFFF", 2, 1, {0xFF, 0xFF}, true},
  };
  for (const Case& c : cases) {
    const render::HexGraphic graphic = render::DecodeHexGraphic(c.data, c.total, c.rowBytes);
    EXPECT_EQ(graphic.bytes, c.bytes) << c.data;
    EXPECT_EQ(graphic.complete, c.complete) << c.data;
  }
}

TEST_F(ZplRender, BadInputIsNotedWithItsLine) {
  struct Case {
    std::string job;
    std::string note;
    int line;
    std::size_t labels;
  };
  const std::string start = "^XA^PW200^LL100";
  const std::vector<Case> cases = {
      {start + "^ZZ1^XZ", "unknown command ^ZZ", 1, 1},
      {"^XA\r\n^PW200\r\n^LL100\r\n^FO150,10^GB100,10,2^FS\r\n^XZ", "^GB: partly outside the label, clipped", 4, 1},
      {"^XA^PW99999^LL100^FO0,0^GB10,10,1^FS^XZ", "larger than a label may be", 1, 0},
      {"^XA\r\n^PW200^LL100\r\n^FO1x,10^GB10,10,1^FS^XZ", "^FO: bad value \"1x\"", 3, 1},
      {start + "^FO0,0^GFA,100,100,10,FFFF^FS^XZ", "^GF: the data ends early", 1, 1},
      {start + "^FO0,0^GFA,100,100,10", "^GF: fewer than 5 values", 1, 1},
      {start + "^FO0,0^GFA,100,999999,1,FF^FS^XZ", "^GF: larger than a label may be", 1, 1},
      {start + "^FO0,0^GFB,10,10,2,\xFF\xFF", "^GF: the data ends early", 1, 1},
      {start + "^FO0,0^A0N,30,30^FDabc", "the job ends without ^XZ", 1, 1},
      {start + "^FO0,0^XGR:NOPE.GRF^FS^XZ", "no stored graphic \"R:NOPE.GRF\"", 1, 1},
      {start + "^FB100,2,0,J^FO0,0^A0N,20,20^FDab^FS^XZ", "^FB: justified lines are drawn flush left", 1, 1},
      {"\x1B\x01setval \"viet_mode\" \"2\"\r\n" + start + "^XZ", "text outside a command", 1, 1},
      {start + "^FO0,0^A0N,99999,20^FDab^FS^XZ", "^A: bad value \"99999\"", 1, 1},
      {"^XA^LL100^XZ", "no ^PW: the label is taken as 812 dots wide", 1, 1},
      {start + "^FO0,0^A0N,20,20^FD\xFF\xFF^FS^XZ", "neither UTF-8 nor code page 936", 1, 1},
      {start + "^FO0,0^AQN,20,20^FDab^FS^XZ", "font Q is not built in", 1, 1},
      {"^XZ", "^XZ without ^XA", 1, 0},
      {"^", "", 0, 0},
      {"^X", "", 0, 0},
      {start + "^FO0,0^ADN,36,20^FDab^FS^PQ3^XZ", "", 0, 1},
  };
  for (const Case& c : cases) {
    const RenderResult result = render::RenderZpl(c.job, Settings());
    EXPECT_EQ(result.labels.size(), c.labels) << c.job;
    const std::string text = render::NotesText(result.notes);
    if (c.note.empty()) {
      EXPECT_TRUE(result.notes.empty()) << c.job << "\n" << text;
      continue;
    }
    // Every note is prefixed "line N: ", so the prefix and the message are searched for
    // separately.
    EXPECT_NE(text.find("line " + std::to_string(c.line) + ": "), std::string::npos) << c.job << "\n" << text;
    EXPECT_NE(text.find(c.note), std::string::npos) << c.job << "\n" << text;
  }
}

}  // namespace
}  // namespace vorn::test
