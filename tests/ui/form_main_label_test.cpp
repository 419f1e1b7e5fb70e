/*
 * Tests the label edition's main window. Program builds a throwaway program folder from the
 * shipped data files and an App over it, with scripted message boxes and a virtual clock.
 * OpenMainWindow runs startup and then shows the window, as the real program does. Captions
 * collects every translatable caption, keyed by object name, so that two languages can be compared
 * name by name. The tests cover the first start, the printer list, how the function page is sized,
 * the icon, and how a chosen language is stored and applied.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"
#include "ui/main/form_main_label.h"
#include "ui/modal_dialog.h"

namespace {

using vorn::test::HandleModal;

// A program folder with the shipped data files for an edition, and the App over it.
struct Program {
  // The edition name goes into Option.ini as OemCo. Only the tests that pass Label_Sigma find a
  // Chinese entry in the language box.
  explicit Program(const std::string& oemCo = "") {
    std::filesystem::create_directories(dir / "exe" / "files");
    // The target folder is created first so the copy has somewhere to go. Option.ini is written
    // after the copy, so the App reads this one rather than any shipped file.
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::test::WriteFile(dir / "exe" / "files" / "Option.ini", "[Option]\nToolType=Label\nOemCo=" + oemCo + "\n");
    // Exe, root and local are separate folders in the temp dir. The per-user settings file lives
    // under local/VornUtility, as the last test shows.
    app = std::make_unique<vorn::App>(vorn::AppPaths{dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"},
                                      boxes, clock);
    // The system language is pinned so that the language the program picks does not depend on the
    // machine running the test.
    app->systemLanguageId = [] { return 1033; };
  }
  // A new App over the same folders, as the next start of the program.
  void restart() {
    // make_unique runs before the assignment, so the new App reads the same folders before the old
    // one is destroyed.
    app = std::make_unique<vorn::App>(app->paths, boxes, clock);
    // The hook belongs to the App, so the new App needs it set again.
    app->systemLanguageId = [] { return 1033; };
  }
  // [SysPm] "ToolLang" as the per-user settings file holds it now.
  std::string storedToolLang() const {
    // This reads the settings file, not the in-memory ToolLang, so it shows what the next start
    // will find.
    vorn::TVornVar& vornVar = *app->vornVar;
    return vornVar.ReadSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey);
  }

  // Declared before app, so boxes and clock outlive the App that holds references to them.
  vorn::test::TempDir dir;
  vorn::ScriptedMessageBoxes boxes;
  vorn::VirtualClock clock;
  std::unique_ptr<vorn::App> app;
};

// Starts the program as far as the shown main window.
std::unique_ptr<vorn::ui::T_frmMain_Label> OpenMainWindow(vorn::App& app, const std::vector<std::string>& arguments) {
  // Startup must run before the window is built, because the window reads the language and
  // settings that startup sets up.
  vorn::RunStartup(app, arguments);
  auto window = std::make_unique<vorn::ui::T_frmMain_Label>(app, arguments);
  window->show();
  // Returns null if the window never appears; callers check the result with QVERIFY.
  return QTest::qWaitForWindowExposed(window.get()) ? std::move(window) : nullptr;
}

// Every caption the window shows in its language: its title and the text of
// each named button and label (the few fixed captions — "+", "VPID", "..." —
// are the same in every language).
std::map<QString, QString> Captions(const QWidget& window) {
  // These captions do not change with the language and would fail the comparison in the language
  // test.
  const QStringList fixed = {"btnMore", "btnVpidMg", "btnGetProtocolType"};
  std::map<QString, QString> captions{{"title", window.windowTitle()}};
  // Only named widgets count, so unnamed helper widgets never enter the map.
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
  // -CN selects Simplified Chinese (2052) at startup, before the window is shown.
  void firstShowRunsTheStartupConfigurationAndQuitCloses() {
    Program program;
    vorn::App& app = *program.app;
    const std::vector<std::string> arguments = {"vorn-utility", "-CN"};
    vorn::RunStartup(app, arguments);

    vorn::ui::T_frmMain_Label window(app, arguments);
    QCOMPARE(app.language.LanguageID, std::string("2052"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The per-user settings file exists once the window is up.
    QVERIFY(std::filesystem::is_regular_file(app.vornVar->SysPmIniPath));
    auto* list = window.findChild<QTreeWidget*>("lvPrinterList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->columnCount(), 5);
    auto* quit = window.findChild<QPushButton*>("btnQuit");
    QCOMPARE(quit->text(), QString("退出"));
    QCOMPARE(window.findChild<QLineEdit*>("txtLangID")->text(), QString("2052"));
    // Quit only has to hide the window here; the window object lives on until the end of the test.
    QTest::mouseClick(quit, Qt::LeftButton);
    QVERIFY(!window.isVisible());
  }

  void deleteStaysDisabledUntilASecondPrinterIsAdded() {
    Program program;
    // The list is written before startup reads it. Fields are separated by '|' and lines end in
    // CRLF.
    vorn::test::WriteFile(program.dir / "exe" / "files" / "PrinterList.txt", "Hawthorn|NET|NET,127.0.0.1:9100||0\r\n");
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    auto* list = window->findChild<QTreeWidget*>("lvPrinterList");
    auto* remove = window->findChild<QPushButton*>("btnDeletePrinter");
    QCOMPARE(list->topLevelItemCount(), 1);
    QVERIFY(!remove->isEnabled());

    // The printer manager opens modally; fill it and press OK once it is up.
    QVERIFY(HandleModal([&] { QTest::mouseClick(window->findChild<QPushButton*>("btnAddPrinter"), Qt::LeftButton); },
                        [](QWidget* dialog) {
                          // No predicate is passed to HandleModal, so the handler checks that it
                          // got the printer manager by finding its port combo.
                          auto* portType = dialog->findChild<QComboBox*>("cmbPortType");
                          QVERIFY(portType != nullptr);
                          portType->setCurrentIndex(portType->findText("NET"));
                          dialog->findChild<QLineEdit*>("txtIPAddress")->setText("127.0.0.1:9101");
                          QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
                        }));
    // The new printer is added as the second line and becomes current, which enables Delete.
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(remove->isEnabled());
    QCOMPARE(list->currentItem(), list->topLevelItem(1));

    // A click on the empty area below the lines keeps that printer selected.
    const QPoint below(10, list->visualItemRect(list->topLevelItem(1)).bottom() + 40);
    // Clicking empty space must not clear the selection, so the current port stays the one just
    // added.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(list->selectedItems().size(), qsizetype(1));
    QCOMPARE(list->selectedItems().front(), list->topLevelItem(1));
    QCOMPARE(program.app->printer.CurPortString, std::string("NET,127.0.0.1:9101"));
  }

  void functionPageAndWindowFollowTheRowsOfButtons() {
    Program program;
    vorn::test::WriteFile(program.dir / "exe" / "files" / "PrinterList.txt",
                          "Pine|NET|NET,127.0.0.1:9100||0\r\nHornbeam|NET|NET,127.0.0.1:9101||0\r\n"
                          "Hawthorn|NET|NET,127.0.0.1:9102||0\r\n");
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    auto* list = window->findChild<QTreeWidget*>("lvPrinterList");
    auto* page = window->findChild<QWidget*>("gpbFunction");

    // Holds one printer's measurements: rows of buttons, row pitch, page height, gap under the
    // last row, and the window height outside the page.
    struct PageFit {
      int rows = 0;
      int rowPitch = 0;
      int pageHeight = 0;
      int roomBelowLastRow = 0;
      int windowAroundPage = 0;
    };
    std::vector<PageFit> fits;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      // Selecting a printer changes which buttons are shown. processEvents lets the relayout
      // finish before anything is measured.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      QCoreApplication::processEvents();
      int shown = 0;
      int lastBottom = 0;
      int buttonHeight = 0;
      // Buttons sit two to a row, so rows = (shown + 1) / 2: 13 gives 7, 10 gives 5, 4 gives 2.
      // buttonHeight is taken from the last visible button, assuming all buttons are the same
      // height.
      for (const QPushButton* button : page->findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        ++shown;
        lastBottom = std::max(lastBottom, button->geometry().bottom());
        buttonHeight = button->height();
      }
      // Rows are one button height and 19 pixels apart.
      fits.push_back({(shown + 1) / 2, buttonHeight + 19, page->height(), page->height() - lastBottom,
                      window->height() - page->height()});
    }
    // Pine, Hornbeam and Hawthorn show 4, 13 and 10 buttons.
    QCOMPARE(fits[0].rows, 2);
    QCOMPARE(fits[1].rows, 7);
    QCOMPARE(fits[2].rows, 5);
    // The page grows by one row pitch per row and keeps the same room below
    // its last row; the window keeps the same room around the page.
    for (const PageFit& fit : fits) {
      QVERIFY(fit.roomBelowLastRow > 0);
      QCOMPARE(fit.roomBelowLastRow, fits[0].roomBelowLastRow);
      // Example: Hornbeam has 7 rows and Pine has 2, so Hornbeam's page is exactly 5 row pitches
      // taller.
      QCOMPARE(fit.pageHeight - fits[0].pageHeight, (fit.rows - fits[0].rows) * fit.rowPitch);
      QCOMPARE(fit.windowAroundPage, fits[0].windowAroundPage);
    }
  }

  void windowShowsTheProgramsIcon() {
    Program program;
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    // The window and the application both carry the icon.
    QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
    QVERIFY(!QApplication::windowIcon().pixmap(32, 32).isNull());
  }

  void defaultEditionHidesTheLanguageRow() {
    Program program;
    const auto opened = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(opened);
    const auto& window = *opened;
    auto* box = window.findChild<QComboBox*>("cmbToolLang");
    // The default edition offers a single language, so the box is hidden while the language ID
    // field stays visible.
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
    // Every caption must be non-empty, or the "changed" check below would mean nothing.
    for (const auto& [name, caption] : english) QVERIFY2(!caption.isEmpty(), qPrintable(name));

    auto* box = window.findChild<QComboBox*>("cmbToolLang");
    const int chinese = box->findText("简体中文");
    // Chinese must exist and must not be the first entry, so choosing it is a real change.
    QVERIFY(chinese > 0);
    box->setCurrentIndex(chinese);
    QTest::mouseClick(window.findChild<QPushButton*>("btnSetToolLangOrOther"), Qt::LeftButton);

    QCOMPARE(app.language.LanguageID, std::string("2052"));
    QCOMPARE(app.vornVar->ToolLang, std::string("2052"));
    QCOMPARE(window.findChild<QLineEdit*>("txtLangID")->text(), QString("2052"));
    QCOMPARE(box->currentText(), QString("简体中文"));
    const std::map<QString, QString> chineseCaptions = Captions(window);
    // Both maps must hold the same names, so at() below cannot throw.
    QCOMPARE(chineseCaptions.size(), english.size());
    for (const auto& [name, caption] : english) {
      QVERIFY2(chineseCaptions.at(name) != caption, qPrintable(name + " kept " + caption));
    }
  }

  void storedLanguageIsShownAppliedAndKeptAfterARestart() {
    Program program("Label_Sigma");
    {
      // The window is destroyed at the end of this block, before the restart.
      const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
      QVERIFY(window);
      auto* box = window->findChild<QComboBox*>("cmbToolLang");
      box->setCurrentIndex(box->findText("简体中文"));
      QTest::mouseClick(window->findChild<QPushButton*>("btnSetToolLangOrOther"), Qt::LeftButton);
    }
    // The new App reads the stored ToolLang; it was started with -EN, yet it comes up in Chinese.
    program.restart();
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    QCOMPARE(program.app->language.LanguageID, std::string("2052"));
    QCOMPARE(window->findChild<QPushButton*>("btnQuit")->text(), QString("退出"));
    QCOMPARE(window->findChild<QComboBox*>("cmbToolLang")->currentText(), QString("简体中文"));

    // Storing again without touching the box keeps the choice for the next start.
    QTest::mouseClick(window->findChild<QPushButton*>("btnSetToolLangOrOther"), Qt::LeftButton);
    // Storing the unchanged box writes 2052 again and does not clear the stored value.
    QCOMPARE(program.storedToolLang(), std::string("2052"));
    QCOMPARE(program.app->language.LanguageID, std::string("2052"));
  }

  void storedLanguageTheBoxDoesNotOfferIsNeitherShownNorApplied() {
    Program program;
    // The settings file is written before startup, in an edition whose box offers no Chinese.
    vorn::test::WriteFile(program.dir / "local" / "VornUtility" / "PrtConfig_SysPm.ini", "[SysPm]\nToolLang=2052\n");
    const auto window = OpenMainWindow(*program.app, {"vorn-utility", "-EN"});
    QVERIFY(window);
    // The stored value is read but not applied, and the box shows no entry for it.
    QCOMPARE(program.app->vornVar->ToolLang, std::string("2052"));
    QCOMPARE(program.app->language.LanguageID, std::string("1033"));
    QCOMPARE(window->findChild<QPushButton*>("btnQuit")->text(), QString("Quit"));
    QCOMPARE(window->findChild<QComboBox*>("cmbToolLang")->currentText(), QString());
    // The file still holds 2052; opening the window does not overwrite it.
    QCOMPARE(program.storedToolLang(), std::string("2052"));
  }
};

QTEST_MAIN(FormMainLabelTest)
#include "form_main_label_test.moc"
