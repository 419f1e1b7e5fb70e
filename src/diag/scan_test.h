#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/clock.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"

namespace vorn {

// The scan test: the printer is asked to trigger its scanner, and what it
// scanned is printed on a small TSPL label.

// The widest label in millimetres, and the timer's interval.
inline constexpr int kScanMaxWidthMm = 108;
inline constexpr int kScanTimerMs = 100;
// Attempts a test makes; reads per attempt, their wait and their buffer.
inline constexpr int kScanAttempts = 10;
inline constexpr int kScanReadsPerAttempt = 10;
inline constexpr int kScanReadWaitMs = 100;
inline constexpr std::size_t kScanReadBytes = 128;

enum class ScanWidthCheck { Ok, NotWholeNumber, TooWide };

// The label width as typed, trimmed: a whole number below 109.
[[nodiscard]] ScanWidthCheck CheckScanWidth(std::string_view widthText);

// The 26-byte scan request: the key channel's `do "scan_trigger"`.
Bytes ScanRequest();

// The lines of a scan answer: zero bytes dropped, one character per byte,
// split at CR LF (a CR LF at the end starts no empty line).
std::vector<std::string> ScanLines(const Bytes& answer);

// The label printing the scanned lines, 40 dots apart from y 10, in font "9".
std::string ScanLabel(std::string_view width, std::string_view height, const std::vector<std::string>& lines);

// One test, attempt by attempt on the window's timer, through the TSPL back-end.
class ScanTest {
 public:
  ScanTest(PrinterLib& printers, const SelectedPrinter& printer, Clock& clock);

  // The check before the first attempt: the port opens (its result; 0 and 5
  // are success). The attempt counter starts again.
  [[nodiscard]] int start();

  enum class Tick {
    // Nothing came: the timer runs again for the next attempt.
    NextAttempt,
    // The scan was printed: the test is over.
    Printed,
    // Ten attempts brought nothing: the test is over, without a message.
    GaveUp,
  };
  // One attempt: sends the request, waits for the answer and prints it on a
  // label of `width` by `height` millimetres; the port is closed after it.
  [[nodiscard]] Tick tick(std::string_view width, std::string_view height);

  [[nodiscard]] int attempts() const { return attempts_; }

 private:
  Bytes awaitAnswer();

  PrinterLib& printers_;
  const SelectedPrinter& printer_;
  Clock& clock_;
  int attempts_ = 0;
};

}  // namespace vorn
