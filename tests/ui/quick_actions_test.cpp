// The main window's quick actions in demo mode against an in-process virtual
// printer: the printer information and status dialogs read what the printer
// reports (pictures kept under /tmp), the command buttons send their command,
// and a printer speaking ESC gets no information dialog. A walk over every
// printer of the demo presses each function button it shows.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "device/port_string.h"
#include "models/usb_identity.h"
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

// Every demo printer as an in-process virtual printer of its own, made on
// the first open of its loopback port, each on a port only one opener may hold
// (as a USB printer or a serial line), so a walk can read what each received.
class DemoEngines : public vorn::TransportFactory {
 public:
  void attach(const vorn::demo::DemoPrinters& demo) { demo_ = &demo; }
  std::unique_ptr<vorn::Transport> create(const vorn::PortSpec& port) override {
    Printer& printer = printerOn(port.tcpPort);
    return std::make_unique<vorn::test::SimTransport>(*printer.engine, port.text, printer.counts);
  }
  const vorn::sim::PrinterEngine& engineOf(const std::string& portString) {
    const auto port = vorn::ParsePortString(portString);
    return *printerOn(port ? port->tcpPort : 0).engine;
  }

 private:
  struct Printer {
    std::unique_ptr<vorn::sim::PrinterEngine> engine;
    std::shared_ptr<vorn::test::SimTransportCounts> counts;
  };
  Printer& printerOn(int port) {
    Printer& printer = printers_[port];
    if (printer.engine) return printer;
    vorn::sim::ModelProfile profile = vorn::sim::DefaultProfile();
    for (const vorn::demo::DemoPrinter& listed : demo_ != nullptr ? demo_->printers() : kNoPrinters) {
      if (listed.port != port) continue;
      profile = *vorn::sim::FindProfile(listed.model);
      if (listed.notes != vorn::demo::kDemoNotes) profile = vorn::sim::WithFirmware(profile, profile.earlierFirmware);
    }
    printer.engine = std::make_unique<vorn::sim::PrinterEngine>(profile);
    printer.counts = std::make_shared<vorn::test::SimTransportCounts>();
    printer.counts->exclusive = true;
    return printer;
  }

  inline static const std::vector<vorn::demo::DemoPrinter> kNoPrinters;
  const vorn::demo::DemoPrinters* demo_ = nullptr;
  std::map<int, Printer> printers_;
};

// A command a button must send: its kind and, where it has one, its key or action.
struct Sent {
  CommandKind kind;
  const char* name = nullptr;
};
// What one button of a model sends on a healthy printer.
struct ButtonTable {
  std::string button;
  std::vector<Sent> sent;
};

// The one box a button shows on a healthy printer of any model; every other
// button shows none.
const std::map<std::string, const char*> kButtonBoxes = {{"btnFrontLearn", "Lang_All_00210379_11"}};

// One model of each family, as its buttons speak to it.
const std::map<std::string, std::vector<ButtonTable>> kFamilyTables = {
    // TSPL: the fixed commands and the parameter block.
    {"Hornbeam",
     {{"btnPrinterInformation", {{CommandKind::GetJourney}, {CommandKind::GetVersion}}},
      {"btnPrintConfigInfo", {{CommandKind::SelfTest}}},
      {"btnStartLearn", {{CommandKind::LabelLearn}}},
      {"btnParameterSetting", {{CommandKind::BlockRead}}},
      {"btnFactorySetting", {{CommandKind::EscFactoryReset}}},
      {"btnModelTest", {{CommandKind::DensityTest}}},
      {"Button4", {{CommandKind::GetVal, "printer_status"}}}}},
    // ESC: its own bytes and the block behind the control bytes.
    {"Poplar",
     {{"btnPrintConfigInfo", {{CommandKind::EscSelfTest}}},
      {"btnParameterSetting", {{CommandKind::BlockRead}}},
      {"btnFactorySetting", {{CommandKind::EscFactoryReset}}}}},
    // CPCL through the key channel.
    {"Laurel",
     {{"btnPrinterInformation", {{CommandKind::GetVal, "mileage"}, {CommandKind::GetVal, "printer_version"}}},
      {"btnPrintConfigInfo", {{CommandKind::Do, "configguration_page"}}},
      {"btnStartLearn", {{CommandKind::Do, "calibrate_sensor"}}},
      {"btnFrontLearn", {{CommandKind::GetVal, "front_ad"}}},
      {"btnParameterSetting", {{CommandKind::GetKey}}},
      {"btnFactorySetting", {{CommandKind::Do, "factory_default"}}},
      {"Button4", {{CommandKind::GetVal, "printer_status"}}}}},
    // Rowan: key actions, the front command and numbered keys.
    {"Rowan",
     {{"btnPrinterInformation", {{CommandKind::GetVal, "mileage"}, {CommandKind::GetVal, "printer_version"}}},
      {"btnPrintConfigInfo", {{CommandKind::Do, "configguration_page"}}},
      {"btnStartLearn", {{CommandKind::Do, "calibrate_sensor"}}},
      {"btnFrontLearn", {{CommandKind::FrontLearn}}},
      {"btnParameterSetting", {{CommandKind::GetKey}}},
      {"btnFactorySetting", {{CommandKind::Do, "factory_default"}}},
      {"Button4", {{CommandKind::GetVal, "printer_status"}}}}},
    // Alder: fixed commands and numbered keys.
    {"Alder",
     {{"btnPrinterInformation", {{CommandKind::GetJourney}, {CommandKind::GetVersion}}},
      {"btnPrintConfigInfo", {{CommandKind::SelfTest}}},
      {"btnStartLearn", {{CommandKind::LabelLearn}}},
      {"btnParameterSetting", {{CommandKind::GetKey}}},
      {"btnFactorySetting", {{CommandKind::EscFactoryReset}}}}},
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

  // A quick action runs the selection again; when that finds another model
  // than the click did (another USB device attached since), the window's
  // fields and buttons show the model the action ran with.
  void theWindowFollowsTheSelectionAnActionRunsWith() {
    Program program("Cypress");
    vorn::App& app = *program.demo.app;
    app.attachedUsbDevices = [] { return std::vector<std::string>{std::string(vorn::kUsbIdCypress)}; };
    QVERIFY(program.demo.select("Cypress"));
    auto* scanTest = program.demo.window->findChild<QPushButton*>("btnScanTest");
    auto* baseName = program.demo.window->findChild<QLineEdit*>("edtPrtBasName");
    QVERIFY(scanTest->isVisible());
    QCOMPARE(baseName->text(), QString("Cypress"));

    app.attachedUsbDevices = [] { return std::vector<std::string>{std::string(vorn::kUsbIdCypressLite)}; };
    program.press("btnPrintConfigInfo");
    QCOMPARE(app.printer.PrtBasName, std::string("Cypress Lite"));
    QCOMPARE(baseName->text(), QString("Cypress Lite"));
    QVERIFY(!scanTest->isVisible());
  }

  void anEscPrinterGetsNoInformationDialog() {
    Program program("Poplar");
    QVERIFY(program.demo.select("Poplar"));
    program.press("btnPrinterInformation");
    QVERIFY(!program.demo.boxes.shown().empty());
    QCOMPARE(program.demo.boxes.shown().back().text, program.demo.app->texts.text("_Err_ProtocolFunction"));
  }

  // Every function button of every printer of the demo (each firmware row
  // too) is pressed once, confirmations answered "yes", each printer an
  // in-process virtual printer on a port only one opener may hold: no error
  // box and no other box appears where the family's table expects none, none
  // says the function is not available, and for the families of the table
  // each button's commands reach the printer.
  void everyFunctionButtonOfEveryPrinterDoesItsJob() {
    auto clock = std::make_unique<CountingWindowClock>();
    const CountingWindowClock& waits = *clock;
    DemoEngines engines;
    vorn::test::DemoProgram program("-EN", std::move(clock), &engines);
    QVERIFY(program.window);
    engines.attach(*program.demo);
    const std::string notAvailable = program.app->ReadLangText("FormMain_Label_MSGNotAvailable");
    ModalCloser closer(waits);
    auto* list = program.window->findChild<QTreeWidget*>("lvPrinterList");
    const auto* grid = program.window->findChild<QWidget*>("gpbFunction");
    int pressed = 0;
    std::set<std::string> checked;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      list->scrollToItem(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      const std::string model = item->text(0).toStdString();
      QCOMPARE(QString::fromStdString(program.app->printer.PrtDefName), item->text(0));
      const bool firstRow = item->text(vorn::test::kNotesColumn) == vorn::demo::kDemoNotes;
      const auto family = kFamilyTables.find(model);
      const vorn::sim::PrinterEngine& engine = engines.engineOf(program.app->printer.CurPortString);
      for (QPushButton* button : grid->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        const std::string name = button->objectName().toStdString();
        const std::string where = model + " " + name;
        const ButtonTable* table = nullptr;
        if (family != kFamilyTables.end() && firstRow) {
          for (const ButtonTable& entry : family->second) {
            if (entry.button == name) table = &entry;
          }
        }
        program.boxes.answerQuestions({true, true});
        const std::size_t before = program.boxes.shown().size();
        const std::size_t journalBefore = engine.journal().commands().size();
        QTest::mouseClick(button, Qt::LeftButton);
        ++pressed;
        const auto box = kButtonBoxes.find(name);
        const std::string expectedBox = box != kButtonBoxes.end() ? program.app->ReadLangText(box->second) : "";
        for (std::size_t i = before; i < program.boxes.shown().size(); ++i) {
          const auto& shown = program.boxes.shown()[i];
          if (shown.kind == vorn::ScriptedMessageBoxes::Kind::Question) continue;
          const std::string what = where + " showed: " + shown.text;
          QVERIFY2(shown.text.find(notAvailable) == std::string::npos, what.c_str());
          QVERIFY2(shown.text == expectedBox, what.c_str());
        }
        if (table != nullptr) {
          checked.insert(where);
          const auto& commands = engine.journal().commands();
          for (const Sent& sent : table->sent) {
            const bool found =
                std::any_of(commands.begin() + static_cast<std::ptrdiff_t>(journalBefore), commands.end(),
                            [&sent](const vorn::sim::JournalEntry& entry) {
                              return entry.kind == sent.kind && (sent.name == nullptr || entry.name == sent.name);
                            });
            const std::string what = where + " did not send " + (sent.name ? sent.name : "its command") + " (" +
                                     std::to_string(static_cast<int>(sent.kind)) + ")";
            QVERIFY2(found, what.c_str());
          }
        }
        // The window takes the next press only once the last one has ended.
        QVERIFY2(QApplication::activeModalWidget() == nullptr, where.c_str());
      }
    }
    // Every button of the tables was shown and pressed.
    for (const auto& [model, buttons] : kFamilyTables) {
      for (const ButtonTable& entry : buttons) {
        const std::string where = model + " " + entry.button;
        QVERIFY2(checked.count(where) == 1, (where + " was not pressed").c_str());
      }
    }
    QVERIFY(pressed > list->topLevelItemCount() * 4);
    QVERIFY(!closer.opened_.isEmpty());
  }
};

QTEST_MAIN(QuickActionsTest)
#include "quick_actions_test.moc"
