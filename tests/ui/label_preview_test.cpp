// The preview beside the test-print dialogs' text, in demo mode with every
// port carried to an in-process virtual printer of the dialog's model: typing
// draws the text, a change of encoding redraws it, and the label shown is the
// one the printer receives on print. The file manager shows a template file's
// label before it is downloaded. Pictures of each dialog with its preview are
// kept under /tmp, in English and in Chinese.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <string>

#include "app/print_text_preview.h"
#include "render/font_files.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"
#include "ui/common/label_preview.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/modal_dialog.h"
#include "ui/print/print_text_form.h"
#include "ui/print/print_text_label.h"
#include "ui/print_dialog_program.h"
#include "ui/transfer/form_dlfile.h"

namespace {

using vorn::sim::CommandKind;
using vorn::sim::JournalEntry;

using Program = vorn::test::PrintDialogProgram;
using vorn::test::Print;
using vorn::test::Type;

vorn::ui::LabelPreview* PreviewOf(QWidget* dialog) {
  return dialog->findChild<vorn::ui::LabelPreview*>("LabelPreview");
}

std::size_t BlackDots(const QImage& label) {
  std::size_t black = 0;
  for (int y = 0; y < label.height(); ++y) {
    for (int x = 0; x < label.width(); ++x) black += label.pixelIndex(x, y) == 1 ? 1 : 0;
  }
  return black;
}

// The first label the preview shows, or an empty image.
QImage Shown(QWidget* dialog) {
  const auto& labels = PreviewOf(dialog)->labels();
  return labels.empty() ? QImage() : labels.front();
}

QString Notes(QWidget* dialog) { return dialog->findChild<QLabel*>("lblPreviewNotes")->text(); }

// The labels the printer's copy of a job renders to.
std::vector<QImage> Rendered(vorn::JobLanguage language, const JournalEntry& job) {
  vorn::render::TextRasteriser text(vorn::render::InstalledFontFiles());
  vorn::PreviewJob received;
  received.language = language;
  received.bytes.assign(job.raw.begin(), job.raw.end());
  received.codePage = 936;
  std::vector<QImage> labels;
  for (const auto& label : vorn::RenderPreviewJob(received, text).labels) {
    labels.push_back(vorn::ui::LabelToImage(label.image));
  }
  return labels;
}

bool Picture(QWidget* dialog, const char* path) {
  dialog->show();
  return QTest::qWaitForWindowExposed(dialog) && dialog->grab().save(path);
}

}  // namespace

class LabelPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void typingDrawsTheTextAndThePrintedLabelIsTheOneShown() {
    Program program("Hawthorn", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintTextLabel dialog(*program.demo.app, program.demo.window.get(), "48");
    dialog.show();
    QTRY_VERIFY(!Shown(&dialog).isNull());
    QCOMPARE(BlackDots(Shown(&dialog)), std::size_t{0});
    QCOMPARE(Shown(&dialog).size(), QSize(30 * 8, 30 * 8));

    Type(&dialog, "Vorn");
    QTRY_VERIFY(BlackDots(Shown(&dialog)) > 0);
    const QImage first = Shown(&dialog);
    Type(&dialog, "Vorn\n测试");
    QTRY_VERIFY(Shown(&dialog) != first);
    dialog.findChild<QLineEdit*>("txtPrintableWidth")->setText("40");
    QTRY_COMPARE(Shown(&dialog).width(), 40 * 8);
    QVERIFY(Notes(&dialog).isEmpty());

    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::TsplJob);
    const std::vector<QImage> printed = Rendered(vorn::JobLanguage::kTspl, jobs[0]);
    QCOMPARE(printed.size(), std::size_t{1});
    QVERIFY(printed[0] == Shown(&dialog));
  }

  void theRowanPreviewIsTheCpclPageThePrinterReceives() {
    Program program("Rowan", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintTextLabelCpclRowanbt dialog(*program.demo.app, program.demo.window.get(), "72");
    dialog.show();
    dialog.findChild<QLineEdit*>("txtPrintableWidth")->setText("48");
    Type(&dialog, "ab\ncd");
    QTRY_VERIFY(BlackDots(Shown(&dialog)) > 0);
    QCOMPARE(Shown(&dialog).width(), 48 * 8);
    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::CpclPage);
    const std::vector<QImage> printed = Rendered(vorn::JobLanguage::kCpcl, jobs[0]);
    QCOMPARE(printed.size(), std::size_t{1});
    QVERIFY(printed[0] == Shown(&dialog));
  }

  // Text the system's code page lacks is refused by the print and named by
  // the preview; choosing UTF-8 draws it.
  void choosingTheEncodingRedrawsThePreview() {
    Program program("Juniper", vorn::kProtocolZpl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintText dialog(*program.demo.app, program.demo.window.get());
    dialog.show();
    Type(&dialog, "Việt");
    QTRY_VERIFY(Notes(&dialog).contains(QString::fromUtf8("ệ")));
    QVERIFY(PreviewOf(&dialog)->labels().empty());
    dialog.findChild<QCheckBox*>("CheckBox1")->click();
    QCOMPARE(dialog.findChild<QComboBox*>("cmbInternationalCharacter")->currentIndex(), 0);
    QTRY_VERIFY(!PreviewOf(&dialog)->labels().empty());
    QVERIFY(BlackDots(Shown(&dialog)) > 0);
    QVERIFY(!Notes(&dialog).contains(QString::fromUtf8("ệ")));
    // The "viet_mode" line the print sends first is no page command; the
    // preview leaves it out, so no note names the job's line 1.
    QVERIFY(!Notes(&dialog).contains(QRegularExpression("[( ]1[,)]")));

    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::ZplLabel);
    vorn::render::TextRasteriser text(vorn::render::InstalledFontFiles());
    vorn::PreviewJob received{vorn::JobLanguage::kZpl, std::string(jobs[0].raw.begin(), jobs[0].raw.end()), 65001, {}};
    const auto printed = vorn::RenderPreviewJob(received, text);
    QCOMPARE(printed.labels.size(), std::size_t{1});
    QVERIFY(vorn::ui::LabelToImage(printed.labels[0].image) == Shown(&dialog));
  }

  // The plain dialog draws the job of the printer's language: the same text
  // is another label in EPL than in ZPL.
  void thePlainDialogDrawsTheJobOfThePrintersLanguage() {
    QImage zpl;
    for (const int protocol : {vorn::kProtocolZpl, vorn::kProtocolEpl}) {
      Program program("Hawthorn", protocol);
      QVERIFY(program.selected);
      vorn::ui::T_frmPrintText dialog(*program.demo.app, program.demo.window.get());
      dialog.show();
      Type(&dialog, "Vorn 123");
      QTRY_VERIFY(BlackDots(Shown(&dialog)) > 0);
      if (protocol == vorn::kProtocolZpl) {
        zpl = Shown(&dialog);
      } else {
        QVERIFY(Shown(&dialog) != zpl);
      }
    }
  }

  // A template file chosen for download shows its label in the language
  // chosen for it; a language no renderer reads says so instead.
  void theFileManagerShowsTheChosenTemplate() {
    Program program("Hornbeam", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "price.prn",
                          "SIZE 40 mm,20 mm\r\nCLS\r\nTEXT 20,20,\"3\",0,1,1,\"PRICE 9.90\"\r\nPRINT 1\r\n");
    QVERIFY(vorn::test::HandleModal(
        [&] { QTest::mouseClick(program.demo.window->findChild<QPushButton*>("Button2"), Qt::LeftButton); },
        [&](QWidget* form) {
          auto* dialog = qobject_cast<vorn::ui::TfrmDLFile*>(form);
          auto* preview = PreviewOf(form);
          QVERIFY(!preview->isVisible());
          form->findChild<QComboBox*>("cmbFileType")->setCurrentIndex(1);
          form->findChild<QComboBox*>("cmbPPL")->setCurrentText("TSPL");
          QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "price.prn")));
          QVERIFY(preview->isVisible());
          QTRY_VERIFY(BlackDots(Shown(form)) > 0);
          QCOMPARE(Shown(form).size(), QSize(40 * 8, 20 * 8));
          QVERIFY(form->grab().save("/tmp/vorn_preview_file_manager_en.png"));
          form->findChild<QComboBox*>("cmbPPL")->setCurrentText("DPL");
          QTRY_VERIFY(preview->labels().empty());
          QVERIFY(Notes(form).contains("DPL"));
          form->close();
        },
        [](QWidget* modal) { return modal->objectName() == "TfrmDLFile"; }));
  }

  void eachDialogWithItsPreviewInEnglishAndChinese() {
    for (const char* language : {"-EN", "-CN"}) {
      const std::string suffix = std::string(language) == "-EN" ? "en" : "zh_cn";
      Program label("Hawthorn", vorn::kProtocolTspl, language);
      QVERIFY(label.selected);
      vorn::ui::T_frmPrintTextLabel labelDialog(*label.demo.app, label.demo.window.get(), "48");
      Type(&labelDialog, QString::fromUtf8("Vorn 123\n标签测试"));
      labelDialog.show();
      QTRY_VERIFY(BlackDots(Shown(&labelDialog)) > 0);
      QVERIFY(Picture(&labelDialog, ("/tmp/vorn_preview_label_" + suffix + ".png").c_str()));
      QVERIFY(vorn::test::TextsFit(&labelDialog));

      Program rowan("Rowan", vorn::kProtocolTspl, language);
      QVERIFY(rowan.selected);
      vorn::ui::T_frmPrintTextLabelCpclRowanbt rowanDialog(*rowan.demo.app, rowan.demo.window.get(), "72");
      Type(&rowanDialog, "Rowan\nCPCL");
      rowanDialog.show();
      QTRY_VERIFY(BlackDots(Shown(&rowanDialog)) > 0);
      QVERIFY(Picture(&rowanDialog, ("/tmp/vorn_preview_rowan_" + suffix + ".png").c_str()));

      Program plain("Sequoia", vorn::kProtocolCpcl, language);
      QVERIFY(plain.selected);
      vorn::ui::T_frmPrintText plainDialog(*plain.demo.app, plain.demo.window.get());
      Type(&plainDialog, "Vorn 123\nCPCL");
      plainDialog.show();
      QTRY_VERIFY(BlackDots(Shown(&plainDialog)) > 0);
      QVERIFY(Picture(&plainDialog, ("/tmp/vorn_preview_plain_" + suffix + ".png").c_str()));
    }
  }
};

QTEST_MAIN(LabelPreviewTest)
#include "label_preview_test.moc"
