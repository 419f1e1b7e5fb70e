// The main window's quick actions in demo mode against an in-process virtual
// printer: the printer information and status dialogs read what the printer
// reports (pictures kept under /tmp), the command buttons send their command,
// and a printer speaking ESC gets no information dialog. A walk over every
// printer of the demo presses each function button it shows.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/demo_program.h"
#include "ui/scaled_window_clock.h"

namespace {

using vorn::sim::CommandKind;

// The window clock (its time scaled), counting the waits in progress, so that
// a test closes a window only between two exchanges with the printer, as an
// operator can.
class CountingWindowClock : public vorn::test::ScaledWindowClock {
 public:
  void sleepMs(int milliseconds) override {
    ++waiting_;
    ScaledWindowClock::sleepMs(milliseconds);
    --waiting_;
  }
  [[nodiscard]] bool waiting() const { return waiting_ > 0; }

 private:
  int waiting_ = 0;
};

// Closes every modal window that opens once it is idle: no wait on the
// printer in progress and no timer of the window's own running.
class ModalCloser {
 public:
  explicit ModalCloser(const CountingWindowClock& clock) : clock_(clock) {
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || clock_.waiting()) return;
      for (const QTimer* timer : modal->findChildren<QTimer*>()) {
        if (timer->isActive()) return;
      }
      opened_ << modal->objectName();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
      } else {
        modal->close();
      }
    });
    watch_.start();
  }
  QStringList opened_;

 private:
  const CountingWindowClock& clock_;
  QTimer watch_;
};

struct Program {
  explicit Program(const std::string& model, const char* language = "-EN")
      : engine(*vorn::sim::FindProfile(model)),
        transports(engine),
        demo(language, std::make_unique<vorn::test::ScaledWindowClock>(), &transports) {}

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

  // The file button decides the file manager from the printer its action
  // refreshed, not from what the selected-printer state held before the press.
  void theFileButtonOpensTheManagerOfTheRefreshedPrinter() {
    Program program("Juniper");
    QVERIFY(program.demo.select("Juniper"));
    program.demo.app->printer.PrtBasName = "Hornbeam";
    QString opened;
    QVERIFY(vorn::test::HandleModal([&] { program.press("Button2"); },
                                    [&](QWidget* form) { opened = form->objectName(); }));
    QCOMPARE(opened, QString("TfrmDLFile_Oak"));
    QCOMPARE(program.demo.app->printer.PrtBasName, std::string("Juniper"));
  }

  void anEscPrinterGetsNoInformationDialog() {
    Program program("Poplar");
    QVERIFY(program.demo.select("Poplar"));
    program.press("btnPrinterInformation");
    QVERIFY(!program.demo.boxes.shown().empty());
    QCOMPARE(program.demo.boxes.shown().back().text, program.demo.app->texts.text("_Err_ProtocolFunction"));
  }

  // Every function button of every printer of the demo (each firmware row
  // too) is pressed once, confirmations answered "yes": none says the
  // function is not available.
  void everyFunctionButtonOfEveryPrinterDoesItsJob() {
    auto clock = std::make_unique<CountingWindowClock>();
    const CountingWindowClock& waits = *clock;
    vorn::test::DemoProgram program("-EN", std::move(clock));
    QVERIFY(program.window);
    const std::string notAvailable = program.app->ReadLangText("FormMain_Label_MSGNotAvailable");
    ModalCloser closer(waits);
    auto* list = program.window->findChild<QTreeWidget*>("lvPrinterList");
    const auto* grid = program.window->findChild<QWidget*>("gpbFunction");
    int pressed = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      list->scrollToItem(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      QCOMPARE(QString::fromStdString(program.app->printer.PrtDefName), item->text(0));
      for (QPushButton* button : grid->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        const std::string where = item->text(0).toStdString() + " " + button->objectName().toStdString();
        program.boxes.answerQuestions({true, true});
        const std::size_t before = program.boxes.shown().size();
        QTest::mouseClick(button, Qt::LeftButton);
        ++pressed;
        for (std::size_t i = before; i < program.boxes.shown().size(); ++i) {
          QVERIFY2(program.boxes.shown()[i].text.find(notAvailable) == std::string::npos, where.c_str());
        }
        // The window takes the next press only once the last one has ended.
        QVERIFY2(QApplication::activeModalWidget() == nullptr, where.c_str());
      }
    }
    QVERIFY(pressed > list->topLevelItemCount() * 4);
    QVERIFY(!closer.opened_.isEmpty());
  }
};

QTEST_MAIN(QuickActionsTest)
#include "quick_actions_test.moc"
