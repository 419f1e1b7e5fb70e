/*
 * Checks that what a print dialog previews is exactly what its print sends. A fixture starts a
 * fresh program against a virtual printer of a chosen model and protocol. Each case builds the
 * preview job from a dialog request, prints the same request, and compares the bytes the printer
 * received. Other tests cover refused text, which yields no bytes and no rendered label, and
 * template files, whose bytes are previewed unchanged in the chosen language.
 */
#include "app/print_text_preview.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/printer_selection.h"
#include "app/template_preview.h"
#include "render/font_files.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

constexpr const char* kPort = "NET,127.0.0.1:9100";

// A dialog's preview job against what its print sends to a virtual printer
// of the same model.
class PrintTextPreviewTest : public ::testing::Test {
 protected:
  // A fresh program and printer for each use.
  void use(const std::string& model, int protocol) {
    // The old program goes first, because it points at the transport factory that the next lines
    // replace together with the engine it drives.
    fixture.reset();
    engine = std::make_unique<sim::PrinterEngine>(*sim::FindProfile(model));
    transports = std::make_unique<test::SimTransportFactory>(*engine);
    fixture = std::make_unique<test::AppFixture>();
    fixture->transports = transports.get();
    fixture->copyShippedData();
    App& app = fixture->start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({model, "NET", kPort, "0"});
    // Set after the selection, so the case's protocol overrides whatever the selection chose.
    app.printer.CurProtocolType = protocol;
  }
  App& app() { return fixture->app(); }
  std::string received() const {
    return std::string(engine->journal().received().begin(), engine->journal().received().end());
  }

  std::unique_ptr<sim::PrinterEngine> engine;
  std::unique_ptr<test::SimTransportFactory> transports;
  std::unique_ptr<test::AppFixture> fixture;
};

// A label 40 mm wide and 30 mm high, the same request for preview and print.
LabelPrintRequest Label(std::string text) {
  LabelPrintRequest request;
  request.choice.text = std::move(text);
  request.width = "40";
  request.height = "30";
  return request;
}

PlainPrintRequest Plain(std::string text) {
  PlainPrintRequest request;
  request.choice.text = std::move(text);
  return request;
}

// The job a print sends ends with the preview's bytes: what comes before is
// a query or a setting, never part of the label.
TEST_F(PrintTextPreviewTest, ThePreviewIsTheJobThePrintSends) {
  struct Case {
    std::string model;
    int protocol;
    JobLanguage language;
    std::function<PreviewJob(App&)> preview;
    std::function<void(App&)> print;
  };
  const std::string text = "Vorn\n\xE6\xB5\x8B\xE8\xAF\x95";  // "测试"
  const auto label = [text](App& a) { return LabelDialogPreviewJob(a, Label(text)); };
  const auto printLabel = [text](App& a) { PrintTextLabel(a, Label(text)); };
  const auto plain = [text](App& a) { return PlainDialogPreviewJob(a, Plain(text)); };
  // Only the bytes received matter here, so the print's returned corrections are dropped.
  const auto printPlain = [text](App& a) { static_cast<void>(PrintTextPlain(a, Plain(text))); };
  const std::vector<Case> cases = {
      {"Hawthorn", kProtocolTspl, JobLanguage::kTspl, label, printLabel},
      {"Juniper Plus", kProtocolZpl, JobLanguage::kZpl, plain, printPlain},
      {"Juniper Plus", kProtocolEpl, JobLanguage::kEpl, plain, printPlain},
      {"Mahogany", kProtocolCpcl, JobLanguage::kText, plain, printPlain},
      {"Sequoia", kProtocolCpcl, JobLanguage::kCpcl, plain, printPlain},
      {"Willow", kProtocolCpcl, JobLanguage::kZpl, plain, printPlain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + " " + std::to_string(c.protocol));
    // Each case gets a new engine in use(), so received() holds only this case's traffic.
    use(c.model, c.protocol);
    // The preview is taken before the print on the same program, so both see the same printer
    // settings.
    const PreviewJob preview = c.preview(app());
    c.print(app());
    EXPECT_TRUE(preview.refusal.empty());
    EXPECT_EQ(preview.language, c.language);
    ASSERT_FALSE(preview.bytes.empty());
    EXPECT_TRUE(received().ends_with(preview.bytes)) << received() << "\n---\n" << preview.bytes;
  }
}

TEST_F(PrintTextPreviewTest, TextThePrintWouldRefuseIsNamedInsteadOfALabel) {
  use("Hawthorn", kProtocolTspl);
  // Text the print would refuse for the model's code page.
  const PreviewJob preview = LabelDialogPreviewJob(app(), Label("ok \xF0\x9F\x98\x80"));
  EXPECT_TRUE(preview.bytes.empty());
  EXPECT_NE(preview.refusal.find("\xF0\x9F\x98\x80"), std::string::npos);
  render::TextRasteriser text(render::InstalledFontFiles());
  // With no bytes to draw, rendering yields no label.
  EXPECT_TRUE(RenderPreviewJob(preview, text).labels.empty());
}

TEST_F(PrintTextPreviewTest, ATemplateIsItsFileInTheChosenLanguage) {
  use("Hornbeam", kProtocolTspl);
  test::TempDir dir;
  const std::string job = "SIZE 40 mm,20 mm\r\nCLS\r\nBAR 10,10,100,4\r\nPRINT 1\r\n";
  test::WriteFile(dir / "t.prn", job);
  const PreviewJob tspl = TemplateFilePreviewJob(app(), dir.dir() + "t.prn", "TSPL");
  EXPECT_EQ(tspl.language, JobLanguage::kTspl);
  EXPECT_EQ(tspl.bytes, job);
  render::TextRasteriser text(render::InstalledFontFiles());
  const render::RenderResult drawn = RenderPreviewJob(tspl, text);
  ASSERT_EQ(drawn.labels.size(), 1u);
  // BAR 10,10,100,4 covers 100 by 4 dots, so 400 black dots are the whole label.
  EXPECT_EQ(drawn.labels[0].image.blackCount(), 400u);

  // An unknown language and a missing file are each refused with a message naming the cause.
  EXPECT_NE(TemplateFilePreviewJob(app(), dir.dir() + "t.prn", "DPL").refusal.find("DPL"), std::string::npos);
  EXPECT_NE(TemplateFilePreviewJob(app(), dir.dir() + "none.prn", "ZPL").refusal.find("none.prn"), std::string::npos);
}

}  // namespace
}  // namespace vorn
