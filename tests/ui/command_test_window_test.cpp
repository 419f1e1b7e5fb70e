// The command test console and the scan test in demo mode, opened as the main
// window opens them, against an in-process virtual printer whose journal shows
// what arrived: hexadecimal typed and sent, the answer read, the entry modes
// switched, a bad item refused, the repeat, the number fields, and a scan
// printed. Pictures of both windows (English and Simplified Chinese) are kept
// under /tmp.
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/test_dialogs.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/console/form_command_test.h"
#include "ui/console/form_scan_test.h"
#include "ui/demo_program.h"

namespace {

// The desktop program in demo mode with every port carried to one in-process
// virtual printer of `model`, which is selected.
struct Program {
  Program(const std::string& model, const char* language)
      : engine(*vorn::sim::FindProfile(model)),
        transports(engine),
        demo(language, std::make_unique<vorn::ui::WindowClock>(), &transports) {
    selected = demo.window && demo.select(QString::fromStdString(model));
  }

  std::string text(const char* key) { return demo.app->ReadLangText(key); }
  std::string received() const {
    const auto& bytes = engine.journal().received();
    return std::string(bytes.begin(), bytes.end());
  }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
  bool selected = false;
};

void RunUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  loop.exec();
}

template <typename T>
T* Child(QWidget* form, const char* name) {
  T* child = form->findChild<T*>(name);
  if (child == nullptr) qFatal("no control %s", name);
  return child;
}

void Click(QWidget* form, const char* button) {
  QTest::mouseClick(Child<QAbstractButton>(form, button), Qt::LeftButton);
}

void Type(QWidget* field, const QString& keys) {
  field->setFocus();
  QTest::keyClicks(field, keys);
}

QString Page(QWidget* form, const char* name) { return Child<QPlainTextEdit>(form, name)->toPlainText(); }

}  // namespace

class CommandTestWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void typedHexadecimalIsSentAndTheAnswerShown() {
    Program program("Linden", "-EN");
    QVERIFY(program.selected);
    auto form = std::make_unique<vorn::ui::T_frmCommandTest>(*program.demo.app, program.demo.window.get());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(program.demo.boxes.shown().empty());

    // Hexadecimal mode drops what is no hexadecimal digit or blank.
    auto* page = Child<QPlainTextEdit>(form.get(), "RE1");
    Type(page, "1bx 1B 08 1G0 04 01");
    QCOMPARE(page->toPlainText(), QString("1b 1B 08 10 04 01"));
    Child<QCheckBox>(form.get(), "chkSendAndRead")->setChecked(true);
    const std::size_t journal = program.engine.journal().received().size();
    Click(form.get(), "btnSend");
    QCOMPARE(program.received().substr(journal), std::string("\x1B\x1B\x08\x10\x04\x01"));
    QCOMPARE(Page(form.get(), "txtReadData"), QString("00 12 "));
    QVERIFY(Child<QLabel>(form.get(), "lblSendTip")->isVisible());
    QVERIFY(program.demo.boxes.shown().empty());

    // Nothing is waiting: the read button adds nothing and no box.
    Click(form.get(), "btnReadData");
    QCOMPARE(Page(form.get(), "txtReadData"), QString("00 12 "));

    // A bad item: its position and text, and nothing is sent.
    page->setPlainText("1B 40\n1G 0D");
    const std::size_t beforeBad = program.engine.journal().received().size();
    Click(form.get(), "btnSend");
    QCOMPARE(program.demo.boxes.shown().size(), std::size_t{1});
    QCOMPARE(program.demo.boxes.shown().back().text, program.text("FormCommandTest_CommandError") + "2|1G");
    QCOMPARE(program.engine.journal().received().size(), beforeBad);

    // A single send with reading that brings nothing shows "_Err_ReadData".
    page->setPlainText("1B 40");
    Click(form.get(), "btnSend");
    QCOMPARE(program.demo.boxes.shown().back().text, program.demo.app->texts.text("_Err_ReadData"));
    QVERIFY(form->grab().save("/tmp/vorn_command_test_en.png"));

    form->close();
    vorn::RecreatePrinterAfterCommandTest(*program.demo.app);
    QCOMPARE(program.demo.boxes.shown().size(), std::size_t{2});
  }

  void entryModesConvertTheCurrentPage() {
    Program program("Linden", "-EN");
    QVERIFY(program.selected);
    vorn::ui::T_frmCommandTest form(*program.demo.app, program.demo.window.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Child<QTabWidget>(&form, "tabCommandPages")->setCurrentIndex(1);
    auto* page = Child<QPlainTextEdit>(&form, "RE2");
    Type(page, "41 42 0d 0a 43");
    Click(&form, "rdoChar");
    QCOMPARE(page->toPlainText(), QString("AB\nC"));
    // Text mode takes any key; a line ends in CR LF when sent.
    page->moveCursor(QTextCursor::End);
    Type(page, "x");
    Click(&form, "rdoHex");
    QCOMPARE(page->toPlainText(), QString("41 42 0D 0A 43 78 "));
    // A page that is no text stays as it is, without a message.
    page->setPlainText("D6");
    Click(&form, "rdoChar");
    QCOMPARE(page->toPlainText(), QString("D6"));
    QVERIFY(program.demo.boxes.shown().empty());
    QCOMPARE(Page(&form, "RE1"), QString());

    // Text is sent as its bytes.
    page->setPlainText("SELFTEST\n");
    Click(&form, "btnSend");
    QVERIFY(program.received().ends_with("SELFTEST\r\n"));
    QCOMPARE(program.engine.journal().commands().back().kind, vorn::sim::CommandKind::SelfTest);
  }

  void numberFieldsAndTheRepeat() {
    Program program("Linden", "-EN");
    QVERIFY(program.selected);
    vorn::ui::T_frmCommandTest form(*program.demo.app, program.demo.window.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* length = Child<QLineEdit>(&form, "txtReadLen");
    auto* interval = Child<QLineEdit>(&form, "txtSleepTime");
    QVERIFY(!interval->isEnabled());
    length->clear();
    Type(length, "3a00");
    QCOMPARE(length->text(), QString("300"));
    QTest::keyClick(length, Qt::Key_Return);
    QCOMPARE(length->text(), QString("256"));

    Click(&form, "chkRecycle");
    QVERIFY(interval->isEnabled());
    interval->clear();
    QTest::keyClick(interval, Qt::Key_Return);
    QCOMPARE(interval->text(), QString("100"));

    // Each tick sends the page and shows its answer on a line of its own.
    Child<QCheckBox>(&form, "chkSendAndRead")->setChecked(true);
    Child<QPlainTextEdit>(&form, "RE1")->setPlainText("10 04 01");
    Click(&form, "btnSend");
    QCOMPARE(Child<QPushButton>(&form, "btnSend")->text(),
             QString::fromStdString(program.text("FormCommandTest_btnSend2")));
    QVERIFY(!interval->isEnabled());
    RunUntil([&] { return Page(&form, "txtReadData").count('\n') >= 2; });
    Click(&form, "btnSend");
    QCOMPARE(Child<QPushButton>(&form, "btnSend")->text(),
             QString::fromStdString(program.text("FormCommandTest_btnSend1")));
    QVERIFY(interval->isEnabled());
    const QStringList lines = Page(&form, "txtReadData").split('\n');
    QVERIFY(lines.size() >= 3);
    for (const QString& line : lines) QCOMPARE(line, QString("12 "));
    QCOMPARE(Child<QLabel>(&form, "lblRecycleTimes")->text(),
             QString::number(lines.size()) + QString::fromStdString(program.text("FormCommandTest_lblRecycleTimes")));
    QVERIFY(program.demo.boxes.shown().empty());
  }

  void aScanIsPrinted() {
    Program program("Hornbeam", "-EN");
    QVERIFY(program.selected);
    program.engine.setScanData(vorn::TextBytes("ABC\r\n123\r\n"));
    QVERIFY(vorn::OpenPortForScanTest(*program.demo.app));
    vorn::ui::T_frmScanTest form(*program.demo.app, program.demo.window.get());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* width = Child<QLineEdit>(&form, "edtPrintWidth");
    width->setText("109");
    Click(&form, "btnScanTest");
    QCOMPARE(program.demo.boxes.shown().back().text, std::string("The printable width cannot exceed 108mm"));
    width->setText("6O");
    Click(&form, "btnScanTest");
    QCOMPARE(program.demo.boxes.shown().back().text, program.text("FormScanTest_WidthInvalid"));

    width->setText(" 60 ");
    Click(&form, "btnScanTest");
    auto* button = Child<QPushButton>(&form, "btnScanTest");
    QVERIFY(!button->isEnabled());
    RunUntil([&] { return button->isEnabled(); });
    QVERIFY(
        program.received().ends_with("\x1B\x1C& V1 do \"scan_trigger\"\r\n"
                                     "CLS\r\nSIZE 60 mm,30 mm\r\n"
                                     "TEXT 10,10,\"9\",0,50,50,\"ABC\"\r\n"
                                     "TEXT 10,50,\"9\",0,50,50,\"123\"\r\n"
                                     "PRINT 1\r\n"));
    QCOMPARE(program.demo.boxes.shown().size(), std::size_t{2});
    QVERIFY(form.grab().save("/tmp/vorn_scan_test_en.png"));
  }

  // The windows in Simplified Chinese: every text from the catalogue, in the
  // language font, and each fits its control.
  void chineseTexts() {
    Program program("Linden", "-CN");
    QVERIFY(program.selected);
    vorn::ui::T_frmCommandTest console(*program.demo.app, program.demo.window.get());
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    QCOMPARE(console.windowTitle(), QString("指令测试"));
    QCOMPARE(Child<QRadioButton>(&console, "rdoHex")->text(), QString("十六进制"));
    Child<QPlainTextEdit>(&console, "RE1")->setPlainText("1B 1B 08");
    Child<QCheckBox>(&console, "chkSendAndRead")->setChecked(true);
    Click(&console, "btnSend");
    QVERIFY(vorn::test::TextsFit(&console));
    QVERIFY(console.grab().save("/tmp/vorn_command_test_cn.png"));
    console.close();

    vorn::ui::T_frmScanTest scan(*program.demo.app, program.demo.window.get());
    scan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scan));
    QCOMPARE(scan.windowTitle(), QString("扫描测试"));
    QCOMPARE(Child<QLabel>(&scan, "lblPrintWidth")->text(), QString("可打印宽度："));
    QVERIFY(vorn::test::TextsFit(&scan));
    QVERIFY(scan.grab().save("/tmp/vorn_scan_test_cn.png"));
  }
};

QTEST_MAIN(CommandTestWindowTest)
#include "command_test_window_test.moc"
