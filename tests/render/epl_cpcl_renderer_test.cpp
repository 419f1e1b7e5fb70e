/*
 * Renders EPL and CPCL jobs with RenderTest's settings. One test checks exact dots at the edges of
 * lines, boxes and a two-row graphic. The other checks that bad input gives a note naming the
 * line, together with how many labels still come out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/label_image.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

using render::RenderResult;

class EplCpclRender : public RenderTest {};

// Labels typed from the EPL and CPCL manuals: lines and boxes where their
// commands put them, a graphic's bits as the language reads them.
TEST_F(EplCpclRender, ManualLabelsDrawAsTheCommandsSay) {
  // q400 and Q200,24 make a 400 × 200 label. LO10,20,100,3 fills x 10 to 109 and y 20 to 22. The X
  // box spans (150,10) to (250,110) inclusive with a 4-dot border. GW gives one byte a row for 2
  // rows.
  std::string epl = "N\r\nq400\r\nQ200,24\r\nLO10,20,100,3\r\nX150,10,4,250,110\r\nGW300,20,1,2,";
  // The graphic bytes: 0x0F and then 0xFF. The checks below show that a 0 bit is black in EPL:
  // dots 300 to 303 of row 20 are black, and all of row 21 is white.
  epl += std::string("\x0F\xFF", 2);
  epl += "\r\nA20,150,0,3,1,1,N,\"AB\"\r\nP2\r\n";
  const RenderResult e = render::RenderEpl(epl, Settings());
  EXPECT_TRUE(e.notes.empty()) << render::NotesText(e.notes);
  ASSERT_EQ(e.labels.size(), 1u);
  // P2 asks for two copies of the one label.
  EXPECT_EQ(e.labels[0].copies, 2);
  const render::LabelImage& label = e.labels[0].image;
  EXPECT_EQ(label.width(), 400);
  EXPECT_EQ(label.height(), 200);
  EXPECT_TRUE(label.black(10, 20));
  EXPECT_TRUE(label.black(109, 22));
  EXPECT_FALSE(label.black(110, 20));
  EXPECT_FALSE(label.black(10, 23));
  EXPECT_TRUE(label.black(150, 10));
  EXPECT_TRUE(label.black(153, 13));
  EXPECT_FALSE(label.black(154, 14));
  EXPECT_TRUE(label.black(250, 110));
  EXPECT_FALSE(label.black(251, 110));
  EXPECT_TRUE(label.black(300, 20));
  EXPECT_TRUE(label.black(303, 20));
  EXPECT_FALSE(label.black(304, 20));
  EXPECT_FALSE(label.black(300, 21));

  // The header sets the height to 210, and PW sets the width to 400. EG's hex F000 is 0xF0 then
  // 0x00, and here a 1 bit is black, so only dots 300 to 303 of row 20 are set.
  const std::string cpcl =
      "! 0 200 200 210 1\r\nPW 400\r\nLINE 10 20 110 20 3\r\nBOX 150 10 250 110 4\r\nEG 1 2 300 20 F000\r\n"
      "TEXT 7 0 20 150 AB\r\nFORM\r\nPRINT\r\n";
  const RenderResult c = render::RenderCpcl(cpcl, Settings());
  ASSERT_EQ(c.labels.size(), 1u);
  const render::LabelImage& page = c.labels[0].image;
  EXPECT_EQ(page.width(), 400);
  EXPECT_EQ(page.height(), 210);
  EXPECT_TRUE(page.black(10, 20));
  EXPECT_TRUE(page.black(109, 22));
  EXPECT_FALSE(page.black(10, 23));
  EXPECT_TRUE(page.black(153, 13));
  EXPECT_FALSE(page.black(154, 14));
  EXPECT_TRUE(page.black(300, 20));
  EXPECT_TRUE(page.black(303, 20));
  EXPECT_FALSE(page.black(304, 20));
  EXPECT_FALSE(page.black(300, 21));
}

// Each case gives the renderer, the job, a note substring and the expected label count. In the GW
// and CG cases, 4 × 100 = 400 bytes are due and "abc" supplies 3, hence "397 bytes early". A CPCL
// page that ends without PRINT still yields one label, with a note.
TEST_F(EplCpclRender, BadInputIsNotedWithItsLine) {
  using Renderer = RenderResult (*)(std::string_view, const render::RenderSettings&);
  struct Case {
    Renderer renderer;
    std::string job;
    std::string note;
    int line;
    std::size_t labels;
  };
  const std::vector<Case> cases = {
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nZZ9\r\nP1\r\n", "line 4: unknown command Z", 0, 1},
      {render::RenderEpl, "N\r\nq99999\r\nP1\r\n", "line 2: label 99999 x 1 dots: larger than a label may be", 0, 0},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nLO390,10,50,5\r\nP1\r\n", "line 4: LO: partly outside", 0, 1},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nA1x,10,0,1,1,1,N,\"A\"\r\nP1\r\n", "line 4: A: bad value \"1x\"", 0,
       1},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nGW0,0,4,100,abc", "line 4: GW: the data ends 397 bytes early", 0, 0},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nGW0,0,4\r\nP1\r\n", "line 4: GW: fewer than 5 values", 0, 1},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nP1,0\r\n", "line 4: P: bad value \"0\"", 0, 0},
      {render::RenderEpl, "N\r\nq400\r\nQ200,24\r\nB10,10,0,Q9,2,2,50,N,\"1\"\r\nP1\r\n",
       "barcode type \"Q9\" is not drawn", 0, 1},
      {render::RenderCpcl, "! 0 200 200 99999 1\r\nPRINT\r\n", "line 1: page 576 x 99999 dots", 0, 0},
      {render::RenderCpcl, "TEXT 7 0 10 10 A\r\n", "line 1: TEXT before the page's \"!\" header", 0, 0},
      {render::RenderCpcl, "! 0 200 200 100 1\r\nLINE 0 0 50 50 2\r\nPRINT\r\n", "line 2: LINE: slanted", 0, 1},
      {render::RenderCpcl, "! 0 200 200 100 1\r\nFOO\r\nPRINT\r\n", "line 2: unknown command FOO", 0, 1},
      {render::RenderCpcl, "! 0 200 200 100 1\r\nCG 4 100 0 0 abc", "line 2: CG: the data ends 397 bytes early", 0, 1},
      {render::RenderCpcl, "! 0 200 200 100 1\r\nTEXT 7 0 10 10 A\r\n", "the page ends without PRINT", 0, 1},
  };
  for (const Case& c : cases) {
    const RenderResult result = c.renderer(c.job, Settings());
    EXPECT_EQ(result.labels.size(), c.labels) << c.job;
    // The note is matched as a substring, so it may carry more text.
    EXPECT_NE(render::NotesText(result.notes).find(c.note), std::string::npos) << c.job << "\n"
                                                                               << render::NotesText(result.notes);
  }
}

}  // namespace
}  // namespace vorn::test
