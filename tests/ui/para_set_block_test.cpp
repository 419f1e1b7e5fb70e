// The parameter-block dialogs in demo mode, driven as an operator would: the
// printer selected, the parameter button, the dialog shows the block the
// virtual printer holds, a changed density is set, and the next opening shows
// it. Pictures of each dialog are kept under /tmp.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/modal_dialog.h"

namespace {

// The desktop program in demo mode, the printer waited for on the window clock.
struct DemoProgram : vorn::test::DemoProgram {
  explicit DemoProgram(const char* languageSwitch)
      : vorn::test::DemoProgram(languageSwitch, std::make_unique<vorn::ui::WindowClock>()) {}
};

// The visible captions of the window that show no text: a key the catalogue lacks.
QStringList EmptyCaptions(QWidget* form) {
  QStringList empty;
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (label->isVisible() && label->text().isEmpty() && label->objectName() != "lblStatus") {
      empty << label->objectName();
    }
  }
  for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
    if (box->isVisible() && box->title().isEmpty()) empty << box->objectName();
  }
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->text().isEmpty()) empty << button->objectName();
  }
  return empty;
}

}  // namespace

class ParaSetBlockTest : public QObject {
  Q_OBJECT

 private slots:
  void eachBlockDialogReadsSetsAndShowsTheSetValueNextTime_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    // Cypress is left out: the main window checks its USB identity before any
    // action, which a demo printer on a network port cannot pass.
    const char* const rows[][2] = {
        {"TamarackBT", "T_frmParaSet_Hazel"}, {"Larch", "T_frmParaSet_Larch"},
        {"Linden", "T_frmParaSet_Linden"},    {"Willow", "T_frmParaSet_Willow"},
        {"Teak", "T_frmParaSet_Teak"},        {"Elm", "T_frmParaSet_Elm"},
        {"Quince", "T_frmParaSet_Quince"},    {"Pine", "T_frmParaSet_Pine"},
        {"Hornbeam", "T_frmParaSet_Ash"},     {"Beech", "T_frmParaSet_Ash_Beech"},
        {"Poplar", "T_frmParaSet_Poplar"},    {"Walnut BT", "T_frmParaSet_Walnut"},
        {"Yew", "T_frmParaSet_Yew"},          {"Spruce BT", "T_frmParaSet_Spruce"},
    };
    for (const auto& [model, dialog] : rows) QTest::newRow(dialog) << model << dialog;
  }

  void eachBlockDialogReadsSetsAndShowsTheSetValueNextTime() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select(model));

    int readDensity = -1;
    const bool opened = program.openParameters(dialog, [&](QWidget* form) {
      for (const auto& box : program.boxes.shown()) QFAIL(box.text.c_str());
      QVERIFY(form->findChild<QPushButton*>("btnSet")->isEnabled());
      QCOMPARE(EmptyCaptions(form), QStringList());
      QVERIFY(vorn::test::TextsFit(form));
      QVERIFY(form->grab().save(QString("/tmp/vorn_para_set_block_%1.png").arg(dialog)));
      auto* density = form->findChild<QComboBox*>("cmbDensity");
      QVERIFY(density != nullptr && density->isVisible());
      readDensity = density->currentIndex();
      QVERIFY(readDensity >= 0 && readDensity + 1 < density->count());
      density->setFocus();
      QTest::keyClick(density, Qt::Key_Down);
      QCOMPARE(density->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
      QVERIFY2(!form->isVisible(), "the dialog closes after setting");
    });
    std::string said;
    for (const auto& box : program.boxes.shown()) said += box.text + "\n";
    QVERIFY2(opened, said.c_str());
    QVERIFY(!program.boxes.shown().empty());
    QCOMPARE(program.boxes.shown().back().kind, vorn::ScriptedMessageBoxes::Kind::Information);
    QCOMPARE(program.boxes.shown().back().text, program.app->texts.text("_ParaSet_OK"));

    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QCOMPARE(form->findChild<QComboBox*>("cmbDensity")->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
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
      antiStick->setText("999");
      emit form->findChild<QLineEdit*>("txtLabelMaxLength")->editingFinished();
      QCOMPARE(antiStick->text(), QString("999"));
      emit form->findChild<QLineEdit*>("txtIP1")->editingFinished();
      QCOMPARE(antiStick->text(), QString("255"));
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
  }
};

QTEST_MAIN(ParaSetBlockTest)
#include "para_set_block_test.moc"
