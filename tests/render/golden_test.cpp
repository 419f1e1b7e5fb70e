// The test-print jobs the program builds, rendered and compared dot for dot
// with checked-in images. VORN_WRITE_GOLDEN=1 writes the images instead (look
// at each before checking it in).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/print_text_job.h"
#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/label_png.h"
#include "render/render_result.h"
#include "render/tspl_renderer.h"
#include "render/zpl_renderer.h"
#include "render_fixture.h"

namespace vorn::test {
namespace {

// One ASCII line for the single-line jobs.
constexpr const char* kLatin = "Vorn 123";
// The second line, after \n, is UTF-8 multi-byte text, which the jobs must encode or draw in their
// own way.
constexpr const char* kTwoLines = "Vorn 123\n\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE";  // "中文标签"

// The label dialog's TSPL job as it writes it: CLS, SIZE, one TEXT a line,
// PRINT 1 (the key-channel command a UTF-8 job starts with is no TSPL).
std::string TsplDialogJob(std::string_view text, TsplTextFont font) {
  // Sizes go in as strings, the way the dialog fields hold them.
  std::string job = "CLS\r\n" + BuildTsplSize("40", "20");
  const std::vector<std::string> lines = PrintTextLines(text);
  // Each line's index goes to its builder, which positions that line.
  for (std::size_t i = 0; i < lines.size(); ++i) job += BuildTsplTextLine(i, lines[i], font);
  return job + "PRINT 1\r\n";
}

// The Rowan label dialog's CPCL page, label paper, 40 × 30 mm.
std::string RowanPage(std::string_view text) {
  // The page start takes the height and the width follows, each from a millimetre string with a
  // default in dots.
  std::string job = BuildRowanPageStart(RowanPageDots("30", kRowanDefaultHeightDots)) +
                    BuildRowanPageWidth(RowanPageDots("40", kRowanDefaultWidthDots));
  const std::vector<std::string> lines = PrintTextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) job += BuildRowanTextLine(i, lines[i]);
  return job + BuildRowanPageEnd(true);
}

// name is also the PNG file stem, and dpi picks the render settings.
struct GoldenCase {
  std::string name;
  std::function<render::RenderResult(const render::RenderSettings&)> render;
  int dpi;
};

std::vector<GoldenCase> Cases() {
  // Each factory captures text and font by value, so the renderer it returns still owns them after
  // Cases() returns.
  const auto tspl = [](std::string text, TsplTextFont font) {
    return [text, font](const render::RenderSettings& settings) {
      return render::RenderTspl(TsplDialogJob(text, font), settings);
    };
  };
  // Only the utf8Zpl option is set for the ZPL cases.
  const auto zpl = [](PrintTextJob job, std::string text, bool utf8) {
    return [job, text, utf8](const render::RenderSettings& settings) {
      PrintTextJobOptions options;
      options.utf8Zpl = utf8;
      return render::RenderZpl(BuildPrintTextJob(job, text, options), settings);
    };
  };
  const auto plain = [](PrintTextJob job, std::string text, PrintTextJobOptions options,
                        render::RenderResult (*renderer)(std::string_view, const render::RenderSettings&)) {
    return [job, text, options, renderer](const render::RenderSettings& settings) {
      return renderer(BuildPrintTextJob(job, text, options), settings);
    };
  };
  // Used by cpcl_lines_203 alone: a multi-line page with a set printable height and row height.
  PrintTextJobOptions multiLine;
  multiLine.multiLine = true;
  multiLine.printableHeight = 200;
  multiLine.rowHeight = 40;
  // Two jobs are repeated at 300 dpi, so a change in scaling shows against the 203 images of the
  // same job.
  return {
      {"epl_203", plain(PrintTextJob::kEpl, kTwoLines, {}, render::RenderEpl), 203},
      {"cpcl_page_203", plain(PrintTextJob::kCpclPage, kLatin, {}, render::RenderCpcl), 203},
      {"cpcl_lines_203", plain(PrintTextJob::kCpclPage, kTwoLines, multiLine, render::RenderCpcl), 203},
      {"plain_lf_203", plain(PrintTextJob::kPlainLf, kTwoLines, {}, render::RenderPlainText), 203},
      {"plain_crlf_203", plain(PrintTextJob::kPlainCrLf, kLatin, {}, render::RenderPlainText), 203},
      {"rowan_203",
       [](const render::RenderSettings& settings) { return render::RenderCpcl(RowanPage(kTwoLines), settings); }, 203},
      {"zpl_fixed_203", zpl(PrintTextJob::kFixedZpl, kTwoLines, false), 203},
      {"zpl_203", zpl(PrintTextJob::kZpl, kLatin, false), 203},
      {"zpl_utf8_203", zpl(PrintTextJob::kZpl, kTwoLines, true), 203},
      {"zpl_utf8_300", zpl(PrintTextJob::kZpl, kTwoLines, true), 300},
      {"tspl_plain_203", tspl(kLatin, TsplTextFont::kPlain), 203},
      {"tspl_vector_203", tspl(kTwoLines, TsplTextFont::kVector), 203},
      {"tspl_utf8_203", tspl(kTwoLines, TsplTextFont::kUtf8), 203},
      {"tspl_vector_300", tspl(kTwoLines, TsplTextFont::kVector), 300},
  };
}

// Under the source tree, so images written with VORN_WRITE_GOLDEN land where they are checked in.
std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(VORN_SOURCE_DIR) / "tests/render/golden" / (name + ".png");
}

class Golden : public RenderTest {};

// Compares the label with its golden image, or writes it with VORN_WRITE_GOLDEN.
void CheckGolden(const std::string& name, const render::LabelImage& label) {
  // Any set value switches to writing, and the comparison is skipped.
  if (std::getenv("VORN_WRITE_GOLDEN") != nullptr) {
    ASSERT_EQ(render::WriteLabelPng(GoldenPath(name).string(), label), 0) << name;
    return;
  }
  std::ifstream file(GoldenPath(name), std::ios::binary);
  ASSERT_TRUE(file) << "no golden image " << GoldenPath(name);
  // Reads the whole PNG as bytes for the decoder.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const std::optional<render::LabelImage> golden = render::ReadLabelPng(bytes);
  ASSERT_TRUE(golden) << name;
  // A size mismatch stops the check before the rows are compared.
  ASSERT_EQ(label.width(), golden->width()) << name;
  ASSERT_EQ(label.height(), golden->height()) << name;
  // On differing dots the rendered label goes to the build directory as <name>.actual.png. The
  // write's result is ignored, since ADD_FAILURE already fails the test and the loop moves on.
  if (label.rows() != golden->rows()) {
    const std::string actual = std::string(VORN_BINARY_DIR) + "/" + name + ".actual.png";
    static_cast<void>(render::WriteLabelPng(actual, label));
    ADD_FAILURE() << name << " differs from its golden image; the rendered label is " << actual;
  }
}

TEST_F(Golden, TestPrintJobsRenderAsTheCheckedInImages) {
  // The ASSERT inside the loop ends the whole test at the first case that yields other than one
  // label.
  for (const GoldenCase& c : Cases()) {
    const render::RenderResult result = c.render(Settings(c.dpi));
    ASSERT_EQ(result.labels.size(), 1u) << c.name << "\n" << render::NotesText(result.notes);
    CheckGolden(c.name, result.labels[0].image);
  }
}

// A shipping label in each language (tests/render/jobs/shipping.*): text,
// boxes, shapes, linear codes, QR and DataMatrix, all drawn.
TEST_F(Golden, ShippingLabelsRenderAsTheCheckedInImages) {
  const struct {
    std::string language;
    render::RenderResult (*renderer)(std::string_view, const render::RenderSettings&);
  } languages[] = {{"zpl", render::RenderZpl},
                   {"tspl", render::RenderTspl},
                   {"epl", render::RenderEpl},
                   {"cpcl", render::RenderCpcl}};
  for (const auto& language : languages) {
    const std::filesystem::path path =
        std::filesystem::path(VORN_SOURCE_DIR) / "tests/render/jobs" / ("shipping." + language.language);
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::string job{std::istreambuf_iterator<char>(file), {}};
    const render::RenderResult result = language.renderer(job, Settings(203));
    ASSERT_EQ(result.labels.size(), 1u) << language.language << "\n" << render::NotesText(result.notes);
    // CPCL notes the cell its resident fonts are drawn in; nothing else is noted.
    const std::string notes = render::NotesText(result.notes);
    // Any note holding one of these substrings fails the language, which the existing comment
    // allows only for CPCL's font-cell note.
    for (const char* unwanted : {"not drawn", "not applied", "clipped", "bad value", "unknown"}) {
      EXPECT_EQ(notes.find(unwanted), std::string::npos) << language.language << "\n" << notes;
    }
    // Its golden image is shipping_<language>_203.png.
    CheckGolden("shipping_" + language.language + "_203", result.labels[0].image);
  }
}

}  // namespace
}  // namespace vorn::test
