#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"
#include "ui/main/form_main_label.h"

class FormMainLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void firstShowRunsTheStartupConfigurationAndQuitCloses() {
    vorn::test::TempDir dir;
    std::filesystem::create_directories(dir / "exe" / "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files");
    vorn::ScriptedMessageBoxes boxes;
    vorn::VirtualClock clock;
    vorn::App app({dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"}, boxes, clock);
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
    QTest::mouseClick(quit, Qt::LeftButton);
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(FormMainLabelTest)
#include "form_main_label_test.moc"
