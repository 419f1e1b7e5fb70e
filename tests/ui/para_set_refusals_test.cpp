// What the parameter dialogs do with a value they cannot send, driven as an
// operator would against an in-process virtual printer: the value is named in
// a box, nothing reaches the printer and the dialog stays open with the edits;
// a field left shows what will be sent; a control the dialog disables goes
// back as it was read. Every box shown is one the test expects.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/para_messages.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/modal_dialog.h"

namespace {

using vorn::ScriptedMessageBoxes;
using vorn::sim::CommandKind;

// The window clock of the desktop program, telling whether a wait is running,
// so a dialog is handed over only once its read has ended.
class WatchedWindowClock : public vorn::ui::WindowClock {
 public:
  void sleepMs(int milliseconds) override {
    ++waits_;
    WindowClock::sleepMs(milliseconds);
    --waits_;
  }
  void keepAlive() override {
    ++waits_;
    WindowClock::keepAlive();
    --waits_;
  }
  bool waiting() const { return waits_ > 0; }

 private:
  int waits_ = 0;
};

// The desktop program in demo mode with every port carried to one virtual
// printer of `model`, that printer selected.
struct Program {
  explicit Program(const char* model)
      : engine(*vorn::sim::FindProfile(model)),
        transports(engine),
        demo("-EN", std::make_unique<WatchedWindowClock>(), &transports) {
    selected = demo.window != nullptr && demo.select(model);
  }

  bool open(const char* dialog, const std::function<void(QWidget*)>& handle) {
    const auto& clock = static_cast<const WatchedWindowClock&>(*demo.clock);
    return demo.openParameters(dialog, handle, [&clock] { return !clock.waiting(); });
  }

  // A text as the dialogs look it up: a common text, else the catalogue's.
  std::string text(const std::string& key) const {
    const std::string& common = demo.app->texts.text(key);
    return common.empty() ? demo.app->ReadLangText(key) : common;
  }

  // The boxes shown so far, as "error: text" or "info: text".
  QStringList boxes() const {
    QStringList shown;
    for (const auto& box : demo.boxes.shown()) {
      const bool error = box.kind == ScriptedMessageBoxes::Kind::Error;
      shown << QString::fromStdString((error ? "error: " : "info: ") + box.text);
    }
    return shown;
  }

  std::size_t journalSize() const { return engine.journal().commands().size(); }
  // The commands that change the printer's settings received since `mark`.
  std::vector<CommandKind> writesSince(std::size_t mark) const {
    std::vector<CommandKind> kinds;
    const auto& commands = engine.journal().commands();
    for (std::size_t i = mark; i < commands.size(); ++i) {
      const CommandKind kind = commands[i].kind;
      if (kind == CommandKind::BlockWrite || kind == CommandKind::BlockRejected || kind == CommandKind::SetVal ||
          kind == CommandKind::SetValRefused || kind == CommandKind::SetKey || kind == CommandKind::SetKeyRefused ||
          kind == CommandKind::Do) {
        kinds.push_back(kind);
      }
    }
    return kinds;
  }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
  bool selected = false;
};

QString Error(const std::string& text) { return QString::fromStdString("error: " + text); }
QString Info(const std::string& text) { return QString::fromStdString("info: " + text); }

// "Lang_All_00010021_11" with the caption of `captionKey` and the limits.
std::string RangeText(const Program& program, const std::string& captionKey, const char* low, const char* high) {
  std::string text = vorn::FillPlaceholder(program.text("Lang_All_00010021_11"), program.text(captionKey));
  text = vorn::FillPlaceholder(text, low, "{1}");
  return vorn::FillPlaceholder(text, high, "{2}");
}

void Leave(QLineEdit* edit, const QString& typed) {
  edit->setText(typed);
  emit edit->editingFinished();
}

void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void PressSet(QWidget* form) { QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton); }

}  // namespace

class ParaSetRefusalsTest : public QObject {
  Q_OBJECT

 private slots:
  // An address part above 255 was written as its low byte (300 became .44)
  // with "The parameters have been set."; a length beyond 16 bits likewise.
  void aNumberItsBytesCannotHoldIsNamedAndNothingIsWritten_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("high");
    QTest::newRow("Ash address") << "Hornbeam"
                                 << "T_frmParaSet_Ash"
                                 << "txtIP4"
                                 << "300"
                                 << "FormParaSet_118_lblIPAddress"
                                 << "255";
    QTest::newRow("Quince gateway") << "Quince"
                                    << "T_frmParaSet_Quince"
                                    << "txtGateway1"
                                    << "256"
                                    << "FormParaSet_118_lblDefautGateway"
                                    << "255";
    QTest::newRow("Quince shortest label") << "Quince"
                                           << "T_frmParaSet_Quince"
                                           << "txtLabelMinLength"
                                           << "9000"
                                           << "FormParaSet_118_lblLabelMinLength"
                                           << "8191";
  }

  void aNumberItsBytesCannotHoldIsNamedAndNothingIsWritten() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, high);
    Program program(model.toLatin1().constData());
    QVERIFY(program.selected);
    QVERIFY(program.open(dialog.toLatin1().constData(), [&](QWidget* form) {
      Choose(form->findChild<QComboBox*>("cmbDHCP"), 1);
      auto* edit = form->findChild<QLineEdit*>(field);
      QVERIFY(edit->isEnabled());
      Leave(edit, typed);
      QCOMPARE(edit->text(), typed);
      QCOMPARE(program.boxes(), QStringList());
      const std::size_t mark = program.journalSize();
      PressSet(form);
      QVERIFY2(form->isVisible(), "the dialog stays open with the edits");
      QCOMPARE(edit->text(), typed);
      QCOMPARE(program.boxes(),
               QStringList{Error(RangeText(program, caption.toStdString(), "0", high.toLatin1().constData()))});
      QCOMPARE(program.writesSince(mark), std::vector<CommandKind>{});
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
  }

  // An address part edited and DHCP then set to its first item (a Spruce
  // reprint group changed and the detection mode then set to its first item):
  // the control shows what was read again, and the set writes it so, without
  // the refusal that named an internal control.
  void aControlTheDialogDisablesGoesBackAsItWasRead_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("at");
    QTest::newRow("Ash address") << "Hornbeam"
                                 << "T_frmParaSet_Ash"
                                 << "cmbDHCP"
                                 << "txtIP4" << 91;
    QTest::newRow("Spruce reprint") << "Spruce BT"
                                    << "T_frmParaSet_Spruce"
                                    << "cmbDetectMode"
                                    << "gpbReprintWhenError" << 76;
  }

  void aControlTheDialogDisablesGoesBackAsItWasRead() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(QString, rule);
    QFETCH(QString, edited);
    QFETCH(int, at);
    Program program(model.toLatin1().constData());
    QVERIFY(program.selected);
    const std::uint8_t readByte = program.engine.block()[static_cast<std::size_t>(at)];
    QVERIFY(program.open(dialog.toLatin1().constData(), [&](QWidget* form) {
      auto* list = form->findChild<QComboBox*>(rule);
      Choose(list, 1);
      QWidget* control = form->findChild<QWidget*>(edited);
      QVERIFY(control->isEnabled());
      if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QString read = edit->text();
        Leave(edit, read == "77" ? "78" : "77");
        Choose(list, 0);
        QCOMPARE(edit->text(), read);
      } else {
        QRadioButton* other = nullptr;
        for (QRadioButton* button : control->findChildren<QRadioButton*>()) {
          if (!button->isChecked()) other = button;
        }
        QVERIFY(other != nullptr);
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(other->isChecked());
        Choose(list, 0);
        QVERIFY(!other->isChecked());
      }
      QVERIFY(!control->isEnabled());
      PressSet(form);
      QVERIFY(!form->isVisible());
    }));
    QCOMPARE(program.boxes(), QStringList{Info(program.text("_ParaSet_OK"))});
    QCOMPARE(program.engine.block()[static_cast<std::size_t>(at)], readByte);
  }

  // Alder's minimum learning length is checked at set, as the range message
  // says: 7 or an empty field is told, never sent as 8.
  void alderTellsAMinimumLengthOutsideItsRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("7") << "7";
    QTest::newRow("empty") << "";
    QTest::newRow("1000") << "1000";
  }

  void alderTellsAMinimumLengthOutsideItsRange() {
    QFETCH(QString, typed);
    Program program("Alder-C");
    QVERIFY(program.selected);
    QVERIFY(program.open("T_frmParaSet_Alder", [&](QWidget* form) {
      auto* length = form->findChild<QLineEdit*>("txtMinStudyPaperLength");
      QVERIFY(length->isEnabled());
      Leave(length, typed);
      QCOMPARE(length->text(), typed);
      const std::size_t mark = program.journalSize();
      PressSet(form);
      QVERIFY(form->isVisible());
      QCOMPARE(length->text(), typed);
      QCOMPARE(program.boxes(), QStringList{Info(RangeText(program, "Lang_All_00210139_11", "8", "999"))});
      QCOMPARE(program.writesSince(mark), std::vector<CommandKind>{});
    }));
  }

  // A lone "-" in a signed field is no number: leaving the field tells so and
  // keeps it; the set tells so again and stops.
  void aLoneMinusIsToldAndStopsTheSet_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::newRow("Rowan stop position") << "Laurel"
                                         << "T_frmParaSet_Rowan"
                                         << "txtPrintToStop";
    QTest::newRow("Alder stop position") << "Alder-C"
                                         << "T_frmParaSet_Alder"
                                         << "txtPrintToStop";
    QTest::newRow("Oak tear-off") << "Hawthorn"
                                  << "T_frmParaSet_Oak"
                                  << "txtTearOff";
    QTest::newRow("Oak column offset") << "Hawthorn"
                                       << "T_frmParaSet_Oak"
                                       << "txtDColumnOffset";
  }

  void aLoneMinusIsToldAndStopsTheSet() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    Program program(model.toLatin1().constData());
    QVERIFY(program.selected);
    QVERIFY(program.open(dialog.toLatin1().constData(), [&](QWidget* form) {
      const QString notANumber = Error(vorn::FillPlaceholder(program.text("_Err_NotANumber"), "-"));
      auto* edit = form->findChild<QLineEdit*>(field);
      QVERIFY(edit->isEnabled());
      Leave(edit, "-");
      QCOMPARE(edit->text(), QString("-"));
      QCOMPARE(program.boxes(), QStringList{notANumber});
      const std::size_t mark = program.journalSize();
      // The field was left already: the set is pressed without another exit.
      form->findChild<QPushButton*>("btnSet")->click();
      QVERIFY(form->isVisible());
      QCOMPARE(edit->text(), QString("-"));
      QCOMPARE(program.boxes(), (QStringList{notANumber, notANumber}));
      QCOMPARE(program.writesSince(mark), std::vector<CommandKind>{});
    }));
  }

  // Poplar's voltage is checked when the field is left: the field shows the
  // 3.3 V that is written, not the 4 typed.
  void poplarShowsTheVoltageItWrites() {
    Program program("Poplar");
    QVERIFY(program.selected);
    QVERIFY(program.open("T_frmParaSet_Poplar", [&](QWidget* form) {
      auto* voltage = form->findChild<QLineEdit*>("txtVoltageBetweenLabelGap");
      Leave(voltage, "4");
      QCOMPARE(voltage->text(), QString("3.3"));
      PressSet(form);
    }));
    QCOMPARE(program.boxes(), QStringList{Info(program.text("_ParaSet_OK"))});
    // 3.3 V is 4096, 00 10 low byte first.
    QCOMPARE(program.engine.block()[62], std::uint8_t{0x00});
    QCOMPARE(program.engine.block()[63], std::uint8_t{0x10});
  }

  // Poplar asks for the command language again before it reads its block,
  // after the question the main window asked before opening it.
  void poplarAsksForTheLanguageAgainBeforeReading() {
    Program program("Poplar");
    QVERIFY(program.selected);
    // A model that speaks two languages is asked which one it speaks.
    QFile typeList(QString::fromStdString(program.demo.app->folders.FilesDir + "PrinterTypeList_Label.ini"));
    QVERIFY(typeList.open(QIODevice::ReadOnly));
    QByteArray content = typeList.readAll();
    typeList.close();
    QVERIFY(content.contains("HaveTwoProtocol=,\r\n"));
    content.replace("HaveTwoProtocol=,\r\n", "HaveTwoProtocol=,Poplar,\r\n");
    QVERIFY(typeList.open(QIODevice::WriteOnly | QIODevice::Truncate));
    typeList.write(content);
    typeList.close();

    const std::size_t mark = program.journalSize();
    QVERIFY(program.open("T_frmParaSet_Poplar", [&](QWidget* form) {
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
    std::vector<CommandKind> beforeRead;
    const auto& commands = program.engine.journal().commands();
    for (std::size_t i = mark; i < commands.size() && commands[i].kind != CommandKind::BlockRead; ++i) {
      if (commands[i].kind == CommandKind::ProtocolQuestion) beforeRead.push_back(commands[i].kind);
    }
    QCOMPARE(beforeRead, std::vector<CommandKind>(2, CommandKind::ProtocolQuestion));
    QCOMPARE(program.boxes(), QStringList());
  }

  // A value Oak refuses at set is told; nothing is sent and the dialog stays
  // open with every edit (a Bluetooth password of other than four characters
  // closed it, a quote in the Bluetooth name snapped back unsaid).
  void oakTellsARefusedValueAndStaysOpen_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("messageKey");
    QTest::addColumn<QString>("captionKey");
    QTest::newRow("password") << "txtBTPWD"
                              << "12"
                              << "_Err_BTPWD_Len" << QString();
    QTest::newRow("quote in the name") << "txtBTName"
                                       << "Shop\"1"
                                       << "_Err_ParaSetValueChars"
                                       << "Lang_All_00210129_12";
  }

  void oakTellsARefusedValueAndStaysOpen() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, messageKey);
    QFETCH(QString, captionKey);
    Program program("Hawthorn");
    QVERIFY(program.selected);
    QVERIFY(program.open("T_frmParaSet_Oak", [&](QWidget* form) {
      auto* edit = form->findChild<QLineEdit*>(field);
      QVERIFY(edit->isEnabled());
      Leave(edit, typed);
      QCOMPARE(edit->text(), typed);
      QCOMPARE(program.boxes(), QStringList());
      const std::size_t mark = program.journalSize();
      PressSet(form);
      QVERIFY2(form->isVisible(), "the dialog stays open with the edits");
      QCOMPARE(edit->text(), typed);
      std::string message = program.text(messageKey.toStdString());
      if (!captionKey.isEmpty()) message = vorn::FillPlaceholder(message, program.text(captionKey.toStdString()));
      QCOMPARE(program.boxes(), QStringList{Error(message)});
      QCOMPARE(program.writesSince(mark), std::vector<CommandKind>{});
    }));
  }
};

QTEST_MAIN(ParaSetRefusalsTest)
#include "para_set_refusals_test.moc"
