// The three test-print dialogs in demo mode, each opened on the printer it is
// made for with every port carried to an in-process virtual printer of that
// model: the operator types a text and prints, and the printer's journal shows
// the job in its language. A picture of each dialog is kept under /tmp, one
// in Chinese too.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <string>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/print/print_text_form.h"
#include "ui/print/print_text_label.h"
#include "ui/print_dialog_program.h"

namespace {

using vorn::sim::CommandKind;
using vorn::sim::JournalEntry;

using Program = vorn::test::PrintDialogProgram;
using vorn::test::Print;
using vorn::test::Type;

// The edit loses the focus, as a click elsewhere does.
void Leave(QWidget* edit) {
  // A FocusOut event sent directly runs the dialog's exit check without the window needing real
  // keyboard focus.
  QFocusEvent left(QEvent::FocusOut);
  QCoreApplication::sendEvent(edit, &left);
}

// The dialog is shown and the test waits until it is exposed, so grab captures painted pixels
// before saving the PNG. It returns false if the wait times out or the save fails, which fails the
// caller's QVERIFY.
bool Picture(QWidget* dialog, const char* path) {
  dialog->show();
  return QTest::qWaitForWindowExposed(dialog) && dialog->grab().save(path);
}

}  // namespace

class PrintTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The "48" given to the label dialog becomes the width's upper limit, shown as "(10-48)mm".
  // Traced: typing "x5" keeps only "5" because the key filter drops the letter, and leaving the
  // field raises it to the minimum of 10. A height of 300 is lowered to 210, and a width of 99 is
  // lowered to 48.
  void theLabelDialogPrintsATsplJobAndClampsTheSize() {
    Program program("Hawthorn", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintTextLabel dialog(*program.demo.app, program.demo.window.get(), "48");
    QVERIFY(Picture(&dialog, "/tmp/vorn_print_text_label.png"));
    QCOMPARE(dialog.findChild<QLabel*>("lblMultiple1")->text(), QString("(10-48)mm"));
    auto* width = dialog.findChild<QLineEdit*>("txtPrintableWidth");
    auto* height = dialog.findChild<QLineEdit*>("txtPrintableHeigh");
    width->setText("");
    QTest::keyClicks(width, "x5");
    QCOMPARE(width->text(), QString("5"));
    Leave(width);
    QCOMPARE(width->text(), QString("10"));
    height->setText("300");
    Leave(height);
    QCOMPARE(height->text(), QString("210"));
    width->setText("99");
    Leave(width);
    QCOMPARE(width->text(), QString("48"));

    Type(&dialog, "Vorn\n测试");
    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::TsplJob);
    // The Latin line reaches the TSPL job unchanged, while the Chinese line arrives as code-page
    // bytes rather than the UTF-8 that was typed.
    QCOMPARE(jobs[0].value, std::string("Vorn\n\xB2\xE2\xCA\xD4"));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  // A character with no form in the code page stops the print: no job is sent, and the one box
  // shown names that character.
  void theLabelDialogNamesCharactersItsCodePageLacks() {
    Program program("Hawthorn", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintTextLabel dialog(*program.demo.app, program.demo.window.get(), "48");
    Type(&dialog, "ok 😀");
    Print(&dialog);
    QVERIFY(program.jobs().empty());
    QCOMPARE(program.demo.boxes.shown().size(), std::size_t{1});
    QVERIFY(program.demo.boxes.shown()[0].text.find("😀") != std::string::npos);
  }

  // With a width of 72 the page header carries PW 576, which is eight dots for each millimetre.
  // Each typed line becomes its own TEXT command, the second placed 54 dots below the first, at y
  // 10 and then y 64.
  void theRowanDialogPrintsOneCpclPage() {
    Program program("Rowan", vorn::kProtocolTspl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintTextLabelCpclRowanbt dialog(*program.demo.app, program.demo.window.get(), "72");
    QVERIFY(Picture(&dialog, "/tmp/vorn_print_text_label_rowan.png"));
    dialog.findChild<QLineEdit*>("txtPrintableWidth")->setText("72");
    Type(&dialog, "ab\ncd");
    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::CpclPage);
    QCOMPARE(std::string(jobs[0].raw.begin(), jobs[0].raw.end()),
             std::string("! 0 200 200 240 1\r\n PW 576\r\nTEXT 5 0 10 10 ab\r\nTEXT 5 0 10 64 cd\r\nPRINT\r\n"));
  }

  void thePlainDialogPrintsUtf8ZplAfterTheVietMode() {
    Program program("Juniper", vorn::kProtocolZpl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintText dialog(*program.demo.app, program.demo.window.get());
    auto* box = dialog.findChild<QCheckBox*>("CheckBox1");
    auto* list = dialog.findChild<QComboBox*>("cmbInternationalCharacter");
    // The international-character list stays disabled until CheckBox1 is ticked, and then starts
    // at its first item.
    QVERIFY(!list->isEnabled());
    box->click();
    QVERIFY(list->isEnabled());
    QCOMPARE(list->currentIndex(), 0);
    Type(&dialog, "Việt\n测试");
    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::ZplLabel);
    // ZPL takes the mixed Vietnamese and Chinese text in UTF-8, exactly as typed.
    QCOMPARE(jobs[0].value, std::string("Việt\n测试"));
    // The scan covers the whole journal, so it proves that viet_mode was set but not where that
    // happened relative to the label.
    bool vietMode = false;
    for (const JournalEntry& entry : program.engine.journal().commands()) {
      vietMode = vietMode || (entry.kind == CommandKind::SetVal && entry.name == "viet_mode");
    }
    QVERIFY(vietMode);
  }

  // A printer speaking ESC takes the text as it stands: typed lines end in
  // CR LF, the job in LF.
  void thePlainDialogSendsTypedLinesWithCrLf() {
    Program program("Hawthorn", vorn::kProtocolEsc);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintText dialog(*program.demo.app, program.demo.window.get());
    Type(&dialog, "ab\ncd");
    Print(&dialog);
    const vorn::Bytes& received = program.engine.journal().received();
    // ends_with checks only the tail of everything received, so any bytes the dialog sends before
    // the text are not compared.
    QVERIFY(std::string(received.begin(), received.end()).ends_with("ab\r\ncd\n"));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  // Sequoia answers the paper-mode query with label paper: one CPCL page.
  void thePlainDialogOfACpclPrinterAsksThePaperModeAndPrintsAPage() {
    Program program("Sequoia", vorn::kProtocolCpcl);
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintText dialog(*program.demo.app, program.demo.window.get());
    QVERIFY(Picture(&dialog, "/tmp/vorn_print_text.png"));
    Type(&dialog, "ab\ncd");
    Print(&dialog);
    const auto jobs = program.jobs();
    QCOMPARE(jobs.size(), std::size_t{1});
    QCOMPARE(jobs[0].kind, CommandKind::CpclPage);
    // The CPCL page's value keeps the typed LF line break unchanged.
    QCOMPARE(jobs[0].value, std::string("ab\ncd"));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  void eachDialogShowsItsTextsInChinese() {
    // "-CN" starts the program in Chinese. The checks below compare the dialogs' titles against
    // the same text lookups the dialogs use, not against fixed strings.
    Program program("Hawthorn", vorn::kProtocolTspl, "-CN");
    QVERIFY(program.selected);
    vorn::ui::T_frmPrintText plain(*program.demo.app, program.demo.window.get());
    Type(&plain, "打印测试 設置機器碼");
    QVERIFY(Picture(&plain, "/tmp/vorn_print_text_zh_cn.png"));
    QCOMPARE(plain.windowTitle(), QString::fromStdString(program.text("FormPrintText_Caption")));
    // The group box's title is the looked-up text prefixed with three spaces.
    QCOMPARE(plain.findChild<QGroupBox*>("gpbLanguage")->title(),
             "   " + QString::fromStdString(program.text("FormPrintText_chkLanguage")));
    vorn::ui::T_frmPrintTextLabel label(*program.demo.app, program.demo.window.get(), "48");
    Type(&label, "标签测试");
    QVERIFY(Picture(&label, "/tmp/vorn_print_text_label_zh_cn.png"));
    QVERIFY(vorn::test::TextsFit(&label));
  }
};

QTEST_MAIN(PrintTextTest)
#include "print_text_test.moc"
