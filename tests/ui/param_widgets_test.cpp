/*
 * Tests the parameter-dialog widget helpers on bare Qt widgets rather than on a full dialog: the
 * colours of read-only edits, the row arranger that closes up hidden rows, the per-keystroke input
 * filters, the range check run when a field loses focus, and the Timer1 that a failed read uses to
 * close its dialog. Each slot builds its own widgets, so no state passes from one test to the
 * next. FailingReadDialog pairs CreateTimer1 with a show event so that the close path runs inside
 * a real modal loop started by exec.
 */
#include "ui/params/param_widgets.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

using vorn::ControlHandle;
using vorn::FieldLimits;
using vorn::KeyFilter;
using vorn::TObj_Ult_PrtPara;
using vorn::TObj_Ult_PrtParaManage;
using namespace vorn::ui;

namespace {

// A dialog whose read fails while it is being shown: it starts Timer1 from
// its show event, as the parameter dialogs do.
class FailingReadDialog : public QDialog {
 public:
  // CreateTimer1 makes the timer a child of this dialog, as the Timer1 test below finds it with
  // findChild, so the held reference stays valid as long as the dialog does.
  FailingReadDialog() : timer1(CreateTimer1(*this)) {}
  QTimer& timer1;
  // Counts show events; the failed-read test expects exactly one, so the dialog is never shown a
  // second time after Timer1 has closed it.
  int shows = 0;

 protected:
  // The timer is started only after the base show event, so its first tick arrives inside exec's
  // loop and ends it, just as a parameter dialog's failed read would.
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    ++shows;
    timer1.start();
  }
};

}  // namespace

class ParamWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void readOnlyAndWritableEditsTakeTheirColours() {
    QLineEdit edit;
    SetEditReadOnly(edit);
    QVERIFY(edit.isReadOnly());
    // A read-only edit takes the application's Button colour as its base, so it looks greyed out;
    // SetEditWritable puts the palette's Base colour back.
    QCOMPARE(edit.palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Button));
    SetEditWritable(edit);
    QVERIFY(!edit.isReadOnly());
    QCOMPARE(edit.palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));
  }

  // Rows are laid downward from top 12, and each visible row takes its height plus a spacing of 6:
  // "one" takes 21+6=27, so "three" lands at 12+27=39 and takes 23+6=29, giving a bottom of
  // 12+27+29=68. The hidden row "two", 30 high, takes no space at all and its label is hidden.
  // Only y changes: edit1 keeps its x of 120.
  void rowsMoveUpIntoTheSpaceOfHiddenRows() {
    QWidget page;
    auto* label1 = new QLabel("1", &page);
    auto* edit1 = new QLineEdit(&page);
    auto* label2 = new QLabel("2", &page);
    auto* label3 = new QLabel("3", &page);
    edit1->move(120, 400);
    TObj_Ult_PrtParaManage rows;
    auto add = [&](const char* name, int height, bool visible, std::vector<QWidget*> widgets) {
      auto& row = rows.AddRow(std::make_unique<TObj_Ult_PrtPara>(name, height));
      row.RowVisible = visible;
      for (QWidget* widget : widgets) row.AddControl(RowControl(*widget));
    };
    add("one", 21, true, {label1, edit1});
    add("two", 30, false, {label2});
    add("three", 23, true, {label3});
    std::vector<std::string> logged;
    // The log callback is called once, with one line per visible row, each line led by CR LF.
    const int bottom = ArrangeRowWidgets(rows, 12, [&](const std::string& text) { logged.push_back(text); });
    page.show();

    QCOMPARE(bottom, 12 + 27 + 29);
    QCOMPARE(label1->y(), 12);
    QCOMPARE(edit1->y(), 12);
    QCOMPARE(edit1->x(), 120);
    QCOMPARE(label3->y(), 12 + 27);
    QVERIFY(label1->isVisible());
    QVERIFY(label3->isVisible());
    QVERIFY(!label2->isVisible());
    QCOMPARE(logged.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(logged.front()), QString("\r\none,Top:12,TheHeight:21,SpaceOfHeight:6,sum:27"
                                                             "\r\nthree,Top:39,TheHeight:23,SpaceOfHeight:6,sum:29"));
  }

  void keyFiltersDropRefusedKeys() {
    struct Case {
      KeyFilter filter;
      const char* typed;
      const char* expected;
    };
    // Refused keys never reach the text. Number keeps only digits, dropping the letter, the minus,
    // the space and the dot. SignedNumber also keeps a minus. BluetoothName drops only the space.
    // RfidData upper-cases letters and drops the hyphen.
    const Case cases[] = {
        {KeyFilter::Number, "1a-2 3.", "123"},
        {KeyFilter::SignedNumber, "-1a2", "-12"},
        {KeyFilter::BluetoothName, "My Printer!", "MyPrinter!"},
        {KeyFilter::RfidData, "ab12-Cd", "AB12CD"},
    };
    for (const Case& c : cases) {
      QLineEdit edit;
      AttachKeyFilter(edit, c.filter);
      QTest::keyClicks(&edit, c.typed);
      QCOMPARE(edit.text(), QString(c.expected));
    }
    // Editing keys pass the Number filter: Backspace removes the 3, Left moves the cursor in front
    // of the 2, and the second Backspace removes the 1, which leaves "2".
    QLineEdit edit;
    AttachKeyFilter(edit, KeyFilter::Number);
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QString("2"));
  }

  // The filter's upper-casing still honours maxLength, so only four of the six typed characters
  // stay.
  void rfidDataStaysWithinItsLength() {
    QLineEdit edit;
    edit.setMaxLength(4);
    AttachKeyFilter(edit, KeyFilter::RfidData);
    QTest::keyClicks(&edit, "abcdef");
    QCOMPARE(edit.text(), QString("ABCD"));
  }

  void exitCheckRunsWhenTheFieldLosesFocus() {
    QLineEdit field;
    std::vector<std::string> notNumbers;
    // With limits of -10 to 10, leaving the field clamps 25 to 10, turns an empty field into 0 and
    // trims " -3 " to -3. A lone "-" is kept as typed and reported through the callback. Over all
    // four cases it is the only text reported.
    AttachExitCheck(field, FieldLimits{-10, 10}, [&](const std::string& text) { notNumbers.push_back(text); });
    struct Case {
      const char* typed;
      const char* left;
    };
    for (const Case& c : {Case{"25", "10"}, Case{"", "0"}, Case{" -3 ", "-3"}, Case{"-", "-"}}) {
      field.setText(c.typed);
      QFocusEvent focusIn(QEvent::FocusIn);
      QCoreApplication::sendEvent(&field, &focusIn);
      // Focus-in leaves the text untouched; only focus-out runs the check.
      QCOMPARE(field.text(), QString(c.typed));
      QFocusEvent focusOut(QEvent::FocusOut);
      QCoreApplication::sendEvent(&field, &focusOut);
      QCOMPARE(field.text(), QString(c.left));
    }
    QCOMPARE(notNumbers, std::vector<std::string>{"-"});
  }

  // Timer1 is created stopped, with a 100 ms interval, and is reachable under the dialog by its
  // object name.
  void timer1IsStoppedUntilAFailedReadStartsIt() {
    QDialog dialog;
    QTimer& timer = CreateTimer1(dialog);
    QCOMPARE(timer.objectName(), QString("Timer1"));
    QCOMPARE(timer.interval(), 100);
    QVERIFY(!timer.isActive());
    QCOMPARE(dialog.findChild<QTimer*>("Timer1"), &timer);
  }

  // The modal loop ends by itself: the dialog closes on Timer1's first tick.
  void failedReadClosesTheShownDialog() {
    FailingReadDialog dialog;
    // exec returns Rejected without any click, because Timer1's first tick closes the dialog.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(dialog.shows, 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.timer1.isActive());
  }
};

QTEST_MAIN(ParamWidgetsTest)
#include "param_widgets_test.moc"
