/*
 * Drives the printer manager dialog in add mode over a fully started program built in a temporary
 * folder from the shipped data files, with an Option.ini that picks the edition through OemCo. No
 * port is ever opened: the transport factory returns null, and the lists of system ports come from
 * a lambda that a test can switch to report none. The tests check the default model and port type,
 * which panel shows for each port type, the port string and the line written to PrinterList.txt,
 * which addresses are accepted, the message shown when there are no ports, and the button layout
 * of an edition that hides the connection test. Each test, and each address case, builds its own
 * Program, so the list file starts out absent.
 */
#include "ui/main/printer_manage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "device/transport.h"
#include "support/temp_dir.h"

namespace {

// No port is opened in these tests.
class NoTransports : public vorn::TransportFactory {
 public:
  // Every port spec gets a null transport.
  std::unique_ptr<vorn::Transport> create(const vorn::PortSpec&) override { return nullptr; }
};

// A started program of an edition with the shipped data files, and the
// printer manager's context over it.
struct Program {
  // The shipped files are copied and Option.ini is overwritten before the App is made and started,
  // so the edition under test comes from oemCo. The system language is fixed at 1033 so that
  // startup does not depend on the host. The startup, main-window-created and first-shown steps
  // run in that order, and only then are PrinterLib and the manager's context built over the App.
  explicit Program(const std::string& oemCo) {
    std::filesystem::create_directories(dir / "exe" / "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::test::WriteFile(dir / "exe" / "files" / "Option.ini", "[Option]\nToolType=Label\nOemCo=" + oemCo + "\n");
    app = std::make_unique<vorn::App>(vorn::AppPaths{dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"},
                                      boxes, clock);
    app->systemLanguageId = [] { return 1033; };
    const std::vector<std::string> commandLine{dir.dir() + "exe/vorn-utility", "-EN"};
    vorn::RunStartup(*app, commandLine);
    vorn::OnMainWindowCreated(*app, commandLine);
    vorn::OnMainWindowFirstShown(*app);
    printers = std::make_unique<vorn::PrinterLib>(transports, app->printer, clock);
    context = std::make_unique<vorn::PrinterManageContext>(vorn::PrinterManageContext{
        *app,
        *printers,
        [this](const std::string& kind) {
          // With no ports present, an empty list comes back with the flag set. Otherwise "COM"
          // gets two serial ports and every other kind gets LPT1:. The model names that follow are
          // the ones offered, Hawthorn first, which is why it is the dialog's default.
          if (!portsPresent) return vorn::PrinterPorts{{}, true};
          return vorn::PrinterPorts{
              kind == "COM" ? std::vector<std::string>{"COM1:", "COM3:"} : std::vector<std::string>{"LPT1:"}, false};
        },
        {"Hawthorn", "Fir"}});
  }

  // Declared first, so the temporary folder is destroyed last, after the App that reads and writes
  // files in it.
  vorn::test::TempDir dir;
  vorn::ScriptedMessageBoxes boxes;
  vorn::VirtualClock clock;
  NoTransports transports;
  // The system's printer ports: two serial ports and a parallel one, or none at all.
  bool portsPresent = true;
  // The pointers are destroyed in reverse order: the context first, then the printers, then the
  // App, each before the boxes and the clock they were given.
  std::unique_ptr<vorn::App> app;
  std::unique_ptr<vorn::PrinterLib> printers;
  std::unique_ptr<vorn::PrinterManageContext> context;
};

template <typename T>
T* Control(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(name);
  // qFatal stops the whole run with the control's name, rather than letting a test go on with a
  // null pointer after a control is renamed.
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

}  // namespace

class PrinterManageTest : public QObject {
  Q_OBJECT

 private slots:
  void addModeBuildsThePortStringFromItsControls() {
    Program program("");
    vorn::ui::T_frmPrinterManage_Label dialog(*program.context, vorn::PrinterManageMode::kAdd);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Printer settings"));
    QCOMPARE(Control<QPushButton>(dialog, "btnClose")->text(), QString("Close"));
    QCOMPARE(Control<QComboBox>(dialog, "cmbPrinterName")->currentText(), QString("Hawthorn"));
    auto* portType = Control<QComboBox>(dialog, "cmbPortType");
    QCOMPARE(portType->currentText(), QString("USB"));
    QVERIFY(Control<QWidget>(dialog, "pnlUSB")->isVisible());

    portType->setCurrentIndex(portType->findText("NET"));
    QVERIFY(Control<QWidget>(dialog, "pnlTCPIP")->isVisible());
    QVERIFY(!Control<QWidget>(dialog, "pnlUSB")->isVisible());
    QCOMPARE(Control<QLineEdit>(dialog, "txtIPAddress")->text(), QString("192.168.0.33"));

    portType->setCurrentIndex(portType->findText("COM"));
    QVERIFY(Control<QWidget>(dialog, "pnlSerial")->isVisible());
    auto* serial = Control<QComboBox>(dialog, "cmbSerialList");
    auto* baud = Control<QComboBox>(dialog, "cmbBaudrate");
    QCOMPARE(serial->count(), 2);
    QCOMPARE(baud->currentText(), QString("115200"));
    serial->setCurrentIndex(serial->findText("COM3:"));
    baud->setCurrentIndex(baud->findText("9600"));
    auto* model = Control<QComboBox>(dialog, "cmbPrinterName");
    model->setCurrentIndex(model->findText("Fir"));
    QCOMPARE(Control<QComboBox>(dialog, "cmbPrtVerOfTool")->count(), 3);
    // Changing the model keeps the port being entered.
    QCOMPARE(serial->currentText(), QString("COM3:"));
    QTest::keyClicks(Control<QLineEdit>(dialog, "edtNotes"), "dock 4");

    QTest::mouseClick(Control<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.form().entry().portString, std::string("COM3,BAUDRATE_9600"));
    QCOMPARE(vorn::test::ReadFile(program.dir / "exe" / "files" / "PrinterList.txt"),
             std::string("Fir|COM|COM3,BAUDRATE_9600|dock 4|0\r\n"));
  }

  // Host names and bracketed IPv6 addresses are stored as typed; an address
  // that would break the list's line keeps the dialog open.
  void addressesAreStoredAsTypedUnlessTheyBreakTheLine() {
    // A host name and a bracketed IPv6 address with a port are stored as typed. An address
    // containing "|", which is the list line's field separator, is refused, and so is an empty
    // one: the dialog stays open, one box is shown and no list file is created.
    const std::pair<const char*, bool> cases[] = {
        {"printer.local", true}, {"[fe80::1]:9100", true}, {"printer|7", false}, {"", false}};
    for (const auto& [typed, stored] : cases) {
      Program program("");
      vorn::ui::T_frmPrinterManage_Label dialog(*program.context, vorn::PrinterManageMode::kAdd);
      dialog.show();
      auto* portType = Control<QComboBox>(dialog, "cmbPortType");
      portType->setCurrentIndex(portType->findText("NET"));
      auto* address = Control<QLineEdit>(dialog, "txtIPAddress");
      address->setText(typed);
      QTest::mouseClick(Control<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
      const std::filesystem::path list = program.dir / "exe" / "files" / "PrinterList.txt";
      if (stored) {
        QVERIFY2(!dialog.isVisible(), typed);
        QCOMPARE(vorn::test::ReadFile(list), "Hawthorn|NET|NET," + std::string(typed) + "||0\r\n");
      } else {
        QVERIFY2(dialog.isVisible(), typed);
        QCOMPARE(program.boxes.shown().size(), size_t(1));
        QVERIFY(!std::filesystem::exists(list));
      }
    }
  }

  // On a system without any printer port the serial and parallel lists stay
  // empty and each listing says so.
  void noPortsPresentIsSaidWhenTheSystemHasNone() {
    // Two boxes are expected, one for the serial listing and one for the parallel listing, each
    // with the same text.
    Program program("");
    program.portsPresent = false;
    vorn::ui::T_frmPrinterManage_Label dialog(*program.context, vorn::PrinterManageMode::kAdd);
    dialog.show();
    auto* portType = Control<QComboBox>(dialog, "cmbPortType");
    portType->setCurrentIndex(portType->findText("COM"));
    QCOMPARE(Control<QComboBox>(dialog, "cmbSerialList")->count(), 0);
    portType->setCurrentIndex(portType->findText("LPT"));
    QCOMPARE(Control<QComboBox>(dialog, "cmbParallel")->count(), 0);
    QCOMPARE(program.boxes.shown().size(), size_t(2));
    for (const auto& box : program.boxes.shown()) {
      QCOMPARE(box.text, std::string("no ports present !"));
    }
  }

  void style2HidesTheTestButtonAndSpreadsOkAndClose() {
    // An empty OemCo keeps the connection-test button, while Label_Eta hides it. In the hidden
    // case, OK and Close must sit where SpreadOkAndClose places them for the panel's width and
    // their own widths.
    for (const char* oemCo : {"", "Label_Eta"}) {
      Program program(oemCo);
      const bool hidden = program.app->edition->hidesConnectionTest();
      QCOMPARE(hidden, std::string(oemCo) == "Label_Eta");
      vorn::ui::T_frmPrinterManage_Label dialog(*program.context, vorn::PrinterManageMode::kAdd);
      dialog.show();
      // Pending events are processed so that layout has run before visibility and widths are read.
      QCoreApplication::processEvents();
      QCOMPARE(Control<QPushButton>(dialog, "btnConnectTest")->isVisible(), !hidden);
      if (hidden) {
        auto* ok = Control<QPushButton>(dialog, "btnOK");
        auto* close = Control<QPushButton>(dialog, "btnClose");
        const vorn::OkClosePlacement expected =
            vorn::SpreadOkAndClose(Control<QWidget>(dialog, "pnlButtons")->width(), ok->width(), close->width());
        QCOMPARE(ok->x(), expected.okLeft);
        QCOMPARE(close->x(), expected.closeLeft);
      }
    }
  }
};

QTEST_MAIN(PrinterManageTest)
#include "printer_manage_test.moc"
