// The parameter-block dialogs in demo mode, driven as an operator would: the
// printer selected, the parameter button, the dialog shows the block the
// virtual printer holds, a changed density is set, and the next opening shows
// it. Pictures of each dialog are kept under /tmp.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/param_block.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/modal_dialog.h"

namespace {

// The desktop program in demo mode, the printer waited for on the window
// clock; `transports` may carry every port to an in-process virtual printer.
struct DemoProgram : vorn::test::DemoProgram {
  // transports stays null in the tests that use the program's own demo printer; the tests against
  // an in-process engine pass a SimTransportFactory.
  explicit DemoProgram(const char* languageSwitch, vorn::TransportFactory* transports = nullptr)
      : vorn::test::DemoProgram(languageSwitch, std::make_unique<vorn::ui::WindowClock>(), transports) {}
};

// The block commands the printer received.
std::vector<vorn::sim::CommandKind> BlockCommands(const vorn::sim::PrinterEngine& engine) {
  std::vector<vorn::sim::CommandKind> kinds;
  for (const auto& command : engine.journal().commands()) {
    // Only block reads, writes and rejections are kept, in journal order, so a test can compare
    // the whole sequence with one vector.
    if (command.kind == vorn::sim::CommandKind::BlockRead || command.kind == vorn::sim::CommandKind::BlockWrite ||
        command.kind == vorn::sim::CommandKind::BlockRejected) {
      kinds.push_back(command.kind);
    }
  }
  return kinds;
}

// The visible captions of the window that show no text: a key the catalogue lacks.
QStringList EmptyCaptions(QWidget* form) {
  QStringList empty;
  for (QLabel* label : form->findChildren<QLabel*>()) {
    // Only visible widgets count. lblStatus is left out, so its empty text is never reported.
    if (label->isVisible() && label->text().isEmpty() && label->objectName() != "lblStatus") {
      empty << label->objectName();
    }
  }
  for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
    if (box->isVisible() && box->title().isEmpty()) empty << box->objectName();
  }
  // QAbstractButton covers push, radio and check buttons alike, so any visible button without text
  // is listed.
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->text().isEmpty()) empty << button->objectName();
  }
  return empty;
}

}  // namespace

class ParaSetBlockTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a model and its demo notes with the dialog name openParameters must find. Pine,
  // Hornbeam and Yew each appear twice, once for each set of notes.
  void eachBlockDialogReadsSetsAndShowsTheSetValueNextTime_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("dialog");
    // The Moss dialogs serve the earlier firmware of their models' second demo printer.
    const char* const rows[][3] = {
        {"TamarackBT", "Demo", "T_frmParaSet_Hazel"},
        {"Larch", "Demo", "T_frmParaSet_Larch"},
        {"Linden", "Demo", "T_frmParaSet_Linden"},
        {"Willow", "Demo", "T_frmParaSet_Willow"},
        {"Teak", "Demo", "T_frmParaSet_Teak"},
        {"Elm", "Demo", "T_frmParaSet_Elm"},
        {"Cypress", "Demo", "T_frmParaSet_Cypress"},
        {"Quince", "Demo", "T_frmParaSet_Quince"},
        {"Pine", "Demo", "T_frmParaSet_Pine"},
        {"Pine", "Demo, firmware 0.09.8", "T_frmParaSet_Pine_Moss"},
        {"Hornbeam", "Demo", "T_frmParaSet_Ash"},
        {"Hornbeam", "Demo, firmware 1.02.9", "T_frmParaSet_Ash_Moss"},
        {"Beech", "Demo", "T_frmParaSet_Ash_Beech"},
        {"Poplar", "Demo", "T_frmParaSet_Poplar"},
        {"Walnut BT", "Demo", "T_frmParaSet_Walnut"},
        {"Yew", "Demo", "T_frmParaSet_Yew"},
        {"Yew", "Demo, firmware 0.09.6", "T_frmParaSet_Yew_Moss"},
        {"Spruce BT", "Demo", "T_frmParaSet_Spruce"},
    };
    // Rows are named after their dialog, which is unique across the table, so a failure names the
    // dialog.
    for (const auto& [model, notes, dialog] : rows) QTest::newRow(dialog) << model << notes << dialog;
  }

  void eachBlockDialogReadsSetsAndShowsTheSetValueNextTime() {
    QFETCH(QString, model);
    QFETCH(QString, notes);
    QFETCH(QString, dialog);
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select(model, notes));

    // Stays -1 unless the handler got as far as reading the density; the second opening expects
    // readDensity + 1.
    int readDensity = -1;
    const bool opened = program.openParameters(dialog, [&](QWidget* form) {
      // Any message box already shown by the time the dialog is up fails the test with that box's
      // text.
      for (const auto& box : program.boxes.shown()) QFAIL(box.text.c_str());
      QVERIFY(form->findChild<QPushButton*>("btnSet")->isEnabled());
      // The result is compared against an empty list, so a failure prints the names of the widgets
      // without text.
      QCOMPARE(EmptyCaptions(form), QStringList());
      QVERIFY(vorn::test::TextsFit(form));
      QVERIFY(form->grab().save(QString("/tmp/vorn_para_set_block_%1.png").arg(dialog)));
      auto* density = form->findChild<QComboBox*>("cmbDensity");
      QVERIFY(density != nullptr && density->isVisible());
      readDensity = density->currentIndex();
      // A next index must exist; otherwise Key_Down would leave the index where it is, and the
      // comparison below would fail for the wrong reason.
      QVERIFY(readDensity >= 0 && readDensity + 1 < density->count());
      density->setFocus();
      QTest::keyClick(density, Qt::Key_Down);
      QCOMPARE(density->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
      QVERIFY2(!form->isVisible(), "the dialog closes after setting");
    });
    // The texts of all the boxes shown are joined, so a failed opening reports what the program
    // said.
    std::string said;
    for (const auto& box : program.boxes.shown()) said += box.text + "\n";
    QVERIFY2(opened, said.c_str());
    // The last box after setting must be an Information box whose text is the catalogue's
    // _ParaSet_OK entry, not a fixed string.
    QVERIFY(!program.boxes.shown().empty());
    QCOMPARE(program.boxes.shown().back().kind, vorn::ScriptedMessageBoxes::Kind::Information);
    QCOMPARE(program.boxes.shown().back().text, program.app->texts.text("_ParaSet_OK"));

    // A second opening reads the block again; the density shown must be the one just set, one
    // above the value first read.
    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QCOMPARE(form->findChild<QComboBox*>("cmbDensity")->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
  }

  // One dialog of each layout against an in-process printer: a list, a
  // number and a switch changed in the window reach exactly their bytes of
  // the block; every other byte goes back as it was read.
  void eachLayoutWritesWhatTheWindowChanged_data() {
    // densityAt, fieldAt and switchAt are byte offsets in the block. fieldBytes is what the typed
    // text must become at fieldAt. switchGroup names the group box whose unchecked radio button
    // gets clicked.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("densityAt");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fieldAt");
    QTest::addColumn<QByteArray>("fieldBytes");
    QTest::addColumn<QString>("switchGroup");
    QTest::addColumn<int>("switchAt");
    // 150 mm is 1200 dots, B0 04 low byte first.
    QTest::newRow("S") << "Quince"
                       << "T_frmParaSet_Quince" << 34 << "txtLabelMaxLength"
                       << "150" << 70 << QByteArray("\xB0\x04", 2) << "gpbReprintWhenError" << 100;
    QTest::newRow("A") << "Hornbeam"
                       << "T_frmParaSet_Ash" << 34 << "txtLabelMaxLength"
                       << "150" << 70 << QByteArray("\xB0\x04", 2) << "gpbSmallLabel" << 101;
    // These are single-byte fields: 75 is stored as 0x4B here, and 20 as 0x14 in the Yew row.
    QTest::newRow("P") << "Poplar"
                       << "T_frmParaSet_Poplar" << 34 << "txtValleyThresholdRate"
                       << "75" << 66 << QByteArray("\x4B", 1) << "gpbAutoPosition" << 82;
    QTest::newRow("Y") << "Yew"
                       << "T_frmParaSet_Yew" << 57 << "txtHOrigin"
                       << "20" << 12 << QByteArray("\x14", 1) << "gpbReprintWhenError" << 76;
  }

  void eachLayoutWritesWhatTheWindowChanged() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(int, densityAt);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, fieldAt);
    QFETCH(QByteArray, fieldBytes);
    QFETCH(QString, switchGroup);
    QFETCH(int, switchAt);
    // A fresh engine is built from the model's profile. before holds the engine's block ahead of
    // any read by the dialog.
    vorn::sim::PrinterEngine engine(*vorn::sim::FindProfile(model.toStdString()));
    const vorn::Bytes before = engine.block();
    // The factory carries the program's ports to this engine, so whatever the dialog sets lands in
    // engine.block().
    vorn::test::SimTransportFactory transports(engine);
    DemoProgram program("-EN", &transports);
    QVERIFY(program.window);
    QVERIFY(program.select(model));

    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      auto* density = form->findChild<QComboBox*>("cmbDensity");
      // The combo index equals the raw density byte, so Key_Down must add one to that byte.
      QCOMPARE(density->currentIndex(), int{before[densityAt]});
      QTest::keyClick(density, Qt::Key_Down);
      auto* edit = form->findChild<QLineEdit*>(field);
      edit->clear();
      QTest::keyClicks(edit, typed);
      // Typing alone does not finish an edit, so the signal raised on leaving the field is emitted
      // by hand.
      emit edit->editingFinished();
      // The last unchecked radio button in the group is taken. The block's byte for this switch
      // must read 1 and is expected to be 0 after the click.
      QRadioButton* off = nullptr;
      for (QRadioButton* button : form->findChild<QGroupBox*>(switchGroup)->findChildren<QRadioButton*>()) {
        if (!button->isChecked()) off = button;
      }
      QVERIFY(off != nullptr);
      QTest::mouseClick(off, Qt::LeftButton);
      QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
    }));
    QCOMPARE(program.boxes.shown().back().text, program.app->texts.text("_ParaSet_OK"));

    vorn::Bytes expected = before;
    // For example, a density byte of 3, shown as index 3, must become 4.
    expected[densityAt] = static_cast<std::uint8_t>(before[densityAt] + 1);
    // In row S, bytes 70 and 71 must become B0 and 04.
    for (int i = 0; i < fieldBytes.size(); ++i) expected[fieldAt + i] = static_cast<std::uint8_t>(fieldBytes[i]);
    QCOMPARE(before[switchAt], std::uint8_t{1});
    expected[switchAt] = 0;
    const vorn::Bytes after = engine.block();
    // Bytes from kParamBlockChecksumLow on are not compared. Each byte before it must equal
    // expected, and a mismatch reports its offset and both values as two-digit hex.
    for (std::size_t at = 0; at < vorn::kParamBlockChecksumLow; ++at) {
      QVERIFY2(after[at] == expected[at], qPrintable(QString("byte %1: %2, expected %3")
                                                         .arg(at)
                                                         .arg(after[at], 2, 16, QChar('0'))
                                                         .arg(expected[at], 2, 16, QChar('0'))));
    }
  }

  // A block with a wrong marker or checksum is never shown or written back:
  // the read error is reported and the dialog closes through Timer1; Spruce
  // stays open with its set button disabled.
  void aBadBlockIsReportedAndNeverWrittenBack_data() {
    // wrongMarker picks the fault: true spoils the marker, false the checksum. errorKey is the
    // catalogue key of the expected report. staysOpen marks the dialog that remains open after the
    // report.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("wrongMarker");
    QTest::addColumn<QString>("errorKey");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("S, marker") << "Larch"
                               << "T_frmParaSet_Larch" << true << "_Err_ReadData" << false;
    QTest::newRow("A, checksum") << "Hornbeam"
                                 << "T_frmParaSet_Ash" << false << "_Err_CheckSum" << false;
    QTest::newRow("P, marker") << "Poplar"
                               << "T_frmParaSet_Poplar" << true << "_Err_ReadData" << false;
    QTest::newRow("Y, checksum") << "Yew"
                                 << "T_frmParaSet_Yew" << false << "_Err_CheckSum" << false;
    QTest::newRow("Spruce, checksum") << "Spruce BT"
                                      << "T_frmParaSet_Spruce" << false << "_Err_CheckSum" << true;
  }

  void aBadBlockIsReportedAndNeverWrittenBack() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(bool, wrongMarker);
    QFETCH(QString, errorKey);
    QFETCH(bool, staysOpen);
    vorn::sim::SimFaults faults;
    // Exactly one of the two faults is set, never both.
    faults.wrongMarker = wrongMarker;
    faults.wrongChecksum = !wrongMarker;
    vorn::sim::PrinterEngine engine(*vorn::sim::FindProfile(model.toStdString()), faults);
    vorn::test::SimTransportFactory transports(engine);
    DemoProgram program("-EN", &transports);
    QVERIFY(program.window);
    QVERIFY(program.select(model));

    bool closedItself = false;
    // The readiness check waits until a box has been recorded, so the handler runs after the read
    // error is reported, not as soon as the dialog becomes modal.
    QVERIFY(program.openParameters(
        dialog,
        [&](QWidget* form) {
          auto* set = form->findChild<QPushButton*>("btnSet");
          auto* timer1 = form->findChild<QTimer*>("Timer1");
          // The latest box must be the read error, with the catalogue text for errorKey.
          QCOMPARE(program.boxes.shown().back().text, program.app->texts.text(errorKey.toStdString()));
          if (staysOpen) {
            // In the dialog that stays open, Timer1 is not running and btnSet is disabled.
            QVERIFY(!timer1->isActive());
            QVERIFY(!set->isEnabled());
            QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
            return;
          }
          QVERIFY(timer1->isActive());
          // A local loop waits for finished. isVisible is checked first because Timer1 may already
          // have closed the dialog, and exec would then wait for a signal already sent.
          QEventLoop closed;
          QObject::connect(qobject_cast<QDialog*>(form), &QDialog::finished, &closed, &QEventLoop::quit);
          if (form->isVisible()) closed.exec();
          closedItself = true;
        },
        [&] { return !program.boxes.shown().empty(); }));
    // closedItself is set only on the path where Timer1 closes the dialog.
    QCOMPARE(closedItself, !staysOpen);
    QCOMPARE(program.boxes.shown().size(), std::size_t{1});
    // The journal must hold one block read and nothing else: no write and no rejection.
    QCOMPARE(BlockCommands(engine), std::vector{vorn::sim::CommandKind::BlockRead});
  }

  // In the Ash dialogs, leaving any field but the longest label brings the
  // anti-stick time back within its limits.
  void ashRechecksTheAntiStickTimeOnLeavingAnyOtherField() {
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select("Hornbeam"));
    QVERIFY(program.openParameters("T_frmParaSet_Ash", [&](QWidget* form) {
      auto* antiStick = form->findChild<QLineEdit*>("txtStopPrint");
      QVERIFY(antiStick != nullptr);
      // 999 stays as it is after leaving txtLabelMaxLength, and becomes 255 after leaving txtIP1.
      antiStick->setText("999");
      emit form->findChild<QLineEdit*>("txtLabelMaxLength")->editingFinished();
      QCOMPARE(antiStick->text(), QString("999"));
      emit form->findChild<QLineEdit*>("txtIP1")->editingFinished();
      QCOMPARE(antiStick->text(), QString("255"));
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
  }
};

// QTEST_MAIN runs each private slot; each test with a _data slot runs once for each of its rows.
QTEST_MAIN(ParaSetBlockTest)
#include "para_set_block_test.moc"
