#pragma once

#include <memory>
#include <string>

#include "app/app.h"
#include "app/printer_selection.h"
#include "cli/vornctl.h"
#include "core/scripted_message_boxes.h"

namespace vorn::cli {

// A vornctl command that takes the main window's own steps for a printer: the
// program's data files, the start-up in English, the selection of the
// printer as its model and the preparation before every function. Message
// boxes are recorded, questions answered "yes" only when the operator said so
// (--yes), and the per-user folders are a scratch folder removed at the end,
// so a command line never changes the desktop program's settings.
class AppSession {
 public:
  AppSession(VornctlContext& context, bool answerYes);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // Selects the printer on `port` as `model` (the printer list's model for
  // that port when empty) and prepares the function; false after printing
  // what stopped it.
  [[nodiscard]] bool select(const std::string& port, const std::string& model);

  App& app() { return *app_; }

  // Whether a question was asked and answered "no" (no --yes).
  [[nodiscard]] bool questionRefused() const;
  // Whether an error box was shown.
  [[nodiscard]] bool errorShown() const;
  // Prints the boxes shown since the last call: information to the output,
  // errors to the error stream, one line each.
  void printBoxes();

 private:
  VornctlContext& context_;
  const bool answerYes_;
  std::string scratch_;
  ScriptedMessageBoxes boxes_;
  std::unique_ptr<App> app_;
  std::unique_ptr<PrinterSelection> selection_;
  std::size_t printedBoxes_ = 0;
};

}  // namespace vorn::cli
