#pragma once

#include <string>
#include <string_view>

#include "cli/vornctl.h"
#include "core/clock.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/scripted_message_boxes.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "protocol/key_channel.h"

namespace vorn::cli {

// The English common texts vornctl reports with until the language catalogue
// is in reach; any other key is given as it stands.
std::string CliCommonText(std::string_view key);

// One vornctl protocol command's connection: the printer on the given port
// (TSPL language, printer object created), and a key channel whose message
// boxes are recorded, since no one is there to see them.
class ProtocolSession {
 public:
  ProtocolSession(const std::string& port, VornctlContext& context);

  // The result of creating the printer object (0 when it exists).
  [[nodiscard]] int created() const { return created_; }
  KeyChannel& channel() { return channel_; }
  PrinterLib& printers() { return printers_; }
  SelectedPrinter& selected() { return selected_; }

  // Opens the key channel (KeyOpen) of a printer object that exists.
  [[nodiscard]] bool openChannel() { return created_ == kPrtOk && channel_.KeyOpen(); }
  // The failure of openChannel(): creating the object or opening the port.
  [[nodiscard]] int openFailure() {
    return created_ != kPrtOk ? fail("creating the printer object", created_) : failWithLastError("opening the port");
  }

  // Prints every box shown so far, then "vornctl: PORT: STEP failed with
  // result R (NAME): DETAIL" to the error stream; kExitPrinterError.
  [[nodiscard]] int fail(const std::string& step, int result);
  // As fail() with LastPortError as the result.
  [[nodiscard]] int failWithLastError(const std::string& step) { return fail(step, selected_.LastPortError); }

 private:
  VornctlContext& context_;
  SelectedPrinter selected_;
  PrinterLib printers_;
  ScriptedMessageBoxes boxes_;
  MessageHelpers messages_;
  RunModes modes_;
  KeyChannel channel_;
  int created_;
};

}  // namespace vorn::cli
