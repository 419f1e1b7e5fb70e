#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/bytes.h"
#include "core/clock.h"
#include "device/sdk_library.h"

namespace vorn {

// One back-end: a printer library and the handle of its current printer
// object. The handle is 0 until a create succeeds; destroying the object does
// not clear it, so the next open uses the same handle again.
class PrinterBackEnd {
 public:
  PrinterBackEnd(PrinterLibrary& library, Clock& clock);

  [[nodiscard]] int createPrinter(const std::string& model);
  int destroyPrinter();
  PrinterHandle getPrinter() const { return handle_; }
  // kPrtNoPrinterObject without a printer object (the library is not called);
  // otherwise the library's result, without retry.
  [[nodiscard]] int openPort(const std::string& port);
  // As openPort; an open answered "still held" (5) is closed and tried once more.
  [[nodiscard]] int openPortRetryingHeld(const std::string& port);
  int closePort();
  [[nodiscard]] bool portOpen() const { return library_.PortIsOpen(handle_); }
  [[nodiscard]] int writeData(std::span<const std::uint8_t> bytes);
  [[nodiscard]] int readData(std::span<std::uint8_t> buffer, std::size_t& count);
  [[nodiscard]] int readDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                std::uint8_t mode, std::uint8_t endByte, std::size_t& count);
  // For an answer of known length that may arrive in pieces: reads up to
  // `tries` times, each time what is still missing, until `length` bytes have
  // arrived. Every read that leaves the answer incomplete, the last one too, is
  // followed by a wait of `waitMs`: a caller that reads again afterwards gives
  // a slow printer that time as well. `buffer` receives what arrived; the
  // result is the last read's. Errors of single reads do not end the loop.
  [[nodiscard]] int readDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries);

  PrinterLibrary& library() { return library_; }

 private:
  PrinterLibrary& library_;
  Clock& clock_;
  PrinterHandle handle_ = 0;
};

}  // namespace vorn
