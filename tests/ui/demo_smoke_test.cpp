// The desktop program in demo mode, driven as an operator would: every printer
// of the line-up is selected in turn and its connection test succeeds against
// its virtual printer; for a few models of different families the function
// buttons shown are exactly the ones the line-up gives them, with their
// captions, cell by cell. A picture of the window is kept in the build folder.
#include <QGridLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <map>
#include <memory>
#include <set>

#include "app/startup.h"
#include "core/scripted_message_boxes.h"
#include "demo/demo_printers.h"
#include "ui/main/form_main_label.h"

namespace {

// The function buttons of a model as the line-up describes them, in grid
// order, by their English captions.
const std::map<std::string, QStringList> kExpectedButtons = {
    {"Hawthorn",
     {"Printer information", "Print test text", "Print configuration", "Label learning", "Parameter settings",
      "Restore factory settings", "File management", "Font download", "Command test", "Printer status"}},
    {"Hornbeam",
     {"Printer information", "Print test text", "Print configuration", "Label learning", "Parameter settings",
      "Restore factory settings", "File management", "Module test", "Font download", "Font library download",
      "Command test", "Printer status", "Advanced settings"}},
    {"Rowan-R",
     {"Printer information", "Print test text", "Print configuration", "Label learning", "Front sensor learning",
      "Parameter settings", "Restore factory settings", "Command test", "Printer status", "RFID settings"}},
    {"Alder",
     {"Printer information", "Print test text", "Print configuration", "Label learning", "Parameter settings",
      "Restore factory settings", "Command test"}},
    {"Cypress",
     {"Printer information", "Print test text", "Print configuration", "Label learning", "Parameter settings",
      "Restore factory settings", "Scan test"}},
    {"Linden",
     {"Print test text", "Print configuration", "Label learning", "Parameter settings", "Restore factory settings"}},
    {"Pine", {"Print test text", "Print configuration", "Parameter settings", "Restore factory settings"}},
};

// The captions of the shown function buttons in the order of their cells: row
// by row, the left cell first. A shown button outside the next free cell
// appears as "(cell row,column)" in its place.
QStringList ShownFunctionCaptions(const QWidget& window) {
  const auto* page = window.findChild<QWidget*>("gpbFunction");
  auto* grid = qobject_cast<QGridLayout*>(page->layout());
  std::map<std::pair<int, int>, QString> cells;
  for (QPushButton* button : page->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    const int index = grid->indexOf(button);
    if (index >= 0) grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    cells[{row, column}] = button->text();
  }
  QStringList captions;
  int position = 0;
  for (const auto& [cell, caption] : cells) {
    const bool nextCell = cell == std::pair(position / 2, position % 2);
    captions << (nextCell ? caption : QString("(cell %1,%2)").arg(cell.first).arg(cell.second));
    ++position;
  }
  return captions;
}

}  // namespace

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
    std::set<std::string> checkedButtons;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = list->topLevelItem(row);
      const std::string model = item->text(0).toStdString();
      list->scrollToItem(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      QCOMPARE(app.printer.PrtDefName, model);

      if (const auto expected = kExpectedButtons.find(model); expected != kExpectedButtons.end()) {
        QCOMPARE(ShownFunctionCaptions(window), expected->second);
        checkedButtons.insert(model);
      }

      const std::size_t before = boxes.shown().size();
      QTest::mouseClick(test, Qt::LeftButton);
      QVERIFY2(boxes.shown().size() == before + 1, model.c_str());
      QVERIFY2(boxes.shown().back().text == connected, (model + ": " + boxes.shown().back().text).c_str());
    }
    QCOMPARE(checkedButtons.size(), kExpectedButtons.size());
    QVERIFY(window.grab().save(QString(VORN_BINARY_DIR) + "/demo_smoke.png"));
  }
};

QTEST_MAIN(DemoSmokeTest)
#include "demo_smoke_test.moc"
