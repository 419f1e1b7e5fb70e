#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"

namespace vorn {

// Common-text keys the protocol operations report with.
inline constexpr const char* kErrOpenPort = "_Err_OpenPort";
inline constexpr const char* kErrWriteData = "_Err_WriteData";
inline constexpr const char* kErrReadData = "_Err_ReadData";
inline constexpr const char* kErrCheckSum = "_Err_CheckSum";

// What every protocol operation works with: the printer library, the selected
// printer, the clock for the protocol's fixed waits, the message boxes for open
// failures, the run modes, and the common texts of the current language. It also
// keeps the channel-open flag of KeyOpenOnce / KeyCloseIfOpen, which the file
// and font managers use to hold the port across a series of commands.
class KeyChannel {
 public:
  using TextLookup = std::function<std::string(std::string_view key)>;

  KeyChannel(PrinterLib& printers, SelectedPrinter& selected, Clock& clock, MessageHelpers& messages,
             const RunModes& modes, TextLookup commonText);

  // Opens the selected port through the dispatching front and keeps the result
  // in LastPortError. True for 0 and 5; otherwise an error box
  // "<_Err_OpenPort>:<result>" and false.
  [[nodiscard]] bool KeyOpen();
  // Closes the port and destroys the printer object of the back-end in use
  // (the handle stays, so the next open works again).
  void KeyClose();
  // True at once while the channel-open flag is set. Otherwise opens the port
  // and sets the flag when it opened (0 or 5); a failed open shows the error
  // box, leaves the flag clear (so the next call tries again instead of
  // pretending the port is open) and gives false.
  [[nodiscard]] bool KeyOpenOnce();
  // Closes the port and clears the flag when it is set.
  void KeyCloseIfOpen();
  // The capacity queries' own hold: when the flag is clear, opens the port on
  // the TSPL back-end; any result but 0 shows "_Err_OpenPort" without a code
  // and gives false; otherwise the flag is set.
  [[nodiscard]] bool holdTsplPort();
  [[nodiscard]] bool channelOpen() const { return channelOpen_; }

  // The open error box of the channel and of the block and version operations.
  void showOpenError(int result);
  // Opens the selected port on the TSPL back-end for the block write and the
  // version check, keeping the result in LastPortError; a failed open shows
  // the error box with the result first ("<result>:<_Err_OpenPort>").
  [[nodiscard]] bool openTsplPortResultFirst();

  std::string text(std::string_view key) const { return commonText_(key); }
  PrinterLib& printers() { return printers_; }
  SelectedPrinter& selected() { return selected_; }
  Clock& clock() { return clock_; }
  const RunModes& modes() const { return modes_; }

 private:
  PrinterLib& printers_;
  SelectedPrinter& selected_;
  Clock& clock_;
  MessageHelpers& messages_;
  const RunModes& modes_;
  TextLookup commonText_;
  bool channelOpen_ = false;
};

// 0 and 5 (the port was still held) both mean the port is open.
[[nodiscard]] inline bool PortOpened(int result) { return result == kPrtOk || result == kPrtPortStillHeld; }

}  // namespace vorn
