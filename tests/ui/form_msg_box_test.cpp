#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/common/form_msg_box.h"
#include "ui/common/qt_message_boxes.h"

using vorn::ui::QtMessageBoxes;
using vorn::ui::TfrmFormMsgBox;

class FormMsgBoxTest : public QObject {
  Q_OBJECT

 private:
  // Runs `action` on the next modal window once it is open.
  static void onNextModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(0, [action] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY(modal != nullptr);
      action(modal);
    });
  }

 private slots:
  void captionsComeFromTheCommonTexts() {
    TfrmFormMsgBox window([](const char* key) { return std::string("T") + key; });
    QCOMPARE(window.windowTitle(), QString("T_MSG_Title_Message"));
    QCOMPARE(window.findChild<QPushButton*>("btnOk")->text(), QString("T_OK"));
    QCOMPARE(window.findChild<QPushButton*>("btnCancel")->text(), QString("T_Cancel"));
    QVERIFY(window.findChild<QPlainTextEdit*>("mmoInfo")->isReadOnly());
  }

  void buttonsStayCentredAsAPairWhenResized() {
    TfrmFormMsgBox window({});
    window.show();
    for (int width : {300, 517, 900}) {
      window.resize(width, 300);
      QCoreApplication::processEvents();
      auto* ok = window.findChild<QPushButton*>("btnOk");
      auto* cancel = window.findChild<QPushButton*>("btnCancel");
      auto* panel = window.findChild<QWidget*>("pnlB");
      QCOMPARE(cancel->x() - (ok->x() + ok->width()), TfrmFormMsgBox::kButtonGap);
      const int leftMargin = ok->x();
      const int rightMargin = panel->width() - (cancel->x() + cancel->width());
      QVERIFY(std::abs(leftMargin - rightMargin) <= 1);
    }
  }

  void bothButtonsOnlyCloseTheWindow() {
    for (const char* name : {"btnOk", "btnCancel"}) {
      TfrmFormMsgBox window({});
      window.show();
      QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
      QVERIFY(!window.isVisible());
    }
  }

  void questionDefaultsToCancel() {
    QtMessageBoxes boxes;
    onNextModal([](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      QCOMPARE(box->icon(), QMessageBox::Question);
      QCOMPARE(box->windowTitle(), QString("Warn"));
      QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!boxes.askOkCancel("Warn", "Ener DMode?"));
  }

  void questionTrueOnlyForOk() {
    QtMessageBoxes boxes;
    onNextModal([](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(boxes.askOkCancel("Warn", "Ener DMode?"));
  }

  void errorBoxHasTheErrorIconAndOneButton() {
    QtMessageBoxes boxes;
    onNextModal([](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->text(), QString("打印机:-6"));
      box->button(QMessageBox::Ok)->click();
    });
    boxes.showError("Error", "打印机:-6");
  }

  void textWindowShowsTheTextUntilClosed() {
    QtMessageBoxes boxes([](const char*) { return std::string(); });
    onNextModal([](QWidget* modal) {
      QCOMPARE(modal->findChild<QPlainTextEdit*>("mmoInfo")->toPlainText(), QString("line 1\nline 2"));
      modal->findChild<QPushButton*>("btnOk")->click();
    });
    boxes.showTextWindow("line 1\nline 2");
  }
};

QTEST_MAIN(FormMsgBoxTest)
#include "form_msg_box_test.moc"
