// The font dialogs in demo mode, driven as an operator would: the font
// manager lists what the virtual printer stores, downloads a font (a picture
// of it mid-transfer is kept under /tmp) and then lists it; the font-library
// dialog sends a library frame by frame on its timer. Closing the font
// manager, mid-transfer or after a failed test print, frees the port.
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/font_library.h"
#include "device/port_string.h"
#include "device/result_codes.h"
#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/transfer/form_dlf.h"
#include "ui/transfer/form_dluf.h"

namespace {

struct DemoProgram : vorn::test::DemoProgram {
  DemoProgram() : vorn::test::DemoProgram("-EN", std::make_unique<vorn::ui::WindowClock>()) {}

  // Presses a function button and hands its dialog to `handle`.
  bool open(const char* button, const QString& dialog, const std::function<void(QWidget*)>& handle) {
    return vorn::test::HandleModal(
        [this, button] { QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton); }, handle,
        [&dialog](QWidget* modal) { return modal->objectName() == dialog; });
  }

  // Runs the window's events until `done` holds; each turn first runs `each`.
  static void runUntil(const std::function<bool()>& done, const std::function<void()>& each = {}) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (each) each();
      if (done()) loop.quit();
    });
    poll.start(10);
    loop.exec();
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.shown()) texts.push_back(box.text);
    return texts;
  }
};

// The desktop program with every port carried to one in-process virtual
// Hawthorn, one opener at a time as on a USB port, so a port the windows keep
// held shows.
struct SimProgram {
  SimProgram() : engine(*vorn::sim::FindProfile("Hawthorn")), transports(engine) {
    transports.setExclusive(true);
    demo = std::make_unique<vorn::test::DemoProgram>("-EN", std::make_unique<vorn::ui::WindowClock>(), &transports);
  }

  bool openFontManager(const std::function<void(vorn::ui::TfrmDLF*)>& handle) {
    return vorn::test::HandleModal(
        [this] { QTest::mouseClick(demo->window->findChild<QPushButton*>("Button3"), Qt::LeftButton); },
        [&handle](QWidget* modal) { handle(qobject_cast<vorn::ui::TfrmDLF*>(modal)); },
        [](QWidget* modal) { return modal->objectName() == "TfrmDLF"; });
  }

  // True when the selected printer's port can be opened by someone else.
  bool portFree() {
    const auto port = vorn::ParsePortString(demo->app->printer.CurPortString);
    if (!port) return false;
    const std::unique_ptr<vorn::Transport> second = transports.create(*port);
    const bool opened = second->open() == vorn::kPrtOk;
    second->close();
    return opened;
  }

  std::size_t entries(vorn::sim::CommandKind kind) const {
    const auto& commands = engine.journal().commands();
    return static_cast<std::size_t>(
        std::count_if(commands.begin(), commands.end(), [kind](const auto& entry) { return entry.kind == kind; }));
  }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  std::unique_ptr<vorn::test::DemoProgram> demo;
};

QStringList Rows(QTreeWidget* list) {
  QStringList rows;
  for (int at = 0; at < list->topLevelItemCount(); ++at) {
    rows << list->topLevelItem(at)->text(0) + " " + list->topLevelItem(at)->text(1);
  }
  return rows;
}

}  // namespace

class FontDownloadTest : public QObject {
  Q_OBJECT

 private slots:
  void theFontManagerDownloadsAFontAndListsIt() {
    DemoProgram program;
    QVERIFY(program.window);
    QVERIFY(program.select("Hawthorn"));
    vorn::test::TempDir dir;
    // Seven frames of the worker sender: long enough to be seen moving.
    vorn::test::WriteFile(dir / "demo.ttf", std::string(6 * 1024 + 100, 'f'));
    const std::string success = program.app->ReadLangText("_DownloadSuccess");

    QVERIFY(program.open("Button3", "TfrmDLF", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLF*>(form);
      auto* fonts = form->findChild<QTreeWidget*>("lvFonts");
      QCOMPARE(Rows(fonts), QStringList{"Flash simhei.ttf"});
      QVERIFY(form->findChild<QLabel*>("lblSpace_Font")->isVisible());
      QVERIFY(program.boxes.shown().empty());

      // A name the printer cannot store is refused when chosen; nothing is sent.
      QVERIFY(!dialog->chooseFile(QString::fromStdString(dir.dir() + "my font.ttf")));
      QCOMPARE(program.boxTexts(), std::vector<std::string>{program.app->ReadLangText("msgASCIIFileName")});
      QVERIFY(form->findChild<QLineEdit*>("txtFilePath_F")->text().isEmpty());
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "demo.ttf")));
      auto* download = form->findChild<QPushButton*>("btnDLFont");
      QTest::mouseClick(download, Qt::LeftButton);
      QCOMPARE(download->text(), QString::fromStdString(program.app->ReadLangText("msgCC")));
      auto* bar = form->findChild<QProgressBar*>("proDLFont");
      QCOMPARE(bar->maximum(), 7);
      QCOMPARE(form->findChild<QLabel*>("Label2")->text(), QString("of 7"));
      QVERIFY(!form->findChild<QPushButton*>("btnDeleteAllFont")->isEnabled());
      bool pictured = false;
      DemoProgram::runUntil([&] { return program.boxes.shown().size() == 2; },
                            [&] {
                              if (!pictured && bar->value() >= 3) {
                                pictured = form->grab().save("/tmp/vorn_font_download_mid_transfer.png");
                              }
                            });
      QVERIFY(pictured);
      QCOMPARE(program.boxes.shown().back().text, success);
      QCOMPARE(Rows(fonts), (QStringList{"Flash simhei.ttf", "Flash demo.ttf"}));
      QCOMPARE(download->text(), QString::fromStdString(program.app->ReadLangText("msgDL")));
      QVERIFY(form->findChild<QPushButton*>("btnDeleteAllFont")->isEnabled());
      QVERIFY(form->grab().save("/tmp/vorn_font_download_done.png"));
    }));
  }

  // A cancel is silent; the window takes the port back once the sender has
  // ended, and the next download starts cleanly.
  void aCancelledDownloadLeavesTheWindowReadyForTheNext() {
    DemoProgram program;
    QVERIFY(program.window);
    QVERIFY(program.select("Hawthorn"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "again.ttf", std::string(8 * 1024, 'a'));

    QVERIFY(program.open("Button3", "TfrmDLF", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLF*>(form);
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "again.ttf")));
      auto* download = form->findChild<QPushButton*>("btnDLFont");
      auto* deleteAll = form->findChild<QPushButton*>("btnDeleteAllFont");
      auto* bar = form->findChild<QProgressBar*>("proDLFont");
      QTest::mouseClick(download, Qt::LeftButton);
      DemoProgram::runUntil([&] { return bar->value() >= 2; });
      QTest::mouseClick(download, Qt::LeftButton);
      DemoProgram::runUntil([&] { return download->isEnabled() && deleteAll->isEnabled(); });
      QVERIFY(program.boxes.shown().empty());
      QCOMPARE(download->text(), QString::fromStdString(program.app->ReadLangText("msgDL")));

      QTest::mouseClick(download, Qt::LeftButton);
      DemoProgram::runUntil([&] { return !program.boxes.shown().empty(); });
      QCOMPARE(program.boxTexts(), std::vector<std::string>{program.app->ReadLangText("_DownloadSuccess")});
      QCOMPARE(Rows(form->findChild<QTreeWidget*>("lvFonts")), (QStringList{"Flash simhei.ttf", "Flash again.ttf"}));
    }));
  }

  // Closing the window mid-transfer stops the sender and waits for it
  // through the window clock: when the window is gone the port is free, the
  // unfinished font is not kept, and no box appeared.
  void closingMidTransferStopsTheSenderAndFreesThePort() {
    SimProgram program;
    QVERIFY(program.demo->window);
    QVERIFY(program.demo->select("Hawthorn"));
    vorn::test::TempDir dir;
    // Forty frames, 200 ms apart: the window closes long before the last.
    vorn::test::WriteFile(dir / "long.ttf", std::string(39 * 1024 + 10, 'l'));

    QVERIFY(program.openFontManager([&](vorn::ui::TfrmDLF* dialog) {
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "long.ttf")));
      auto* bar = dialog->findChild<QProgressBar*>("proDLFont");
      QTest::mouseClick(dialog->findChild<QPushButton*>("btnDLFont"), Qt::LeftButton);
      DemoProgram::runUntil([&] { return bar->value() >= 2; });
      dialog->done(QDialog::Rejected);
      QVERIFY2(program.portFree(), "the sender has let go of the port when the window has closed");
    }));
    QVERIFY(program.demo->boxes.shown().empty());
    QVERIFY(program.entries(vorn::sim::CommandKind::FrameAccepted) < 40);
    QCOMPARE(program.entries(vorn::sim::CommandKind::FileStored), std::size_t{0});
    QVERIFY(program.portFree());
  }

  // A test print whose write fails keeps the port held; closing the window
  // lets it go. A stored name with a blank at either end is refused.
  void closingAfterAFailedTestPrintFreesThePort() {
    SimProgram program;
    QVERIFY(program.demo->window);
    QVERIFY(program.demo->select("Hawthorn"));
    vorn::test::TempDir dir;
    const std::string writeFailed = program.demo->app->ReadLangText("_Err_WriteData");
    const std::string refusedName = program.demo->app->ReadLangText("msgASCIIFileName");

    QVERIFY(program.openFontManager([&](vorn::ui::TfrmDLF* dialog) {
      for (const char* name : {" lead.ttf", "trail.ttf "}) {
        QVERIFY2(!dialog->chooseFile(QString::fromStdString(dir.dir() + name)), name);
      }
      QCOMPARE(program.demo->boxes.shown().size(), std::size_t{2});
      QCOMPARE(program.demo->boxes.shown().back().text, refusedName);
      QVERIFY(dialog->findChild<QLineEdit*>("txtFilePath_F")->text().isEmpty());

      auto* fonts = dialog->findChild<QTreeWidget*>("lvFonts");
      QCOMPARE(Rows(fonts), QStringList{"Flash simhei.ttf"});
      fonts->setCurrentItem(fonts->topLevelItem(0));
      dialog->findChild<QPlainTextEdit*>("rtTestText")->setPlainText("Test");
      vorn::sim::SimFaults faults;
      QVERIFY(vorn::sim::AddFault(faults, "disconnect-after=0"));
      program.engine.setFaults(faults);
      QTest::mouseClick(dialog->findChild<QPushButton*>("btnTestFont"), Qt::LeftButton);
      QCOMPARE(program.demo->boxes.shown().back().text, writeFailed);
      QVERIFY(!program.portFree());
      program.engine.setFaults({});
      dialog->done(QDialog::Rejected);
    }));
    QCOMPARE(program.demo->boxes.shown().size(), std::size_t{3});
    QVERIFY(program.portFree());
  }

  void theFontLibraryGoesFrameByFrameOnTheTimer() {
    DemoProgram program;
    QVERIFY(program.window);
    QVERIFY(program.select("Hornbeam"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "too_big.bin", std::string(vorn::kFontLibraryLimit + 1, 'x'));
    vorn::test::WriteFile(dir / "gbk.bin", std::string(3 * 1024, 'g'));
    const std::string success = program.app->ReadLangText("_DownloadSuccess");

    QVERIFY(program.open("Button1", "TfrmDLUF", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLUF*>(form);
      QVERIFY(!dialog->chooseFile(QString::fromStdString(dir.dir() + "too_big.bin")));
      QCOMPARE(program.boxTexts(), std::vector<std::string>{program.app->texts.text("_Err_FileToBig")});
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "gbk.bin")));
      QTest::mouseClick(form->findChild<QPushButton*>("btnDownload"), Qt::LeftButton);
      QVERIFY(form->findChild<QTimer*>("timSend")->isActive());
      DemoProgram::runUntil([&] { return program.boxes.shown().size() == 2; });
      QCOMPARE(program.boxes.shown().back().text, success);
      QCOMPARE(form->findChild<QProgressBar*>("proDLFont")->value(), 3);
      QCOMPARE(form->findChild<QLabel*>("lblProgressInfo")->text(), QString("Sent 3 KB of 3 KB"));
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
  }
};

QTEST_MAIN(FontDownloadTest)
#include "font_download_test.moc"
