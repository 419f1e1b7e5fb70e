// The desktop program's window clock, driven through the main window while a
// virtual printer on loopback TCP holds back its answers for 2 seconds: the
// window keeps painting during the printer wait (a timer-driven label changes
// and is painted), and a click on a function button during the wait is
// discarded, so no second action starts, neither during the wait nor after it.
#include <sys/eventfd.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/startup.h"
#include "config/printer_list.h"
#include "core/code_page.h"
#include "core/file_descriptor.h"
#include "core/scripted_message_boxes.h"
#include "device/result_codes.h"
#include "models/ftn_objects.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/serve_loop.h"
#include "sim/tcp_front_end.h"
#include "support/temp_dir.h"
#include "ui/common/window_clock.h"
#include "ui/main/form_main_label.h"

namespace {

constexpr const char* kModel = "Hawthorn";
constexpr int kAnswerDelayMs = 2000;

// A virtual printer of kModel on a loopback TCP port that answers every
// command only after kAnswerDelayMs, served on its own thread.
class SlowPrinter {
 public:
  SlowPrinter() {
    std::string error;
    frontEnd_ = vorn::sim::TcpFrontEnd::listen("127.0.0.1", 0, error);
    if (!frontEnd_) throw std::runtime_error(error);
    vorn::sim::SimFaults faults;
    faults.delayMs = kAnswerDelayMs;
    engine_ = std::make_unique<vorn::sim::PrinterEngine>(*vorn::sim::FindProfile(kModel), faults);
    vorn::sim::ServeSettings settings;
    settings.stopFd = stop_.get();
    settings.announce = [](const std::string&) {};
    settings.report = [](const std::string&) {};
    thread_ = std::thread([this, settings] {
      // The slow printer has nobody to report to; a server that ends early fails the test's reads.
      static_cast<void>(vorn::sim::Serve(*frontEnd_, *engine_, settings));
    });
  }
  ~SlowPrinter() {
    const std::uint64_t one = 1;
    // The descriptor stays readable after this, so the serve loop sees it.
    if (::write(stop_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) std::perror("eventfd");
    thread_.join();
  }
  SlowPrinter(const SlowPrinter&) = delete;
  SlowPrinter& operator=(const SlowPrinter&) = delete;

  std::string portString() const { return "NET,127.0.0.1:" + std::to_string(frontEnd_->port()); }

 private:
  vorn::FileDescriptor stop_{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
  std::unique_ptr<vorn::sim::TcpFrontEnd> frontEnd_;
  std::unique_ptr<vorn::sim::PrinterEngine> engine_;
  std::thread thread_;
};

// A program folder with the shipped data files, the slow printer as its only
// printer and kModel among the models that are asked for their protocol.
void MakeProgramFolder(const std::filesystem::path& exeDir, const std::string& portString) {
  const std::filesystem::path files = exeDir / "files";
  std::filesystem::create_directories(files);
  std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", files);
  const std::filesystem::path typeList = files / "PrinterTypeList_Label.ini";
  std::ifstream in(typeList, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string key = "HaveTwoProtocol=,";
  text.replace(text.find(key), key.size(), key + kModel + ",");
  std::ofstream(typeList, std::ios::binary | std::ios::trunc) << text;
  const std::vector<vorn::PrinterEntry> entries = {
      {kModel, "NET", portString, "", vorn::CreateFtnObject(kModel)->DefaultToolVersion()}};
  if (!vorn::SavePrinterList((files / vorn::kPrinterListFileName).string(), entries, vorn::SystemAnsiCodePage()).ok()) {
    throw std::runtime_error("cannot write the printer list");
  }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class WindowClockTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowPaintsAndIgnoresClicksWhileThePrinterIsSlowToAnswer() {
    SlowPrinter printer;
    vorn::test::TempDir dir;
    MakeProgramFolder(std::filesystem::path(dir.dir()) / "exe", printer.portString());
    vorn::ScriptedMessageBoxes boxes;
    vorn::ui::WindowClock clock;
    vorn::App app({dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"}, boxes, clock);
    app.systemLanguageId = [] { return 1033; };
    const std::vector<std::string> arguments = {"vorn-utility", "-EN"};
    vorn::RunStartup(app, arguments);
    vorn::ui::T_frmMain_Label window(app, arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* list = window.findChild<QTreeWidget*>("lvPrinterList");
    QCOMPARE(list->topLevelItemCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(app.printer.PrtDefName, std::string(kModel));
    // The factory reset asks before it sends anything (the scripted answer is
    // Cancel), so each click that is delivered shows one box.
    auto* otherFunction = window.findChild<QPushButton*>("btnFactorySetting");
    QVERIFY(otherFunction != nullptr && otherFunction->isVisible());
    // A click on it outside a wait is an action of its own: it shows a question.
    const std::size_t boxesBefore = boxes.shown().size();
    QTest::mouseClick(otherFunction, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), boxesBefore + 1);

    // A progress line driven by a timer, as a long action would show it.
    auto* progress = new QLabel("0", &window);
    progress->setGeometry(0, 0, 80, 20);
    progress->show();
    PaintCounter painted;
    progress->installEventFilter(&painted);
    QTimer ticker;
    int ticks = 0;
    connect(&ticker, &QTimer::timeout, progress, [&] { progress->setText(QString::number(++ticks)); });
    ticker.start(20);
    QTest::qWait(100);

    // The protocol question waits for the printer's answer, which comes too late.
    QCOMPARE(app.printerLib.TsplOpenPort(app.printer.CurPortString), vorn::kPrtOk);
    bool clickedDuringWait = false;
    QTimer::singleShot(50, &window, [&] {
      QTest::mouseClick(otherFunction, Qt::LeftButton);
      clickedDuringWait = true;
    });
    const std::size_t boxesAtStart = boxes.shown().size();
    const int ticksAtStart = ticks;
    const int paintsAtStart = painted.paints;
    QElapsedTimer action;
    action.start();
    window.findChild<QPushButton*>("btnGetProtocolType")->click();
    const qint64 actionMs = action.elapsed();
    const int ticksDuring = ticks - ticksAtStart;
    const int paintsDuring = painted.paints - paintsAtStart;
    app.printerLib.TsplClosePort();

    // The action waited for the printer (a 500 ms read at least), the label
    // moved and was painted meanwhile, and the click started nothing.
    QVERIFY2(actionMs >= 400, qPrintable(QString("the action took %1 ms").arg(actionMs)));
    QVERIFY(clickedDuringWait);
    QVERIFY2(ticksDuring >= 3, qPrintable(QString("%1 ticks in %2 ms").arg(ticksDuring).arg(actionMs)));
    QVERIFY2(paintsDuring >= 2, qPrintable(QString("%1 paints in %2 ms").arg(paintsDuring).arg(actionMs)));
    QCOMPARE(boxes.shown().size(), boxesAtStart);
    // Nor after it: the discarded click is not delivered later.
    QTest::qWait(200);
    QCOMPARE(boxes.shown().size(), boxesAtStart);
  }
};

QTEST_MAIN(WindowClockTest)
#include "window_clock_test.moc"
