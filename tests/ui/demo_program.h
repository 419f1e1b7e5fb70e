#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/clock.h"
#include "core/scripted_message_boxes.h"
#include "demo/demo_printers.h"
#include "device/transport.h"
#include "ui/main/form_main_label.h"
#include "ui/modal_dialog.h"

namespace vorn::test {

// The printer list's column of the notes.
inline constexpr int kNotesColumn = 3;

// The desktop program in demo mode with its virtual printers, its main window
// shown; the printer is waited for on `clock` (the window clock, as the
// desktop program does, or a blocking one). Message boxes are recorded.
// `transports`, when given, carries every port instead of the system's (an
// in-process virtual printer with faults).
struct DemoProgram {
  DemoProgram(const char* languageSwitch, std::unique_ptr<Clock> waitClock, TransportFactory* transports = nullptr)
      : clock(std::move(waitClock)) {
    std::string error;
    demo = demo::DemoPrinters::Start(std::string(VORN_SOURCE_DIR) + "/data/files/", &error);
    if (!demo) return;
    app = std::make_unique<App>(AppPaths{demo->exeDir(), demo->exeDir() + "root/", demo->localAppDataDir()}, boxes,
                                *clock, transports);
    app->systemLanguageId = [] { return 1033; };
    app->attachedUsbDevices = [identities = demo->usbIdentities()] { return identities; };
    const std::vector<std::string> arguments = {"vorn-utility", languageSwitch, "--demo"};
    RunStartup(*app, arguments);
    window = std::make_unique<ui::T_frmMain_Label>(*app, arguments);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) window.reset();
  }

  // Selects the printer of that model as a click on its row does; `notes`
  // tells the rows of one model apart.
  bool select(const QString& model, const QString& notes = demo::kDemoNotes) {
    auto* list = window->findChild<QTreeWidget*>("lvPrinterList");
    QList<QTreeWidgetItem*> rows = list->findItems(model, Qt::MatchExactly, 0);
    rows.removeIf([&notes](const QTreeWidgetItem* row) { return row->text(kNotesColumn) != notes; });
    if (rows.size() != 1) return false;
    list->scrollToItem(rows.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
    return app->printer.PrtBasName == model.toStdString();
  }

  // Presses the parameter button and hands the dialog of that name to
  // `handle` once it has read the printer (its read timer, if it has one, has
  // run) and `settled` holds. False when it did not open.
  bool openParameters(const QString& dialog, const std::function<void(QWidget*)>& handle,
                      const std::function<bool()>& settled = {}) {
    return HandleModal(
        [this] { QTest::mouseClick(window->findChild<QPushButton*>("btnParameterSetting"), Qt::LeftButton); }, handle,
        [&](QWidget* modal) {
          auto* read = modal->findChild<QTimer*>("tmRead");
          return modal->objectName() == dialog && (read == nullptr || !read->isActive()) && (!settled || settled());
        });
  }

  std::unique_ptr<demo::DemoPrinters> demo;
  ScriptedMessageBoxes boxes;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<App> app;
  std::unique_ptr<ui::T_frmMain_Label> window;
};

// True when every visible label and button of the window shows its whole text on one line.
inline bool TextsFit(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (label->isVisible() && label->width() < label->fontMetrics().horizontalAdvance(label->text())) return false;
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->width() < button->fontMetrics().horizontalAdvance(button->text())) return false;
  }
  return true;
}

}  // namespace vorn::test
