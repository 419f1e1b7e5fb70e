/*
 * Checks HandleModal itself. An opener that shows no window gives false, and the handler never
 * runs, either at once or in a later event loop. The handler receives the active modal window, and
 * its click ends that window's exec with the clicked result. A QMessageBox or plain QDialog that
 * the handler leaves open is still closed, so exec returns.
 */
#include "ui/modal_dialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using vorn::test::HandleModal;

class ModalDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void anActionThatOpensNoWindowIsReportedAtOnce() {
    bool handled = false;
    QVERIFY(!HandleModal([] {}, [&handled](QWidget*) { handled = true; }));
    QVERIFY(!handled);
    // Nothing is left to run in a later event loop.
    QCoreApplication::processEvents();
    QVERIFY(!handled);
  }

  void theHandlerSeesTheWindowAndItsClickEndsIt() {
    int result = -1;
    QVERIFY(HandleModal(
        [&result] {
          QMessageBox box(QMessageBox::Question, "Warn", "Go on?", QMessageBox::Ok | QMessageBox::Cancel);
          result = box.exec();
        },
        [](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          QVERIFY(box != nullptr);
          box->button(QMessageBox::Ok)->click();
        }));
    QCOMPARE(result, int(QMessageBox::Ok));
  }

  void aWindowTheHandlerLeavesOpenIsClosed() {
    // As when an assertion in the handler fails before its closing click.
    for (const bool messageBox : {false, true}) {
      int result = -1;
      QVERIFY(HandleModal(
          [&result, messageBox] {
            if (messageBox) {
              QMessageBox box(QMessageBox::Information, "Message", "Done.", QMessageBox::Ok);
              result = box.exec();
            } else {
              QDialog dialog;
              result = dialog.exec();
            }
          },
          [](QWidget*) {}));
      // Any value other than the -1 set before shows that exec returned, so HandleModal closed the
      // window itself.
      QVERIFY(result != -1);
    }
  }
};

QTEST_MAIN(ModalDialogTest)
#include "modal_dialog_test.moc"
