/*
 * Opens and closes the selected port for the protocol operations. Each open keeps its result in
 * LastPortError and shows an error box on failure. KeyOpen and KeyClose pair for one command: the
 * close also destroys the printer object. KeyOpenOnce and holdTsplPort share the channelOpen_
 * flag, so whichever runs first holds the port until KeyCloseIfOpen. openTsplPortResultFirst
 * leaves the closing to its caller.
 */
#include "protocol/key_channel.h"

#include <utility>

namespace vorn {

KeyChannel::KeyChannel(PrinterLib& printers, SelectedPrinter& selected, Clock& clock, MessageHelpers& messages,
                       const RunModes& modes, TextLookup commonText)
    : printers_(printers),
      selected_(selected),
      clock_(clock),
      messages_(messages),
      modes_(modes),
      commonText_(std::move(commonText)) {}

bool KeyChannel::KeyOpen() {
  // Opens through the dispatching front (Prt calls), unlike the TSPL opens below.
  const int result = printers_.PrtOpenPort(selected_.CurPortString);
  selected_.LastPortError = result;
  if (PortOpened(result)) {
    return true;
  }
  showOpenError(result);
  return false;
}

void KeyChannel::KeyClose() {
  printers_.PrtClosePort();
  // Close first, then destroy.
  printers_.PrtDestroyPrinter();
}

bool KeyChannel::KeyOpenOnce() {
  // KeyOpen neither reads nor sets this flag, so a port opened by KeyOpen is not seen as held
  // here.
  if (channelOpen_) {
    return true;
  }
  const int result = printers_.PrtOpenPort(selected_.CurPortString);
  selected_.LastPortError = result;
  if (PortOpened(result)) {
    channelOpen_ = true;
    return true;
  }
  showOpenError(result);
  return false;
}

void KeyChannel::KeyCloseIfOpen() {
  // Only PrtClosePort is called here; the printer object is not destroyed, unlike KeyClose.
  if (channelOpen_) {
    printers_.PrtClosePort();
    channelOpen_ = false;
  }
}

bool KeyChannel::holdTsplPort() {
  // The flag set here is the same one KeyOpenOnce sets, so KeyCloseIfOpen closes this port through
  // PrtClosePort.
  if (channelOpen_) return true;
  const int result = printers_.TsplOpenPort(selected_.CurPortString);
  selected_.LastPortError = result;
  // Only 0 counts as open here; 5 is treated as a failure, unlike in PortOpened.
  if (result != kPrtOk) {
    messages_.ShowErrorBox(text(kErrOpenPort));
    return false;
  }
  channelOpen_ = true;
  return true;
}

void KeyChannel::showOpenError(int result) {
  // With the result 3 the box reads "<_Err_OpenPort text>:3".
  messages_.ShowErrorBox(text(kErrOpenPort).append(":").append(std::to_string(result)));
}

bool KeyChannel::openTsplPortResultFirst() {
  const int result = printers_.TsplOpenPort(selected_.CurPortString);
  selected_.LastPortError = result;
  // The flag is not set, so the caller must close the TSPL port itself.
  if (!PortOpened(result)) {
    // With the result 3 the box reads "3:<_Err_OpenPort text>".
    messages_.ShowErrorBox(std::to_string(result).append(":").append(text(kErrOpenPort)));
    return false;
  }
  return true;
}

}  // namespace vorn
