/*
 * Runs the console's exchanges over PrinterLib's ESC back-end, with one port-open flag shared by
 * every step. A send or repeat tick opens the port through openIfClosed, writes, runs the
 * `written` callback, and can then sleep and read once; the port stays open between steps. The
 * read button reads through EscReadDataRetry and then closes the port, as close and the destructor
 * do. create resets the counter and the flag before creating the printer object.
 */
#include "diag/command_console.h"

#include <algorithm>
#include <vector>

namespace vorn {

CommandConsole::CommandConsole(PrinterLib& printers, const SelectedPrinter& printer, Clock& clock)
    : printers_(printers), printer_(printer), clock_(clock) {}

CommandConsole::~CommandConsole() { close(); }

int CommandConsole::create() {
  repeatCount_ = 0;
  portOpen_ = false;
  return printers_.EscCreatePrinter(std::string(kPipeModel));
}

// Any result PortOpened accepts is returned as 0, so Step::opened() only has to test for 0. A
// failed open leaves portOpen_ false, so the next step tries again.
int CommandConsole::openIfClosed() {
  if (portOpen_) return 0;
  const int result = printers_.EscOpenPort(printer_.CurPortString);
  if (!PortOpened(result)) return result;
  portOpen_ = true;
  return 0;
}

CommandConsole::Step CommandConsole::sendOnce(const Bytes& buffer, bool readAfter, std::size_t length,
                                              const Written& written) {
  // The write result starts as kPrtOk, so a step whose open failed carries only the open's result
  // and no bytes.
  Step step{openIfClosed(), kPrtOk, {}};
  if (!step.opened()) return step;
  step.writeResult = printers_.EscWriteData(buffer);
  if (written) written();
  if (readAfter) {
    clock_.sleepMs(kSendReadWaitMs);
    step.received = readOnce(length);
  }
  return step;
}

CommandConsole::Step CommandConsole::repeatTick(const Bytes& buffer, bool readAfter, std::size_t length,
                                                const Written& written) {
  Step step{openIfClosed(), kPrtOk, {}};
  if (!step.opened()) return step;
  step.writeResult = printers_.EscWriteData(buffer);
  ++repeatCount_;
  if (written) written();
  if (readAfter) {
    clock_.sleepMs(kRepeatReadWaitMs);
    step.received = readOnce(length);
  }
  return step;
}

CommandConsole::Step CommandConsole::read(std::size_t length) {
  Step step{openIfClosed(), kPrtOk, {}};
  if (!step.opened()) return step;
  std::size_t count = 0;
  // The retry call's result is ignored: only `count` decides what is kept, clamped to the size the
  // call left the buffer.
  static_cast<void>(printers_.EscReadDataRetry(step.received, length, count, kReadRetryWaitMs, kReadTries));
  step.received.resize(std::min(count, step.received.size()));
  // The port is closed after a read button press even when nothing came.
  close();
  return step;
}

void CommandConsole::close() {
  if (!portOpen_) return;
  printers_.EscClosePort();
  portOpen_ = false;
}

Bytes CommandConsole::readOnce(std::size_t length) {
  std::vector<std::uint8_t> buffer(length);
  std::size_t count = 0;
  // Nothing read and a failed read look alike to the operator: no bytes.
  if (printers_.EscReadData(buffer, count) != 0) return {};
  buffer.resize(std::min(count, buffer.size()));
  return buffer;
}

}  // namespace vorn
