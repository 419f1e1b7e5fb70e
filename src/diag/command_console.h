#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/bytes.h"
#include "core/clock.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "protocol/key_channel.h"

namespace vorn {

// The command console's exchanges: the ESC back-end used as a plain byte pipe,
// whatever language the printer speaks. The port, once opened by a send, stays
// open until a read, a stop or the end of the console.
class CommandConsole {
 public:
  // The printer object the console creates when it is shown.
  static constexpr std::string_view kPipeModel = "Sorrel";
  // The waits before the answer of a single send and of a repeated one.
  static constexpr int kSendReadWaitMs = 1000;
  static constexpr int kRepeatReadWaitMs = 100;
  // The read button's tries and the wait between them.
  static constexpr int kReadTries = 2;
  static constexpr int kReadRetryWaitMs = 100;

  CommandConsole(PrinterLib& printers, const SelectedPrinter& printer, Clock& clock);
  ~CommandConsole();
  CommandConsole(const CommandConsole&) = delete;
  CommandConsole& operator=(const CommandConsole&) = delete;

  // `EscCreatePrinter`("Sorrel"); the repeat counter and the port-open flag start again.
  [[nodiscard]] int create();

  // What one step brought: the open's result when it failed (neither 0 nor 5),
  // else the write's result and the bytes received (empty when nothing came or
  // nothing was read). The window does not examine the write; vornctl does.
  struct Step {
    int openResult = 0;
    int writeResult = 0;
    Bytes received;
    [[nodiscard]] bool opened() const { return openResult == 0; }
  };

  // Opens the port unless this console holds it open.
  [[nodiscard]] int openIfClosed();
  // What the window shows once the bytes are out, before any wait for the
  // answer: the send confirmation, the repeat count.
  using Written = std::function<void()>;
  // A single send: writes `buffer` once and runs `written`; with `readAfter`,
  // waits 1000 ms and reads up to `length` bytes once. The port stays open.
  [[nodiscard]] Step sendOnce(const Bytes& buffer, bool readAfter, std::size_t length, const Written& written = {});
  // One tick of the repeat: writes, counts and runs `written`; with
  // `readAfter` waits 100 ms and reads up to `length` bytes once.
  [[nodiscard]] Step repeatTick(const Bytes& buffer, bool readAfter, std::size_t length, const Written& written = {});
  // The read button: up to two reads, 100 ms apart, then the port is closed.
  [[nodiscard]] Step read(std::size_t length);
  // Closes the port this console opened.
  void close();

  [[nodiscard]] bool portOpen() const { return portOpen_; }
  [[nodiscard]] int repeatCount() const { return repeatCount_; }

 private:
  Bytes readOnce(std::size_t length);

  PrinterLib& printers_;
  const SelectedPrinter& printer_;
  Clock& clock_;
  bool portOpen_ = false;
  int repeatCount_ = 0;
};

}  // namespace vorn
