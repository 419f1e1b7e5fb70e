#pragma once

#include <QPushButton>
#include <QString>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"

namespace vorn::test {

// The desktop program in demo mode with every port carried to one virtual
// printer of `model`, that printer selected and speaking `protocol`: the
// test-print dialogs' tests open their dialogs on it and read its journal.
struct PrintDialogProgram {
  PrintDialogProgram(const std::string& model, int protocol, const char* language = "-EN")
      : engine(*sim::FindProfile(model)),
        transports(engine),
        demo(language, std::make_unique<ui::WindowClock>(), &transports) {
    if (demo.window && demo.select(QString::fromStdString(model))) {
      demo.app->printer.CurProtocolType = protocol;
      selected = true;
    }
  }

  // The print jobs the printer received, in order.
  std::vector<sim::JournalEntry> jobs() const {
    std::vector<sim::JournalEntry> found;
    for (const sim::JournalEntry& entry : engine.journal().commands()) {
      if (entry.kind >= sim::CommandKind::TsplJob) found.push_back(entry);
    }
    return found;
  }
  std::string text(const char* key) { return demo.app->ReadLangText(key); }

  sim::PrinterEngine engine;
  SimTransportFactory transports;
  DemoProgram demo;
  bool selected = false;
};

// Types `text` into a test-print dialog's text box.
inline void Type(QWidget* dialog, const QString& text) {
  dialog->findChild<QTextEdit*>("txtPrintText")->setPlainText(text);
}

// Presses a test-print dialog's print button.
inline void Print(QWidget* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("btnPrint"), Qt::LeftButton); }

}  // namespace vorn::test
