#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"
#include "ui/main/form_main_label.h"

namespace {

// A program folder with the shipped data files for an edition, and the App over it.
struct Program {
  explicit Program(const std::string& oemCo = "") {
    std::filesystem::create_directories(dir / "exe" / "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::test::WriteFile(dir / "exe" / "files" / "Option.ini", "[Option]\nToolType=Label\nOemCo=" + oemCo + "\n");
    app = std::make_unique<vorn::App>(vorn::AppPaths{dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"},
                                      boxes, clock);
    app->systemLanguageId = [] { return 1033; };
  }
  vorn::test::TempDir dir;
  vorn::ScriptedMessageBoxes boxes;
  vorn::VirtualClock clock;
  std::unique_ptr<vorn::App> app;
};

// Starts the program as far as the shown main window.
std::unique_ptr<vorn::ui::T_frmMain_Label> OpenMainWindow(vorn::App& app, const std::vector<std::string>& arguments) {
  vorn::RunStartup(app, arguments);
  auto window = std::make_unique<vorn::ui::T_frmMain_Label>(app, arguments);
  window->show();
  return QTest::qWaitForWindowExposed(window.get()) ? std::move(window) : nullptr;
}

// Every caption the window shows in its language: its title and the text of
// each named button and label (the few fixed captions — "+", "VPID", "..." —
// are the same in every language).
std::map<QString, QString> Captions(const QWidget& window) {
  const QStringList fixed = {"btnMore", "btnVpidMg", "btnGetProtocolType"};
  std::map<QString, QString> captions{{"title", window.windowTitle()}};
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->objectName().isEmpty() && !fixed.contains(button->objectName())) {
      captions[button->objectName()] = button->text();
    }
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->objectName().isEmpty()) captions[label->objectName()] = label->text();
  }
  return captions;
}

}  // namespace

class FormMainLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void firstShowRunsTheStartupConfigurationAndQuitCloses() {
    Program program;
    vorn::App& app = *program.app;
    const std::vector<std::string> arguments = {"vorn-utility", "-CN"};
    vorn::RunStartup(app, arguments);

    vorn::ui::T_frmMain_Label window(app, arguments);
    QCOMPARE(app.language.LanguageID, std::string("2052"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(std::filesystem::is_regular_file(app.vornVar->SysPmIniPath));
    auto* list = window.findChild<QTreeWidget*>("lvPrinterList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->columnCount(), 5);
    auto* quit = window.findChild<QPushButton*>("btnQuit");
    QCOMPARE(quit->text(), QString("退出"));
    QCOMPARE(window.findChild<QLineEdit*>("txtLangID")->text(), QString("2052"));
    QTest::mouseClick(quit, Qt::LeftButton);
    QVERIFY(!window.isVisible());
  }

  void deleteStaysDisabledUntilASecondPrinterIsAdded() {
    Program program;
    vorn::test::WriteFile(program.dir / "exe" / "files" / "PrinterList.txt", "Hawthorn|NET|NET,127.0.0.1:9100||0\r\n");
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    auto* list = window->findChild<QTreeWidget*>("lvPrinterList");
    auto* remove = window->findChild<QPushButton*>("btnDeletePrinter");
    QCOMPARE(list->topLevelItemCount(), 1);
    QVERIFY(!remove->isEnabled());

    // The printer manager opens modally; fill it and press OK once it is up.
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      auto* portType = dialog->findChild<QComboBox*>("cmbPortType");
      portType->setCurrentIndex(portType->findText("NET"));
      dialog->findChild<QLineEdit*>("txtIPAddress")->setText("127.0.0.1:9101");
      QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QPushButton*>("btnAddPrinter"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(remove->isEnabled());
    QCOMPARE(list->currentItem(), list->topLevelItem(1));

    // A click on the empty area below the lines keeps that printer selected.
    const QPoint below(10, list->visualItemRect(list->topLevelItem(1)).bottom() + 40);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->selectedItems().size(), qsizetype(1));
    QCOMPARE(list->selectedItems().front(), list->topLevelItem(1));
    QCOMPARE(program.app->printer.CurPortString, std::string("NET,127.0.0.1:9101"));
  }

  void defaultEditionHidesTheLanguageRow() {
    Program program;
    const auto opened = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(opened);
    const auto& window = *opened;
    auto* box = window.findChild<QComboBox*>("cmbToolLang");
    QCOMPARE(box->count(), 1);
    QVERIFY(box->isHidden());
    QVERIFY(!window.findChild<QLineEdit*>("txtLangID")->isHidden());
  }

  void storingALanguageChangesEveryCaptionAtOnce() {
    Program program("Label_Sigma");
    vorn::App& app = *program.app;
    const auto opened = OpenMainWindow(app, {"vorn-utility", "-EN"});
    QVERIFY(opened);
    const auto& window = *opened;

    const std::map<QString, QString> english = Captions(window);
    for (const auto& [name, caption] : english) QVERIFY2(!caption.isEmpty(), qPrintable(name));

    auto* box = window.findChild<QComboBox*>("cmbToolLang");
    const int chinese = box->findText("简体中文");
    QVERIFY(chinese > 0);
    box->setCurrentIndex(chinese);
    QTest::mouseClick(window.findChild<QPushButton*>("btnSetToolLangOrOther"), Qt::LeftButton);

    QCOMPARE(app.language.LanguageID, std::string("2052"));
    QCOMPARE(app.vornVar->ToolLang, std::string("2052"));
    QCOMPARE(window.findChild<QLineEdit*>("txtLangID")->text(), QString("2052"));
    QCOMPARE(box->currentText(), QString("简体中文"));
    const std::map<QString, QString> chineseCaptions = Captions(window);
    QCOMPARE(chineseCaptions.size(), english.size());
    for (const auto& [name, caption] : english) {
      QVERIFY2(chineseCaptions.at(name) != caption, qPrintable(name + " kept " + caption));
    }
  }

  void storedLanguageIsAppliedAtTheNextStart() {
    Program program("Label_Sigma");
    {
      const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
      QVERIFY(window);
      auto* box = window->findChild<QComboBox*>("cmbToolLang");
      box->setCurrentIndex(box->findText("简体中文"));
      QTest::mouseClick(window->findChild<QPushButton*>("btnSetToolLangOrOther"), Qt::LeftButton);
    }
    program.app = std::make_unique<vorn::App>(program.app->paths, program.boxes, program.clock);
    program.app->systemLanguageId = [] { return 1033; };
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    QCOMPARE(program.app->language.LanguageID, std::string("2052"));
    QCOMPARE(window->findChild<QPushButton*>("btnQuit")->text(), QString("退出"));
  }
};

QTEST_MAIN(FormMainLabelTest)
#include "form_main_label_test.moc"
