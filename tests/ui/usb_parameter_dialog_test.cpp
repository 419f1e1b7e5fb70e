// The parameter dialog of a USB printer chosen from the printer list, read
// through libusb from the emulated printer of the USB test bed while the
// window clock keeps the window alive. Runs inside
// vorn-usb-testbed --model Hawthorn --journal FILE; elsewhere it skips.
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"
#include "ui/common/window_clock.h"
#include "ui/main/form_main_label.h"
#include "ui/modal_dialog.h"

namespace {

// The window clock, telling whether a wait is running: the dialog reads the
// printer while it is shown.
class WatchedWindowClock : public vorn::ui::WindowClock {
 public:
  void sleepMs(int milliseconds) override {
    ++waits_;
    WindowClock::sleepMs(milliseconds);
    --waits_;
  }
  void keepAlive() override {
    ++waits_;
    ++keptAlive_;
    WindowClock::keepAlive();
    --waits_;
  }
  bool waiting() const { return waits_ > 0; }
  int keptAlive() const { return keptAlive_; }

 private:
  int waits_ = 0;
  int keptAlive_ = 0;
};

}  // namespace

class UsbParameterDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void theDialogReadsTheUsbPrinterChosenFromTheList() {
    const QByteArray journal = qgetenv("VORN_USB_TESTBED_JOURNAL");
    if (qgetenv("VORN_USB_TESTBED_MODEL") != "Hawthorn" || journal.isEmpty()) {
      QSKIP("runs inside vorn-usb-testbed --model Hawthorn --journal FILE");
    }
    // The journal may hold earlier runs: only what arrives from now on counts.
    const std::size_t before = vorn::test::ReadFile(journal.toStdString()).size();
    vorn::test::TempDir dir;
    std::filesystem::create_directories(dir / "exe" / "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::test::WriteFile(dir / "exe" / "files" / "PrinterList.txt", "Hawthorn|USB|USB||0\r\n");
    vorn::ScriptedMessageBoxes boxes;
    WatchedWindowClock clock;
    vorn::App app(vorn::AppPaths{dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"}, boxes, clock);
    app.systemLanguageId = [] { return 1033; };
    const std::vector<std::string> arguments = {"vorn-utility", "-EN"};
    vorn::RunStartup(app, arguments);
    vorn::ui::T_frmMain_Label window(app, arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* list = window.findChild<QTreeWidget*>("lvPrinterList");
    QCOMPARE(list->topLevelItemCount(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(app.printer.CurPortString, std::string("USB"));

    QString density;
    QVERIFY(vorn::test::HandleModal(
        [&] { QTest::mouseClick(window.findChild<QPushButton*>("btnParameterSetting"), Qt::LeftButton); },
        [&](QWidget* form) {
          density = form->findChild<QComboBox*>("cmbDensity")->currentText();
          QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        },
        [&](QWidget* modal) {
          auto* read = modal->findChild<QTimer*>("tmRead");
          return modal->objectName() == "T_frmParaSet_Oak" && (read == nullptr || !read->isActive()) &&
                 !clock.waiting();
        }));
    // The emulated Hawthorn's density, read over USB with the window kept alive.
    QCOMPARE(density, QString("8"));
    QVERIFY(clock.keptAlive() > 0);
    const std::string received = vorn::test::ReadFile(journal.toStdString()).substr(before);
    QVERIFY2(received.find("getval \"density\"") != std::string::npos, received.c_str());
    for (const auto& box : boxes.shown()) {
      QVERIFY2(box.kind == vorn::ScriptedMessageBoxes::Kind::Information, box.text.c_str());
    }
  }
};

QTEST_MAIN(UsbParameterDialogTest)
#include "usb_parameter_dialog_test.moc"
