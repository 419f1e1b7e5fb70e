// The RFID settings window in demo mode against the in-process virtual
// printer of the line-up's RFID model, with the window clock: a read, a write
// and verify, and a verify the tag fails. Pictures of the window are kept under
// /tmp.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"

namespace {

// The demo list entry to select and the profile the virtual printer is built from; both must name
// the same model, or the window talks to a printer of another kind.
constexpr const char* kModel = "Rowan-R";

struct Program {
  // The plain window clock keeps every wait at real length, so the 300 ms timer in the read test
  // fires while the read is still waiting on the printer.
  explicit Program(const char* language)
      : engine(*vorn::sim::FindProfile(kModel)),
        transports(engine),
        demo(language, std::make_unique<vorn::ui::WindowClock>(), &transports) {}

  // Opens the window from the main window's RFID button and hands it over.
  bool open(const std::function<void(QWidget*)>& handle) {
    // The predicate hands over only the modal named TfrmRfidSet, so any other window that opens is
    // not passed to the handler.
    return vorn::test::HandleModal([this] { demo.window->findChild<QPushButton*>("btnRfidSet")->click(); }, handle,
                                   [](QWidget* modal) { return modal->objectName() == "TfrmRfidSet"; });
  }
  QString text(const char* key) const { return QString::fromStdString(demo.app->ReadLangText(key)); }
  // With no box shown yet this yields a null string, so a comparison fails instead of reading past
  // an empty list.
  QString lastBox() const {
    return demo.boxes.shown().empty() ? QString() : QString::fromStdString(demo.boxes.shown().back().text);
  }
  // Counts each SetVal of "rfid_wr" in the whole journal since the engine was made, so the read
  // test's expected 1 shows the second click during the wait sent nothing.
  int tagCommands() const {
    int count = 0;
    for (const auto& command : engine.journal().commands()) {
      if (command.kind == vorn::sim::CommandKind::SetVal && command.name == "rfid_wr") ++count;
    }
    return count;
  }

  // Declared in the order they are built: transports takes the engine, and demo takes a pointer to
  // transports, so reordering these would hand over unbuilt members.
  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
};

// Finds a child by type and object name; a wrong name or type gives null.
template <typename Widget>
Widget* Child(QWidget* form, const char* name) {
  return form->findChild<Widget*>(name);
}

}  // namespace

class RfidSetTest : public QObject {
  Q_OBJECT

 private slots:
  void readWriteAndVerifyAndAFailingVerify() {
    Program program("-EN");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select(kModel));
    QVERIFY(program.open([&](QWidget* form) {
      auto* data = Child<QLineEdit>(form, "edtRfidW");
      auto* read = Child<QLineEdit>(form, "edtRfidR");
      QCOMPARE(Child<QLineEdit>(form, "edtRfidRLen")->text(), QString("12"));
      QVERIFY(Child<QLabel>(form, "lblRfidIpnutLen")->text().isEmpty());
      QVERIFY(!Child<QPlainTextEdit>(form, "mmoInfo")->isVisible());
      // Outside debug mode the side page with the version note stays out of view.
      QVERIFY(!Child<QWidget>(form, "pagecA_2")->isVisible());
      QCOMPARE(Child<QLineEdit>(form, "txtSupport_RfidVersion")->text(),
               QString::fromStdString(program.demo.app->texts.text("Lang_All_00010024_11")));

      // While the read waits the window is disabled, and a click on the read
      // button starts no second read.
      bool disabledDuringRead = false;
      // The read's wait runs the event loop, so this fires mid-read: it records the disabled state
      // and tries a second read.
      QTimer::singleShot(300, form, [&] {
        disabledDuringRead = !form->isEnabled();
        QTest::mouseClick(Child<QPushButton>(form, "btnRfidR"), Qt::LeftButton);
      });
      Child<QPushButton>(form, "btnRfidR")->click();
      QVERIFY(disabledDuringRead);
      QVERIFY(form->isEnabled());
      QCOMPARE(program.tagCommands(), 1);
      // The read field shows the tag the virtual printer holds.
      QCOMPARE(read->text(), QString("E28011606000020A4C5B3F17"));
      QCOMPARE(program.lastBox(), program.text("Lang00010003"));
      QCOMPARE(Child<QPlainTextEdit>(form, "mmoInfo")->toPlainText(), QString("001:E28011606000020A4C5B3F17\n"));

      // Typed data: small letters become capitals, other characters are refused.
      data->setFocus();
      // The hyphen and space are refused and letters raised, leaving eight characters, "ABCD0123";
      // the length label's %s then reads 4.
      QTest::keyClicks(data, "ab-c d0123");
      QCOMPARE(data->text(), QString("ABCD0123"));
      QCOMPARE(Child<QLabel>(form, "lblRfidIpnutLen")->text(), program.text("Lang00010007").replace("%s", "4"));
      Child<QCheckBox>(form, "chkWR")->setChecked(true);
      Child<QPushButton>(form, "btnRfidW")->click();
      QCOMPARE(program.engine.rfid()->tag(), std::string("ABCD0123"));
      QCOMPARE(read->text(), QString("ABCD0123"));
      QCOMPARE(program.lastBox(), program.text("Lang00010005"));

      // The "rfid-ng" fault makes the verify after a write fail: the tag keeps its earlier data
      // and the read field is cleared.
      vorn::sim::SimFaults failing;
      QVERIFY(vorn::sim::AddFault(failing, "rfid-ng"));
      program.engine.setFaults(failing);
      data->setText("FFFF");
      Child<QPushButton>(form, "btnRfidW")->click();
      QCOMPARE(program.lastBox(), program.text("Lang00010004"));
      QCOMPARE(program.engine.rfid()->tag(), std::string("ABCD0123"));
      QVERIFY(read->text().isEmpty());

      // A double click on the panel shows the log.
      QTest::mouseDClick(Child<QWidget>(form, "pnlC"), Qt::LeftButton, {}, QPoint(2, 2));
      QVERIFY(Child<QPlainTextEdit>(form, "mmoInfo")->isVisible());
      QVERIFY(form->grab().save("/tmp/vorn_rfid_set_en.png"));
      Child<QPushButton>(form, "btnClose")->click();
    }));
  }

  void parametersAndLevelsInSimplifiedChinese() {
    Program program("-CN");
    QVERIFY(program.demo.select(kModel));
    QVERIFY(program.open([&](QWidget* form) {
      Child<QPushButton>(form, "btnReadPara")->click();
      QCOMPARE(Child<QLineEdit>(form, "edtTranPower")->text(), QString("20"));
      QCOMPARE(Child<QLineEdit>(form, "edtRfidVersion")->text(), QString("RF 2.1.0"));
      QVERIFY(program.demo.boxes.shown().empty());

      Child<QLineEdit>(form, "edtTranPower")->setText("151");
      Child<QPushButton>(form, "btnWTranPower")->click();
      // 151 is out of range: the regex puts 0 for the first %s and 150 for the last, keeping the
      // text between, e.g. "%s to %s" becomes "0 to 150".
      QCOMPARE(program.lastBox(), program.text("Lang00010011").replace(QRegularExpression("%s(.*)%s"), "0\\1150"));
      // Surrounding spaces are accepted; the printer stores the bare "30".
      Child<QLineEdit>(form, "edtTranPower")->setText(" 30 ");
      Child<QPushButton>(form, "btnWTranPower")->click();
      QCOMPARE(program.lastBox(), program.text("Lang00010005"));
      QVERIFY(program.engine.value("rfid_power_level") == std::optional<std::string>("30"));

      Child<QPushButton>(form, "btnRfidLearn")->click();
      QCOMPARE(program.engine.rfid()->calibrations(), 1);
      QCOMPARE(program.lastBox(), program.text("Lang00010010"));
      QVERIFY(form->grab().save("/tmp/vorn_rfid_set_cn.png"));
      Child<QPushButton>(form, "btnClose")->click();
    }));
  }
};

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(RfidSetTest)
#include "rfid_set_test.moc"
