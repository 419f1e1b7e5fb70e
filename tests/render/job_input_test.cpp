// What label software puts around its jobs: a byte-order mark before the
// first command, formats stored with ^DF and merged with ^XF, and a stored
// graphic the printer keeps no content of.
#include <gtest/gtest.h>

#include <string>

#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/label_image.h"
#include "render/tspl_renderer.h"
#include "render/zpl_formats.h"
#include "render/zpl_renderer.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

using render::RenderResult;

// The same size and the same dots.
testing::AssertionResult SameImage(const render::LabelImage& a, const render::LabelImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) {
    return testing::AssertionFailure() << a.width() << " x " << a.height() << " against " << b.width() << " x "
                                       << b.height();
  }
  if (a.rows() != b.rows()) return testing::AssertionFailure() << "the dots differ";
  return testing::AssertionSuccess();
}

class JobInput : public RenderTest {};

struct LanguageJob {
  const char* language;
  render::RenderResult (*render)(std::string_view, const render::RenderSettings&);
  std::string job;
};

// Each language draws the same label with and without a byte-order mark, and
// notes nothing more for it.
TEST_F(JobInput, AByteOrderMarkBeforeTheJobIsIgnored) {
  const LanguageJob jobs[] = {
      {"ZPL", render::RenderZpl, "^XA\n^PW200^LL100\n^FO10,10^GB50,50,5^FS\n^XZ"},
      {"TSPL", render::RenderTspl, "SIZE 25 mm,12 mm\nCLS\nBOX 10,10,60,60,5\nPRINT 1\n"},
      {"EPL", render::RenderEpl, "N\nq200\nQ100,24\nLO10,10,50,50\nP1\n"},
      {"CPCL", render::RenderCpcl, "! 0 200 200 100 1\nPAGE-WIDTH 200\nBOX 10 10 60 60 5\nPRINT\n"},
  };
  for (const LanguageJob& job : jobs) {
    const RenderResult plain = job.render(job.job, Settings());
    const RenderResult marked = job.render("\xEF\xBB\xBF" + job.job, Settings());
    ASSERT_EQ(plain.labels.size(), 1u) << job.language;
    ASSERT_EQ(marked.labels.size(), 1u) << job.language;
    EXPECT_TRUE(SameImage(marked.labels[0].image, plain.labels[0].image)) << job.language;
    EXPECT_GT(marked.labels[0].image.blackCount(), 0u) << job.language;
    EXPECT_EQ(render::NotesText(marked.notes), render::NotesText(plain.notes)) << job.language;
  }
}

// A format stored with ^DF prints nothing itself; each ^XF label draws it
// with its own ^FN data, exactly as the label written out in full.
TEST_F(JobInput, AStoredFormatPrintsWithEachLabelsFieldData) {
  const std::string format =
      "^XA^DFR:SHIP.ZPL^FS^PW300^LL100^FO10,10^A0N,30,30^FN1^FDdefault^FS"
      "^FO10,50^A0N,30,30^FN2^FS^FO250,10^GB40,40,40^FS^XZ\r\n";
  const RenderResult merged = render::RenderZpl(
      format + "^XA^XFR:SHIP.ZPL^FS^FN1^FDAlpha^FS^FN2^FDOne^FS^XZ\r\n^XA^XFr:ship.zpl^FN2^FDTwo^FS^XZ", Settings());
  const RenderResult written = render::RenderZpl(
      "^XA^PW300^LL100^FO10,10^A0N,30,30^FDAlpha^FS^FO10,50^A0N,30,30^FDOne^FS^FO250,10^GB40,40,40^FS^XZ"
      "^XA^PW300^LL100^FO10,10^A0N,30,30^FDdefault^FS^FO10,50^A0N,30,30^FDTwo^FS^FO250,10^GB40,40,40^FS^XZ",
      Settings());
  EXPECT_TRUE(merged.notes.empty()) << render::NotesText(merged.notes);
  ASSERT_EQ(merged.labels.size(), 2u);
  ASSERT_EQ(written.labels.size(), 2u);
  EXPECT_TRUE(SameImage(merged.labels[0].image, written.labels[0].image));
  EXPECT_TRUE(SameImage(merged.labels[1].image, written.labels[1].image));
  EXPECT_FALSE(SameImage(merged.labels[0].image, merged.labels[1].image));
}

TEST_F(JobInput, AFormatIsFoundAmongTheStoredFilesAndAMissingOneIsNoted) {
  const std::string format = "^PW200^LL60^FO5,5^GB30,30,30^FS^FO50,5^A0N,30,30^FN7^FS";
  const render::StoredFiles stored = {{"BOX.ZPL", {format.begin(), format.end()}}};
  const RenderResult found = render::RenderZpl("^XA^XFE:BOX.ZPL^FS^FN7^FDx^FS^XZ", Settings(203, &stored));
  EXPECT_TRUE(found.notes.empty()) << render::NotesText(found.notes);
  ASSERT_EQ(found.labels.size(), 1u);
  EXPECT_EQ(found.labels[0].image.width(), 200);
  EXPECT_TRUE(found.labels[0].image.black(20, 20));

  const RenderResult missing = render::RenderZpl("^XA^PW100^LL50\n^XFR:NONE.ZPL^FS^XZ", Settings(203, &stored));
  ASSERT_EQ(missing.notes.size(), 1u) << render::NotesText(missing.notes);
  EXPECT_EQ(missing.notes[0].line, 2);
  EXPECT_EQ(missing.notes[0].text, "^XF: no stored format \"R:NONE.ZPL\" to merge");
  ASSERT_EQ(missing.labels.size(), 1u);
}

TEST(MergeZplFormats, KeepsTheFormatsAJobDefinesAndTheLinesAfterThem) {
  const render::ZplMerged merged =
      render::MergeZplFormats("^XA\n^DFR:A.ZPL^FS\n^FO1,1^FN1^FS\n^XZ\n^XA^FX line 5^XZ", nullptr);
  ASSERT_EQ(merged.formats.size(), 1u);
  EXPECT_EQ(merged.formats.at("R:A.ZPL"), "\n^FO1,1^FN1^FS\n");
  EXPECT_EQ(merged.job, "\n\n\n\n^XA^FX line 5^XZ");
}

// A graphic the printer knows by name but keeps no content of is drawn as an
// empty frame an inch square, with a note; an unknown name draws nothing.
TEST_F(JobInput, AStoredGraphicWithoutContentIsAnEmptyFrame) {
  const render::StoredFiles stored = {{"LOGO.GRF", {}}};
  const RenderResult result =
      render::RenderZpl("^XA^PW576^LL300^FO20,20^XGE:LOGO.GRF^FS^FO300,20^XGE:NONE.GRF^FS^XZ", Settings(203, &stored));
  ASSERT_EQ(result.labels.size(), 1u);
  ASSERT_EQ(result.notes.size(), 2u) << render::NotesText(result.notes);
  EXPECT_EQ(result.notes[0].text,
            "^XG: the content of \"E:LOGO.GRF\" is not kept here: an empty frame is drawn in its place");
  EXPECT_EQ(result.notes[1].text, "^XG: no stored graphic \"E:NONE.GRF\" to draw");
  const render::LabelImage& label = result.labels[0].image;
  EXPECT_TRUE(label.black(20, 20));
  EXPECT_TRUE(label.black(222, 222));
  EXPECT_TRUE(label.black(20, 120));
  EXPECT_FALSE(label.black(23, 23));
  EXPECT_FALSE(label.black(120, 120));
  EXPECT_FALSE(label.black(223, 223));
  EXPECT_FALSE(AnyBlack(label, 250, 0, 326, 300));
}

}  // namespace
}  // namespace vorn::test
