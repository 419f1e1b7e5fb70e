#include <sys/eventfd.h>
#include <unistd.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "core/file_descriptor.h"
#include "core/selected_printer.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/pty_front_end.h"
#include "sim/serve_loop.h"
#include "support/temp_dir.h"
#include "ui/common/qt_message_boxes.h"
#include "ui/main/form_main_label.h"
#include "ui/modal_dialog.h"

namespace {

using vorn::test::HandleModal;

constexpr const char* kComModel = "Hawthorn";

// A virtual printer on a pseudo-terminal, served on its own thread until the
// object goes away.
class PtyPrinter {
 public:
  PtyPrinter() {
    std::string error;
    frontEnd_ = vorn::sim::PtyFrontEnd::open(error);
    if (!frontEnd_) throw std::runtime_error("no pseudo-terminal: " + error);
    path_ = frontEnd_->path();
    engine_ = std::make_unique<vorn::sim::PrinterEngine>(*vorn::sim::FindProfile(kComModel));
    stop_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!stop_.valid()) throw std::runtime_error("no stop descriptor");
    vorn::sim::ServeSettings settings;
    settings.stopFd = stop_.get();
    settings.announce = [](const std::string&) {};
    settings.report = [](const std::string& line) { qWarning("virtual printer: %s", line.c_str()); };
    thread_ = std::thread([this, settings] {
      // Serve tells `report` (a warning in the test's output) why it ended early.
      static_cast<void>(vorn::sim::Serve(*frontEnd_, *engine_, settings));
    });
  }
  ~PtyPrinter() {
    const std::uint64_t one = 1;
    if (::write(stop_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
      qWarning("cannot stop the virtual printer");
    }
    thread_.join();
  }
  PtyPrinter(const PtyPrinter&) = delete;
  PtyPrinter& operator=(const PtyPrinter&) = delete;

  // The terminal's path; it stays the same as long as nothing hangs up.
  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<vorn::sim::PtyFrontEnd> frontEnd_;
  std::unique_ptr<vorn::sim::PrinterEngine> engine_;
  std::string path_;
  vorn::FileDescriptor stop_;
  std::thread thread_;
};

// A program folder with the shipped data files, the App over it with the
// program's own message windows, and the main window shown.
struct Program {
  Program() {
    std::filesystem::create_directories(dir / "exe" / "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::test::WriteFile(dir / "exe" / "files" / "Option.ini", "[Option]\nToolType=Label\nOemCo=\n");
    app = std::make_unique<vorn::App>(vorn::AppPaths{dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"},
                                      boxes, clock);
    app->systemLanguageId = [] { return 1033; };
  }

  // Writes the printer list and opens the main window over it.
  bool open(const std::string& printerList) {
    vorn::test::WriteFile(dir / "exe" / "files" / "PrinterList.txt", printerList);
    const std::vector<std::string> arguments = {"vorn-utility", "-EN"};
    vorn::RunStartup(*app, arguments);
    window = std::make_unique<vorn::ui::T_frmMain_Label>(*app, arguments);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
  }

  // Clicks the row, as the operator selects a printer.
  void select(int row) {
    auto* list = window->findChild<QTreeWidget*>("lvPrinterList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
  }

  // Presses the connection test and closes the message it shows: its text,
  // nothing when no message opened.
  std::optional<QString> connectionTest() {
    std::optional<QString> shown;
    const bool opened =
        HandleModal([&] { QTest::mouseClick(window->findChild<QPushButton*>("btnConnectTest"), Qt::LeftButton); },
                    [&](QWidget* modal) {
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      if (box == nullptr) return;
                      shown = box->text();
                      box->button(QMessageBox::Ok)->click();
                    });
    return opened ? shown : std::nullopt;
  }

  vorn::test::TempDir dir;
  vorn::ui::QtMessageBoxes boxes;
  vorn::VirtualClock clock;
  std::unique_ptr<vorn::App> app;
  std::unique_ptr<vorn::ui::T_frmMain_Label> window;
};

// One step of the operator: select a row, or press the connection test.
struct Step {
  enum Kind { kSelect, kTest };
  Kind kind;
  int row;
};

Step Select(int row) { return {Step::kSelect, row}; }
Step Test() { return {Step::kTest, -1}; }

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class ComPrinterReselectionTest : public QObject {
  Q_OBJECT

 private slots:
  // Every selection creates the printer object again, which closes the port;
  // each connection test must open the serial port afresh.
  void comPrinterConnectsAfterEveryReselection_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    constexpr int com = 0;
    constexpr int other = 1;
    QTest::newRow("another printer between")
        << std::vector<Step>{Select(com), Test(), Select(other), Select(com), Test()};
    QTest::newRow("same row again") << std::vector<Step>{Select(com), Test(), Select(com), Test()};
  }

  void comPrinterConnectsAfterEveryReselection() {
    QFETCH(std::vector<Step>, steps);
    PtyPrinter printer;
    Program program;
    const std::optional<int> number = program.app->comPorts.addDevice(printer.path());
    QVERIFY2(number.has_value(), printer.path().c_str());
    const std::string comLine = std::string(kComModel) + "|COM|COM" + std::to_string(*number) + ",BAUDRATE_9600||0\r\n";
    QVERIFY(program.open(comLine + "Pine|NET|NET,127.0.0.1:9100||0\r\n"));

    int tests = 0;
    for (const Step& step : steps) {
      if (step.kind == Step::kSelect) {
        program.select(step.row);
        continue;
      }
      ++tests;
      const std::optional<QString> shown = program.connectionTest();
      QVERIFY2(shown.has_value(), qPrintable(QString("test %1 showed no message").arg(tests)));
      QCOMPARE(*shown, QString("The printer is connected."));
      QCOMPARE(program.app->printer.CurPortType, int{vorn::kPortCom});
    }
  }
};

QTEST_MAIN(ComPrinterReselectionTest)
#include "com_printer_reselection_test.moc"
