/*
 * Qt Test cases for TfrmFormMsgBox, a window with an OK and a Cancel button under a read-only
 * text, and for QtMessageBoxes, which shows information, error, question, input and text windows.
 * Each QtMessageBoxes call runs its window modally and returns only when that window closes. So
 * each case passes the call to HandleModal as the opener, and inspects and closes the window in
 * the handler, which receives the active modal widget. The constructors take a text lookup from
 * key to string; QtMessageBoxes can also take a language font provider, whose font the last case
 * checks on every visible text control of each kind of window.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/common/form_msg_box.h"
#include "ui/common/qt_message_boxes.h"
#include "ui/modal_dialog.h"

using vorn::test::HandleModal;
using vorn::ui::QtMessageBoxes;
using vorn::ui::TfrmFormMsgBox;

class FormMsgBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsComeFromTheCommonTexts() {
    // The lookup puts "T" before each key, so a caption of "T_OK" shows the text was looked up
    // under "_OK" and is not fixed in the window.
    TfrmFormMsgBox window([](const char* key) { return std::string("T") + key; }, {});
    QCOMPARE(window.windowTitle(), QString("T_MSG_Title_Message"));
    QCOMPARE(window.findChild<QPushButton*>("btnOk")->text(), QString("T_OK"));
    QCOMPARE(window.findChild<QPushButton*>("btnCancel")->text(), QString("T_Cancel"));
    QVERIFY(window.findChild<QPlainTextEdit*>("mmoInfo")->isReadOnly());
  }

  void buttonsStayCentredAsAPairWhenResized() {
    TfrmFormMsgBox window({}, {});
    window.show();
    // At each of three widths, the gap between OK's right edge and Cancel's left edge must equal
    // kButtonGap. The margins left of OK and right of Cancel inside pnlB may differ by at most one
    // pixel, allowing for spare width that does not split evenly.
    for (int width : {300, 517, 900}) {
      window.resize(width, 300);
      // Lets any queued layout work run before the button positions are read.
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
    // Each button gets a fresh window, so Cancel is clicked on a window that OK has not already
    // hidden.
    for (const char* name : {"btnOk", "btnCancel"}) {
      TfrmFormMsgBox window({}, {});
      window.show();
      QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
      QVERIFY(!window.isVisible());
    }
  }

  void questionDefaultsToCancel() {
    QtMessageBoxes boxes;
    // answer starts true, so a false result after pressing Return shows that Return chose Cancel
    // and that Cancel maps to false.
    bool answer = true;
    QVERIFY(HandleModal([&] { answer = boxes.askOkCancel("Warn", "Ener DMode?"); },
                        [](QWidget* modal) {
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          QVERIFY(box != nullptr);
                          QCOMPARE(box->icon(), QMessageBox::Question);
                          QCOMPARE(box->windowTitle(), QString("Warn"));
                          QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                          QTest::keyClick(box, Qt::Key_Return);
                        }));
    QVERIFY(!answer);
  }

  void questionTrueOnlyForOk() {
    QtMessageBoxes boxes;
    // Starts false, so only the Ok click can make it true.
    bool answer = false;
    QVERIFY(HandleModal([&] { answer = boxes.askOkCancel("Warn", "Ener DMode?"); },
                        [](QWidget* modal) {
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          QVERIFY(box != nullptr);
                          box->button(QMessageBox::Ok)->click();
                        }));
    QVERIFY(answer);
  }

  void errorBoxHasTheErrorIconAndOneButton() {
    QtMessageBoxes boxes;
    QVERIFY(HandleModal([&] { boxes.showError("Error", "打印机:-6"); },
                        [](QWidget* modal) {
                          auto* box = qobject_cast<QMessageBox*>(modal);
                          QVERIFY(box != nullptr);
                          QCOMPARE(box->icon(), QMessageBox::Critical);
                          QCOMPARE(box->buttons().size(), 1);
                          // The message text reaches the box unchanged, non-ASCII characters
                          // included.
                          QCOMPARE(box->text(), QString("打印机:-6"));
                          box->button(QMessageBox::Ok)->click();
                        }));
  }

  void textWindowShowsTheTextUntilClosed() {
    // Every lookup returns an empty string, so the text window is found by its child names mmoInfo
    // and btnOk, not by any caption.
    QtMessageBoxes boxes([](const char*) { return std::string(); });
    QVERIFY(HandleModal([&] { boxes.showTextWindow("line 1\nline 2"); },
                        [](QWidget* modal) {
                          auto* text = modal->findChild<QPlainTextEdit*>("mmoInfo");
                          QVERIFY(text != nullptr);
                          QCOMPARE(text->toPlainText(), QString("line 1\nline 2"));
                          modal->findChild<QPushButton*>("btnOk")->click();
                        }));
  }

  void everyBoxShowsItsTextsInTheLanguageFont() {
    const vorn::LanguageFont font{"WenQuanYi Micro Hei", 14, 134};
    QtMessageBoxes boxes([](const char*) { return std::string("确定"); }, [font] { return font; });
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"information", [&] { boxes.showInformation("提示", "打印机连接成功。"); }},
        {"error", [&] { boxes.showError("错误", "打开端口失败:-1"); }},
        {"question", [&] { boxes.askOkCancel("警告", "确定删除吗？"); }},
        {"input", [&] { boxes.askText("提示", "输入值", "1"); }},
        {"text window", [&] { boxes.showTextWindow("打印机信息"); }},
    };
    // One window of each kind is opened in turn, and every failure message carries that kind's
    // name.
    for (const auto& [name, open] : openers) {
      QVERIFY2(HandleModal(open,
                           [&font, name = name](QWidget* modal) {
                             QList<QWidget*> controls;
                             for (QWidget* control : modal->findChildren<QWidget*>()) {
                               const bool showsText =
                                   qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                                   qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
                               // Hidden children are skipped, so only the texts the operator can
                               // see are held to the font.
                               if (showsText && control->isVisible()) controls.append(control);
                             }
                             // At least two controls are required, so the font checks below cannot
                             // pass on a window whose text controls were not found.
                             QVERIFY2(controls.size() >= 2, name);
                             for (const QWidget* control : controls) {
                               const QString what = QString(name) + ": " + control->metaObject()->className();
                               QVERIFY2(control->font().family() == QString::fromStdString(font.name),
                                        qPrintable(what));
                               QVERIFY2(control->font().pointSize() == *font.pointSize, qPrintable(what));
                             }
                             // Left open: HandleModal closes it.
                           }),
               name);
    }
  }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test.
QTEST_MAIN(FormMsgBoxTest)
#include "form_msg_box_test.moc"
