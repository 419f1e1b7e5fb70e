/*
 * Tests the TSPL renderer by building job text, rendering it with the fixture's settings (203 dpi
 * unless given, code page 936, the installed fonts) and probing the LabelImage. Checks use single
 * dots with black() and rectangles with AnyBlack, and label.blackCount() shows that nothing was
 * drawn outside a region. Separate tests cover a full manual-style label, text rotation, SIZE
 * units against resolution, stored images, DIRECTION, and the notes each bad line produces along
 * with its line number.
 */
#include "render/tspl_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "render/label_image.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

using render::RenderResult;

// No state of its own; fonts and settings come from RenderTest.
class TsplRender : public RenderTest {};

// A label typed from the TSPL manual: the box's border lies inside its
// corners, the bar from its top left, the bitmap with a 0 bit for a black dot,
// the text in the built-in fonts' cells.
TEST_F(TsplRender, ManualLabelDrawsAsTheCommandsSay) {
  // 60 × 40 mm at 8 dots a millimetre gives a 480 × 320 dot label.
  std::string job =
      "SIZE 60 mm,40 mm\r\n"
      "GAP 3 mm,0 mm\r\n"
      "DIRECTION 0\r\n"
      "CLS\r\n"
      "BOX 10,10,200,120,4\r\n"
      "BAR 20,150,300,2\r\n"
      "TEXT 30,30,\"3\",0,1,1,\"ABC\"\r\n"
      "TEXT 30,200,\"2\",0,2,2,\"12\"\r\n"
      "BITMAP 250,20,2,3,0,";
  // The explicit length of 6 is needed because the data begins with a NUL byte, which would end a
  // plain C-string. It is 2 bytes wide × 3 rows of raw binary.
  job += std::string("\x00\xFF\xFF\x00\x0F\xF0", 6);
  job += "\r\nPRINT 1,2\r\n";
  const RenderResult result = render::RenderTspl(job, Settings(203));

  EXPECT_TRUE(result.notes.empty()) << render::NotesText(result.notes);
  ASSERT_EQ(result.labels.size(), 1u);
  // PRINT 1,2 yields one label whose copy count is 2.
  EXPECT_EQ(result.labels[0].copies, 2);
  const render::LabelImage& label = result.labels[0].image;
  ASSERT_EQ(label.width(), 480);  // 60 mm at 8 dots a millimetre
  ASSERT_EQ(label.height(), 320);

  // The box: corners (10,10) and (200,120), 4 dots of border inside them.
  for (const auto& [x, y] : {std::pair{10, 10}, {13, 13}, {200, 120}, {197, 117}, {100, 10}, {10, 60}}) {
    EXPECT_TRUE(label.black(x, y)) << x << "," << y;
  }
  // Each point is just outside a corner or one dot past the 4-dot border on the inside.
  for (const auto& [x, y] : {std::pair{9, 9}, {14, 14}, {196, 116}, {201, 121}, {100, 14}, {14, 60}}) {
    EXPECT_FALSE(label.black(x, y)) << x << "," << y;
  }
  // The bar: 300 × 2 dots from (20,150).
  EXPECT_TRUE(label.black(20, 150));
  // The bar's last dot is (20 + 299, 150 + 1).
  EXPECT_TRUE(label.black(319, 151));
  EXPECT_FALSE(label.black(320, 150));
  EXPECT_FALSE(label.black(20, 152));
  EXPECT_FALSE(label.black(19, 150));
  // Font "3" is 16 × 24 dots a character: three of them from (30,30).
  EXPECT_TRUE(AnyBlack(label, 30, 30, 48, 24));
  EXPECT_FALSE(AnyBlack(label, 30 + 48, 30, 20, 24));
  EXPECT_FALSE(AnyBlack(label, 30, 30 + 24, 48, 20));
  // Font "2" is 12 × 20 dots, doubled: two characters of 24 × 40 from (30,200).
  EXPECT_TRUE(AnyBlack(label, 30, 200, 24, 40));
  // The second doubled character starts at 30 + 24 = 54.
  EXPECT_TRUE(AnyBlack(label, 54, 200, 24, 40));
  EXPECT_FALSE(AnyBlack(label, 30 + 48, 200, 20, 40));
  EXPECT_FALSE(AnyBlack(label, 30, 240, 48, 20));
  // Checks above the text too, so doubling grows the text down from y = 200 and not around it.
  EXPECT_FALSE(AnyBlack(label, 30, 180, 48, 20));
  // The bitmap: rows 00 FF, FF 00, 0F F0 with 0 bits black.
  for (int x = 0; x < 16; ++x) {
    // Each row is 2 bytes read from the left bit. A 0 bit is black, so row 0 (00 FF) is black for
    // x < 8.
    EXPECT_EQ(label.black(250 + x, 20), x < 8) << x;
    EXPECT_EQ(label.black(250 + x, 21), x >= 8) << x;
    EXPECT_EQ(label.black(250 + x, 22), x < 4 || x >= 12) << x;
  }
}

// The rectangle each rotation should fill. At 90° the 16 × 24 cell becomes 24 × 16 and extends
// left of x = 100, from 76. At 180° it lies left of and above the corner, from (84,76).
TEST_F(TsplRender, TextTurnsAboutItsTopLeftCorner) {
  struct Case {
    int rotation;
    int x, y, w, h;  // where the text lies: "8" of font "3", one 16 × 24 cell, from (100,100)
  };
  for (const Case& c :
       {Case{0, 100, 100, 16, 24}, Case{90, 76, 100, 24, 16}, Case{180, 84, 76, 16, 24}, Case{270, 100, 84, 24, 16}}) {
    const RenderResult result = render::RenderTspl(
        "SIZE 30 mm,30 mm\r\nTEXT 100,100,\"3\"," + std::to_string(c.rotation) + ",1,1,\"8\"\r\nPRINT 1\r\n",
        Settings());
    ASSERT_EQ(result.labels.size(), 1u) << c.rotation;
    const render::LabelImage& label = result.labels[0].image;
    EXPECT_TRUE(AnyBlack(label, c.x, c.y, c.w, c.h)) << c.rotation;
    // Counting the black dots inside the rectangle and matching the image's total proves no dot
    // lies outside it.
    EXPECT_EQ(label.blackCount(), [&] {
      std::size_t inside = 0;
      for (int y = c.y; y < c.y + c.h; ++y) {
        for (int x = c.x; x < c.x + c.w; ++x) inside += label.black(x, y) ? 1 : 0;
      }
      return inside;
    }()) << c.rotation;
  }
}

// Millimetres give 8 dots each at 203 dpi and 12 at 300. Plain numbers are inches: 1.5 × 203 =
// 304.5 becomes 305. Dot units are taken as is at any resolution. A unit written without a space
// parses the same.
TEST_F(TsplRender, SizeUnitsAndResolution) {
  struct Case {
    std::string size;
    int dpi;
    int width, height;
  };
  for (const Case& c :
       {Case{"40 mm,30 mm", 203, 320, 240}, Case{"40 mm,30 mm", 300, 480, 360}, Case{"2,1.5", 203, 406, 305},
        Case{"100 dot,50 dot", 300, 100, 50}, Case{"40mm,30mm", 203, 320, 240}}) {
    const RenderResult result = render::RenderTspl("SIZE " + c.size + "\r\nCLS\r\nPRINT 1\r\n", Settings(c.dpi));
    ASSERT_EQ(result.labels.size(), 1u) << c.size;
    EXPECT_EQ(result.labels[0].image.width(), c.width) << c.size;
    EXPECT_EQ(result.labels[0].image.height(), c.height) << c.size;
  }
}

TEST_F(TsplRender, StoredImagePrintsByName) {
  // An image record: 1 byte a row, one group of 8 rows; the top row black.
  std::vector<std::uint8_t> record = {1, 0, 1, 0, 0xFF, 0x81, 0, 0, 0, 0, 0, 0};
  // Stored upper-case but asked for as "logo.bmp", so the lookup ignores case.
  const render::StoredFiles stored = {{"LOGO.BMP", record}};
  const RenderResult result =
      render::RenderTspl("SIZE 10 mm,10 mm\r\nCLS\r\nPUTBMP 5,6,\"logo.bmp\"\r\nPRINT 1\r\n", Settings(203, &stored));
  ASSERT_EQ(result.labels.size(), 1u);
  EXPECT_TRUE(result.notes.empty()) << render::NotesText(result.notes);
  EXPECT_TRUE(result.labels[0].image.black(5, 6));
  EXPECT_TRUE(result.labels[0].image.black(12, 6));
  EXPECT_TRUE(result.labels[0].image.black(5, 7));
  EXPECT_FALSE(result.labels[0].image.black(6, 7));
  // 10 black dots means the 8-dot top row plus two dots of the next row, (5,7) being one of them.
  EXPECT_EQ(result.labels[0].image.blackCount(), 10u);
}

// A 10 mm label is 80 dots. With DIRECTION 1, dot (x,y) lands at (79 − x, 79 − y), so the 2 × 3
// bar at the origin ends up in the far corner.
TEST_F(TsplRender, DirectionOneTurnsThePrintedLabel) {
  const RenderResult result =
      render::RenderTspl("SIZE 10 mm,10 mm\r\nDIRECTION 1\r\nCLS\r\nBAR 0,0,2,3\r\nPRINT 1\r\n", Settings());
  ASSERT_EQ(result.labels.size(), 1u);
  EXPECT_TRUE(result.labels[0].image.black(79, 79));
  EXPECT_TRUE(result.labels[0].image.black(78, 77));
  EXPECT_FALSE(result.labels[0].image.black(0, 0));
}

// Bad input is noted with its line and never stops the renderer.
TEST_F(TsplRender, BadInputIsNotedWithItsLine) {
  // `labels` is how many labels the job must still yield. It is 0 when SIZE is refused, PRINT is
  // bad, or the data ends before PRINT.
  struct Case {
    std::string job;
    std::string note;  // a part of the note expected
    int line;
    std::size_t labels;
  };
  const std::string size = "SIZE 40 mm,30 mm\r\n";
  // Cases to note: BITMAP wants 4 × 100 = 400 bytes and gets 3, hence 397 early. A job without
  // PRINT still yields its label, with the note on its last line. An empty note means valid code
  // page 936 text must render with no notes.
  const std::vector<Case> cases = {
      {size + "FOO 1,2\r\nPRINT 1\r\n", "unknown command FOO", 2, 1},
      {size + "CLS\r\nBAR 300,10,100,5\r\nPRINT 1\r\n", "BAR: partly outside the label, clipped", 3, 1},
      {size + "TEXT -20,10,\"3\",0,1,1,\"ABC\"\r\nPRINT 1\r\n", "TEXT: partly outside the label", 2, 1},
      {"SIZE 10000 mm,30 mm\r\nBAR 0,0,10,10\r\nPRINT 1\r\n", "larger than a label may be", 1, 0},
      {"SIZE 40 mm,99999 mm\r\nPRINT 1\r\n", "the job is refused", 1, 0},
      {size + "TEXT 1x,10,\"3\",0,1,1,\"A\"\r\nPRINT 1\r\n", "TEXT: bad value \"1x\"", 2, 1},
      {size + "TEXT 99999999999,10,\"3\",0,1,1,\"A\"\r\nPRINT 1\r\n", "TEXT: bad value", 2, 1},
      {size + "TEXT 10,10,\"3\",45,1,1,\"A\"\r\nPRINT 1\r\n", "TEXT: bad value \"45\"", 2, 1},
      {size + "TEXT 10,10,\"3\",0,11,1,\"A\"\r\nPRINT 1\r\n", "out of range for font \"3\"", 2, 1},
      {size + "TEXT 10,10,\"3\",0,1,1\r\nPRINT 1\r\n", "TEXT: 6 values where 7 to 8 are needed", 2, 1},
      {size + "TEXT 10,10,\"3\",0,1,1,A\r\nPRINT 1\r\n", "TEXT: bad value \"A\"", 2, 1},
      {size + "TEXT 10,10,\"XYZ.TTF\",0,1,1,\"A\"\r\nPRINT 1\r\n", "not built in", 2, 1},
      {"SIZE -5 mm,30 mm\r\nPRINT 1\r\n", "SIZE: bad value \"-5 mm\"", 1, 1},
      {size + "BITMAP 0,0,4,100,0,abc", "BITMAP: the data ends 397 bytes early", 2, 0},
      {size + "BITMAP 0,0,4\r\nPRINT 1\r\n", "BITMAP: fewer than 6 values", 2, 1},
      {size + "BITMAP 0,0,0,5,0,\r\nPRINT 1\r\n", "BITMAP: bad value \"0\"", 2, 1},
      {size + "PUTBMP 0,0,\"NOPE.BMP\"\r\nPRINT 1\r\n", "no stored image \"NOPE.BMP\"", 2, 1},
      {size + "PUTPCX 0,0,\"A.PCX\"\r\nPRINT 1\r\n", "PCX images are not drawn", 2, 1},
      {size + "PRINT 0\r\n", "PRINT: bad value \"0\"", 2, 0},
      {"CLS\r\nBAR 0,0,5,5\r\nPRINT 1\r\n", "no SIZE before the first drawing", 2, 1},
      {size + "CLS\r\nBAR 0,0,5,5\r\n", "the job ends without PRINT", 4, 1},
      {size + "TEXT 10,10,\"3\",0,1,1,\"\xB1\xEA\xC7\xA9\"\r\nPRINT 1\r\n", "", 0, 1},
      {size + "TEXT 10,10,\"3\",0,1,1,\"\xFF\xFF\"\r\nPRINT 1\r\n", "neither UTF-8 nor code page 936", 2, 1},
      {std::string("\x1B\x01setval \"viet_mode\" \"2\"\r\n") + size + "PRINT 1\r\n", "unknown command \\x1B\\x01SETVAL",
       1, 1},
  };
  for (const Case& c : cases) {
    const RenderResult result = render::RenderTspl(c.job, Settings());
    EXPECT_EQ(result.labels.size(), c.labels) << c.job;
    if (c.note.empty()) {
      EXPECT_TRUE(result.notes.empty()) << c.job << "\n" << render::NotesText(result.notes);
      continue;
    }
    // Every note fragment must appear together with its own "line N: " prefix.
    const std::string text = render::NotesText(result.notes);
    EXPECT_NE(text.find("line " + std::to_string(c.line) + ": "), std::string::npos) << c.job << "\n" << text;
    EXPECT_NE(text.find(c.note), std::string::npos) << c.job << "\n" << text;
  }
}

}  // namespace
}  // namespace vorn::test
