// TSPL, EPL and CPCL barcodes and shapes: drawn, read back with zbar, and
// compared with the encoder's modules where zbar cannot read them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode_decoder.h"
#include "render/barcode.h"
#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/tspl_renderer.h"
#include "render/zpl_renderer.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

using Renderer = render::RenderResult (*)(std::string_view, const render::RenderSettings&);

// Fixture for jobs in TSPL, EPL or CPCL: each case picks its renderer, and Label keeps that job's
// notes in `notes` so later checks can search them or print them on failure.
class LanguageBarcodes : public RenderTest {
 protected:
  // Renders the job with the fixture's Settings() and expects exactly one label. If no label comes
  // out it returns an empty LabelImage, so callers can still probe it after the failed EXPECT.
  render::LabelImage Label(Renderer renderer, const std::string& job) {
    const render::RenderResult result = renderer(job, Settings());
    notes = render::NotesText(result.notes);
    EXPECT_EQ(result.labels.size(), 1u) << notes;
    // EXPECT_EQ does not stop the test, so this guard is what keeps an empty result from being
    // indexed.
    return result.labels.empty() ? render::LabelImage() : result.labels[0].image;
  }
  // Every Label call overwrites this, so it only ever holds the most recent job's notes.
  std::string notes;
};

// Headers that each case's commands are appended to. At 8 dots a millimetre, the TSPL one makes an
// 800 × 800 dot label and clears it before anything is drawn.
const std::string kTspl = "SIZE 100 mm,100 mm\r\nCLS\r\n";
const std::string kEpl = "N\r\nq800\r\nQ800,24\r\n";
const std::string kCpcl = "! 0 200 200 800 1\r\nPW 800\r\n";

// One job for a table-driven test. `data` is the text zbar must read back in the decode test, and
// a fragment expected in the notes in the bad-code test.
struct Case {
  std::string name;
  Renderer renderer;
  std::string job;
  std::string data;
};

// Each job draws one symbol. For EAN-13, EAN-8, UPC-A and UPC-E the job omits the check digit, and
// the expected text has it added: "590123412345" reads back as "5901234123457". Turned and
// upside-down cases show that rotation keeps the symbol readable.
TEST_F(LanguageBarcodes, EveryLanguagesCodesDecodeToTheJobsData) {
  const Case cases[] = {
      {"TSPL 128", render::RenderTspl, kTspl + "BARCODE 60,60,\"128\",100,1,0,2,2,\"Vorn 128\"\r\nPRINT 1\r\n",
       "Vorn 128"},
      {"TSPL 39 turned", render::RenderTspl, kTspl + "BARCODE 300,60,\"39\",100,0,90,2,5,\"VORN\"\r\nPRINT 1\r\n",
       "VORN"},
      {"TSPL 93", render::RenderTspl, kTspl + "BARCODE 60,60,\"93\",100,2,0,2,4,\"TSPL93\"\r\nPRINT 1\r\n", "TSPL93"},
      {"TSPL EAN13 upside down", render::RenderTspl,
       kTspl + "BARCODE 400,300,\"EAN13\",100,1,180,2,4,\"590123412345\"\r\nPRINT 1\r\n", "5901234123457"},
      {"TSPL EAN8", render::RenderTspl, kTspl + "BARCODE 60,60,\"EAN8\",100,1,0,2,4,\"9638507\"\r\nPRINT 1\r\n",
       "96385074"},
      {"TSPL UPCA", render::RenderTspl, kTspl + "BARCODE 60,60,\"UPCA\",100,1,0,2,4,\"03600029145\"\r\nPRINT 1\r\n",
       "036000291452"},
      {"TSPL 25", render::RenderTspl, kTspl + "BARCODE 60,60,\"25\",100,1,0,2,6,\"123456\"\r\nPRINT 1\r\n", "123456"},
      {"TSPL CODA", render::RenderTspl, kTspl + "BARCODE 60,60,\"CODA\",100,1,0,2,6,\"A1234B\"\r\nPRINT 1\r\n",
       "A1234B"},
      {"TSPL QRCODE", render::RenderTspl, kTspl + "QRCODE 60,60,M,6,A,0,\"Vorn TSPL QR\"\r\nPRINT 1\r\n",
       "Vorn TSPL QR"},
      {"TSPL QRCODE turned, model and mask", render::RenderTspl,
       kTspl + "QRCODE 400,400,H,5,A,270,M2,S3,\"turned\"\r\nPRINT 1\r\n", "turned"},
      {"EPL Code 128", render::RenderEpl, kEpl + "B60,60,0,1,2,2,100,B,\"Vorn EPL\"\r\nP1\r\n", "Vorn EPL"},
      {"EPL Code 39 turned", render::RenderEpl, kEpl + "B300,60,1,3,2,6,100,N,\"EPL39\"\r\nP1\r\n", "EPL39"},
      {"EPL EAN13", render::RenderEpl, kEpl + "B60,60,0,E30,2,2,100,B,\"400638133393\"\r\nP1\r\n", "4006381333931"},
      {"EPL UPC-E", render::RenderEpl, kEpl + "B60,60,0,UE0,2,2,100,B,\"0123456\"\r\nP1\r\n", "01234565"},
      {"EPL QR", render::RenderEpl, kEpl + "b60,60,Q,s6,eH,\"Vorn EPL QR\"\r\nP1\r\n", "Vorn EPL QR"},
      {"CPCL BARCODE 128", render::RenderCpcl, kCpcl + "BARCODE 128 2 1 100 60 60 Vorn CPCL\r\nPRINT\r\n", "Vorn CPCL"},
      {"CPCL VBARCODE 39", render::RenderCpcl, kCpcl + "VBARCODE 39 2 2 100 60 500 CPCL39\r\nPRINT\r\n", "CPCL39"},
      {"CPCL EAN13 with text", render::RenderCpcl,
       kCpcl + "BARCODE-TEXT 7 0 5\r\nBARCODE EAN13 2 1 100 60 60 590123412345\r\nPRINT\r\n", "5901234123457"},
      {"CPCL I2OF5", render::RenderCpcl, kCpcl + "BARCODE I2OF5 2 3 100 60 60 246810\r\nPRINT\r\n", "246810"},
      {"CPCL QR", render::RenderCpcl, kCpcl + "BARCODE QR 60 60 M 2 U 6\r\nMA,Vorn CPCL QR\r\nENDQR\r\nPRINT\r\n",
       "Vorn CPCL QR"},
  };
  for (const Case& c : cases) {
    const render::LabelImage label = Label(c.renderer, c.job);
    // Comparing with a one-element vector fails both when zbar finds nothing and when it finds a
    // second symbol.
    EXPECT_EQ(DecodedSymbols(label), std::vector<std::string>{c.data}) << c.name << "\n" << notes;
  }
}

// zbar is not used here. The expected matrix comes from the encoder itself, and the drawn DMATRIX
// is sampled at the middle of each module.
TEST_F(LanguageBarcodes, TsplDataMatrixFillsItsAreaWithWholeModules) {
  render::BarcodeRequest request;
  request.symbology = render::Symbology::kDataMatrix;
  request.data = "TSPL DMATRIX";
  request.option3 = 100;
  const std::vector<std::vector<bool>> modules = render::BarcodeModules(request);
  ASSERT_FALSE(modules.empty());
  // The matrix is square, so its row count also bounds the columns in the loops below.
  const int size = static_cast<int>(modules.size());
  const render::LabelImage fitted =
      Label(render::RenderTspl, kTspl + "DMATRIX 40,50,200,200,\"TSPL DMATRIX\"\r\nPRINT 1\r\n");
  const int module = 200 / size;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      // Sampling the module's centre avoids its edges. ASSERT stops at the first mismatch instead
      // of reporting every later module.
      ASSERT_EQ(fitted.black(40 + column * module + module / 2, 50 + row * module + module / 2), modules[row][column])
          << row << "," << column;
    }
  }
  // The 10 dots just right of the last whole module must be empty, so the symbol is not stretched
  // to the full 200 dots.
  EXPECT_FALSE(AnyBlack(fitted, 40 + size * module, 50, 10, 200));
  // With x3 the module size is given as 3 dots, so the symbol is size × 3 dots however large the
  // 400 × 400 area is.
  const render::LabelImage given =
      Label(render::RenderTspl, kTspl + "DMATRIX 40,50,400,400,x3,\"TSPL DMATRIX\"\r\nPRINT 1\r\n");
  // The last module row starts at y = 50 + size × 3 − 3.
  EXPECT_TRUE(AnyBlack(given, 40, 50 + size * 3 - 3, 3, 3)) << "the solid left edge reaches the last row";
  // Nothing below the symbol: the extra height of the area is not filled.
  EXPECT_FALSE(AnyBlack(given, 40, 50 + size * 3, size * 3, 10));
}

// The circle's box is 100..299 on both axes with a 10-dot ring. The ellipse spans 400..699 by
// 100..199 with a 4-dot edge. REVERSE covers the bar's bottom-right quarter and overhangs it.
TEST_F(LanguageBarcodes, CirclesEllipsesAndReverseAreas) {
  const render::LabelImage label = Label(render::RenderTspl, kTspl +
                                                                 "CIRCLE 100,100,200,10\r\n"
                                                                 "ELLIPSE 400,100,300,100,4\r\n"
                                                                 "BAR 100,400,100,100\r\n"
                                                                 "REVERSE 150,450,100,100\r\nPRINT 1\r\n");
  // The ring: its edges black, its middle and the box's corners white.
  EXPECT_TRUE(label.black(100, 200) && label.black(299, 200) && label.black(200, 100) && label.black(200, 299));
  // With a 10-dot ring, x = 109 is its innermost dot and x = 111 is already inside.
  EXPECT_TRUE(label.black(109, 200) && !label.black(111, 200));
  // The box's corners lie outside the round ring, so they must stay white.
  EXPECT_FALSE(label.black(200, 200) || label.black(102, 102) || label.black(297, 297));
  EXPECT_TRUE(label.black(400, 150) && label.black(699, 150) && label.black(550, 100) && label.black(550, 199));
  // x = 405 is 6 dots in, past the ellipse's 4-dot edge.
  EXPECT_FALSE(label.black(550, 150) || label.black(405, 150));
  // The reversed square: black over white, white over the bar.
  EXPECT_FALSE(label.black(175, 475));
  // This point is inside the reversed area only, over white, so it turns black.
  EXPECT_TRUE(label.black(225, 525));
  // This point is in the bar outside the reversed area, so it keeps its black.
  EXPECT_TRUE(label.black(125, 425));
}

TEST_F(LanguageBarcodes, ZplCirclesEllipsesAndSlantedLines) {
  // .labels.at(0) throws if no label is produced, rather than returning an empty image as Label
  // does.
  const render::LabelImage label = render::RenderZpl(
                                       "^XA^PW800^LL800^FO100,100^GC200,10^FS^FO400,100^GE300,100,4^FS"
                                       "^FO100,400^GD100,200,6,B,R^FS^FO300,400^GD100,200,6,B,L^FS"
                                       "^LRY^FO500,400^GB100,100,100^FS^FO550,450^GC100,100^FS^XZ",
                                       Settings())
                                       .labels.at(0)
                                       .image;
  // Same geometry as the TSPL circle and ellipse: the ring's outer dots are black, its middle and
  // the box's corner are white.
  EXPECT_TRUE(label.black(100, 200) && label.black(299, 200) && !label.black(200, 200) && !label.black(101, 101));
  EXPECT_TRUE(label.black(400, 150) && label.black(699, 150) && !label.black(550, 150));
  // Rising: bottom left and top right black, top left white; falling the other way.
  EXPECT_TRUE(label.black(100, 599) && label.black(199, 400) && !label.black(100, 400));
  EXPECT_TRUE(label.black(300, 400) && label.black(399, 599) && !label.black(300, 599));
  // ^LR: the disc over the black square turns white there, black beyond it.
  EXPECT_FALSE(label.black(575, 475));
  // This point is inside the disc's box but beyond the square, so it is drawn black.
  EXPECT_TRUE(label.black(625, 525));
}

TEST_F(LanguageBarcodes, ZplGraphicSymbolsDrawTheMarks) {
  const render::RenderResult marks =
      render::RenderZpl("^XA^PW400^LL200^FO20,20^GSN,60,60^FDABC^FS^FO20,120^GSN,40,40^FDD^FS^XZ", Settings());
  const render::LabelImage& label = marks.labels.at(0).image;
  EXPECT_TRUE(AnyBlack(label, 20, 20, 200, 60));
  // The second field's data D produces no mark, so its area stays white.
  EXPECT_FALSE(AnyBlack(label, 20, 120, 200, 60)) << "no font holds the UL mark";
  // The note names the marks that are drawn, which explains the blank second field.
  EXPECT_NE(render::NotesText(marks.notes).find("^GS: only the marks A, B and C are drawn"), std::string::npos);
}

// ^FB300,4,10: 300 dots wide, at most 4 lines, 10 extra dots between them. With a 30-dot font each
// line is 40 dots below the last. The second block is right-justified, and \& forces a break, so
// "a" and "b" sit on two lines ending at x = 399.
TEST_F(LanguageBarcodes, TextBlocksWrapWithinTheirWidth) {
  const std::string words = "Vorn label utility wraps this text";
  const render::LabelImage zpl = render::RenderZpl("^XA^PW800^LL800^FO100,100^A0N,30,30^FB300,4,10,L^FD" + words +
                                                       "^FS^FO100,400^A0N,30,30^FB300,4,0,R^FDa\\&b^FS^XZ",
                                                   Settings())
                                     .labels.at(0)
                                     .image;
  EXPECT_FALSE(AnyBlack(zpl, 400, 90, 400, 200)) << "nothing beyond the block's width";
  EXPECT_TRUE(AnyBlack(zpl, 100, 100, 300, 30));
  EXPECT_TRUE(AnyBlack(zpl, 100, 140, 300, 30)) << "the second line, 40 dots down";
  EXPECT_TRUE(AnyBlack(zpl, 370, 400, 30, 30)) << "\\& breaks the line; R sets it flush right";
  EXPECT_TRUE(AnyBlack(zpl, 370, 430, 30, 30));
  // The left part of the right-justified block stays white.
  EXPECT_FALSE(AnyBlack(zpl, 100, 400, 200, 60));

  // BLOCK is 300 dots wide and 60 tall in font "3", whose cells are 24 dots tall.
  const render::LabelImage tspl = Label(
      render::RenderTspl, kTspl + "BLOCK 100,100,300,60,\"3\",0,1,1,\"" + words + " and more words\"\r\nPRINT 1\r\n");
  EXPECT_FALSE(AnyBlack(tspl, 400, 90, 400, 200));
  // The second line falls within 130..159 and is drawn.
  EXPECT_TRUE(AnyBlack(tspl, 100, 130, 300, 30));
  EXPECT_FALSE(AnyBlack(tspl, 100, 160, 300, 100)) << "lines below the block's height are left out";
}

// Each case's `data` is a note fragment. Label still expects one label, so a bad code is skipped
// without dropping the label.
TEST_F(LanguageBarcodes, BadCodesAreNotedWithoutDrawing) {
  const Case cases[] = {
      {"unknown type", render::RenderTspl, kTspl + "BARCODE 10,10,\"NOPE\",100,1,0,2,2,\"1\"\r\nPRINT 1\r\n",
       "code type \"NOPE\" is not drawn"},
      {"letters in EAN", render::RenderTspl, kTspl + "BARCODE 10,10,\"EAN13\",100,1,0,2,2,\"ABC\"\r\nPRINT 1\r\n",
       "BARCODE: "},
      {"absurd module", render::RenderTspl, kTspl + "BARCODE 10,10,\"128\",100,1,0,900,900,\"ABCD\"\r\nPRINT 1\r\n",
       "larger than a label may be; not drawn"},
      {"bad rotation", render::RenderTspl, kTspl + "QRCODE 10,10,M,4,A,45,\"x\"\r\nPRINT 1\r\n",
       "QRCODE: bad value \"45\""},
      {"EPL type", render::RenderEpl, kEpl + "B10,10,0,ZZ,2,2,50,N,\"1\"\r\nP1\r\n", "barcode type \"ZZ\""},
      {"CPCL ratio", render::RenderCpcl, kCpcl + "BARCODE 128 2 9 50 10 10 AB\r\nPRINT\r\n", "bad value \"9\""},
      {"CPCL QR data", render::RenderCpcl, kCpcl + "BARCODE QR 10 10\r\nno prefix\r\nENDQR\r\nPRINT\r\n",
       "does not start with the error correction"},
  };
  for (const Case& c : cases) {
    // The image is unused, but Label runs its one-label check and refreshes `notes` for the search
    // below.
    const render::LabelImage label = Label(c.renderer, c.job);
    EXPECT_NE(notes.find(c.data), std::string::npos) << c.name << "\n" << notes;
  }
}

}  // namespace
}  // namespace vorn::test
