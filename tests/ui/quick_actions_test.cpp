// The main window's quick actions in demo mode against an in-process virtual
// printer: the printer information and status dialogs read what the printer
// reports (pictures kept under /tmp), the command buttons send their command,
// and a printer speaking ESC gets no information dialog.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"

namespace {

using vorn::sim::CommandKind;

struct Program {
  explicit Program(const std::string& model, const char* language = "-EN")
      : engine(*vorn::sim::FindProfile(model)),
        transports(engine),
        demo(language, std::make_unique<vorn::ui::WindowClock>(), &transports) {}

  void press(const char* button) { demo.window->findChild<QPushButton*>(button)->click(); }
  bool open(const char* button, const QString& dialog, const std::function<bool(QWidget*)>& ready,
            const std::function<void(QWidget*)>& handle) {
    return vorn::test::HandleModal([this, button] { press(button); }, handle,
                                   [&](QWidget* modal) { return modal->objectName() == dialog && ready(modal); });
  }
  bool journaled(CommandKind kind) const {
    for (const auto& command : engine.journal().commands()) {
      if (command.kind == kind) return true;
    }
    return false;
  }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
};

}  // namespace

class QuickActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void informationAndStatusShowWhatThePrinterReports() {
    Program program("Hornbeam");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Hornbeam"));
    QVERIFY(program.open(
        "btnPrinterInformation", "T_frmPrinterInformation",
        [](QWidget* form) { return !form->findChild<QLabel*>("lblFirmwareVerV")->text().isEmpty(); },
        [](QWidget* form) {
          QCOMPARE(form->findChild<QLabel*>("lblFirmwareVerV")->text(), QString("V 2.0.3.Beta1"));
          QCOMPARE(form->findChild<QLabel*>("lblPrintLengthV")->text(), QString("120.63 (m)"));
          QVERIFY(!form->findChild<QLabel*>("lblProduceDate")->isVisible());
          QVERIFY(form->grab().save("/tmp/vorn_printer_information.png"));
          form->findChild<QPushButton*>("btnClose")->click();
        }));

    program.engine.setValue("printer_status", "2006");
    QVERIFY(program.open(
        "Button4", "T_frmPrinterStatus",
        [](QWidget* form) { return !form->findChild<QPlainTextEdit*>("RichEdit1")->toPlainText().isEmpty(); },
        [&](QWidget* form) {
          const QString expected =
              QString::fromStdString(program.demo.app->ReadLangText("FormPrinterStatus_StandBy") + "\n" +
                                     program.demo.app->ReadLangText("FormPrinterStatus_Printing") + "\n" +
                                     program.demo.app->ReadLangText("FormPrinterStatus_CoverOpen") + "\n");
          auto* list = form->findChild<QPlainTextEdit*>("RichEdit1");
          QCOMPARE(list->toPlainText().remove('\r'), expected);
          program.engine.setValue("printer_status", "0002");
          form->findChild<QPushButton*>("btnRefresh")->click();
          QCOMPARE(list->toPlainText().remove('\r'),
                   QString::fromStdString(program.demo.app->ReadLangText("FormPrinterStatus_StandBy") + "\n"));
          QVERIFY(form->grab().save("/tmp/vorn_printer_status.png"));
          form->findChild<QPushButton*>("btnClose")->click();
        }));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  void commandButtonsSendTheirCommands() {
    Program program("Hornbeam");
    QVERIFY(program.demo.select("Hornbeam"));
    program.press("btnPrintConfigInfo");
    QVERIFY(program.journaled(CommandKind::SelfTest));
    program.press("btnStartLearn");
    QVERIFY(program.journaled(CommandKind::LabelLearn));
    program.press("btnModelTest");
    QVERIFY(program.journaled(CommandKind::DensityTest));
    program.demo.boxes.answerQuestions({false});
    program.press("btnFactorySetting");
    QVERIFY(!program.journaled(CommandKind::EscFactoryReset));
    program.demo.boxes.answerQuestions({true});
    program.press("btnFactorySetting");
    QVERIFY(program.journaled(CommandKind::EscFactoryReset));
  }

  // The dialog buttons open their dialogs: the label dialog for a printer
  // speaking TSPL, the console.
  void dialogButtonsOpenTheirDialogs() {
    Program program("Hornbeam");
    QVERIFY(program.demo.select("Hornbeam"));
    const auto any = [](QWidget*) { return true; };
    const auto close = [](QWidget* form) { qobject_cast<QDialog*>(form)->reject(); };
    QVERIFY(program.open("btnPrintText", "T_frmPrintTextLabel", any, close));
    QVERIFY(program.open("btnCommandTest", "T_frmCommandTest", any, close));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  void anEscPrinterGetsNoInformationDialog() {
    Program program("Poplar");
    QVERIFY(program.demo.select("Poplar"));
    program.press("btnPrinterInformation");
    QVERIFY(!program.demo.boxes.shown().empty());
    QCOMPARE(program.demo.boxes.shown().back().text, program.demo.app->texts.text("_Err_ProtocolFunction"));
  }
};

QTEST_MAIN(QuickActionsTest)
#include "quick_actions_test.moc"
