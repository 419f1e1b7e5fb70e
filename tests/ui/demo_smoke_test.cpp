// The desktop program in demo mode, driven as an operator would: every printer
// of the line-up is selected in turn, its function buttons are the ones the
// model's rules give, and its connection test succeeds against its virtual
// printer. A picture of the window is kept in the build folder.
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "demo/demo_printers.h"
#include "models/function_buttons.h"
#include "ui/main/form_main_label.h"

class DemoSmokeTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPrinterOfTheLineUpCanBeSelectedAndTested() {
    std::string error;
    const auto demo = vorn::demo::DemoPrinters::Start(std::string(VORN_SOURCE_DIR) + "/data/files/", &error);
    QVERIFY2(demo, error.c_str());
    vorn::ScriptedMessageBoxes boxes;
    vorn::RealClock clock;
    vorn::App app({demo->exeDir(), demo->exeDir() + "root/", demo->localAppDataDir()}, boxes, clock);
    app.systemLanguageId = [] { return 1033; };
    const std::vector<std::string> arguments = {"vorn-utility", "-EN", "--demo"};
    vorn::RunStartup(app, arguments);
    vorn::ui::T_frmMain_Label window(app, arguments);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* list = window.findChild<QTreeWidget*>("lvPrinterList");
    QCOMPARE(list->topLevelItemCount(), static_cast<int>(demo->printers().size()));
    const std::string connected = app.texts.text("_ConnectOK");
    QVERIFY(!connected.empty());
    auto* test = window.findChild<QPushButton*>("btnConnectTest");
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      const std::string model = item->text(0).toStdString();
      list->scrollToItem(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      QCOMPARE(app.printer.PrtDefName, model);

      const std::vector<std::string_view> expected = vorn::ShownFunctionButtons(
          {app.printer.PrtDefName, app.printer.PrtBasName, 0, 0, app.modes.DebugMode}, app.files);
      for (QPushButton* button : window.findChild<QWidget*>("gpbFunction")->findChildren<QPushButton*>()) {
        const std::string name = button->objectName().toStdString();
        const bool shouldShow = std::find(expected.begin(), expected.end(), name) != expected.end();
        QVERIFY2(button->isVisible() == shouldShow, (model + ": " + name).c_str());
      }

      const std::size_t before = boxes.shown().size();
      QTest::mouseClick(test, Qt::LeftButton);
      QVERIFY2(boxes.shown().size() == before + 1, model.c_str());
      QVERIFY2(boxes.shown().back().text == connected, (model + ": " + boxes.shown().back().text).c_str());
    }
    QVERIFY(window.grab().save(QString(VORN_BINARY_DIR) + "/demo_smoke.png"));
  }
};

QTEST_MAIN(DemoSmokeTest)
#include "demo_smoke_test.moc"
