/*
 * Passes each printer operation to its PrinterLibrary together with handle_, the one piece of
 * state a back-end keeps. Only createPrinter sets that handle. openPortRetryingHeld and
 * readDataRetry add one retry rule and a read loop on top of the library calls.
 */
#include "device/printer_backend.h"

#include "device/result_codes.h"

namespace vorn {

PrinterBackEnd::PrinterBackEnd(PrinterLibrary& library, Clock& clock) : library_(library), clock_(clock) {}

int PrinterBackEnd::createPrinter(const std::string& model) {
  // The handle is cleared before the library fills it in on create.
  handle_ = 0;
  return library_.PrinterCreator(handle_, model);
}

int PrinterBackEnd::destroyPrinter() { return library_.PrinterDestroy(handle_); }

int PrinterBackEnd::openPort(const std::string& port) {
  if (handle_ == 0) {
    return kPrtNoPrinterObject;
  }
  return library_.PortOpen(handle_, port);
}

int PrinterBackEnd::openPortRetryingHeld(const std::string& port) {
  int result = openPort(port);
  // Only one retry is made: the second open's result is returned, even if it is "still held"
  // again.
  if (result == kPrtPortStillHeld) {
    closePort();
    result = openPort(port);
  }
  return result;
}

int PrinterBackEnd::closePort() { return library_.PortClose(handle_); }

int PrinterBackEnd::writeData(std::span<const std::uint8_t> bytes) { return library_.WriteData(handle_, bytes); }

int PrinterBackEnd::readData(std::span<std::uint8_t> buffer, std::size_t& count) {
  return library_.ReadData(handle_, buffer, count);
}

int PrinterBackEnd::readDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return library_.ReadDataEOF(handle_, buffer, offset, capacity, mode, endByte, count);
}

int PrinterBackEnd::readDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries) {
  buffer.clear();
  int result = kPrtOk;
  // The scratch buffer is allocated once. Each read offers only as many bytes as are still
  // missing.
  Bytes scratch(length);
  // With length 10, a first read of 4 bytes leads to a second read of up to 6. If those 6 arrive
  // the loop ends with no wait. If only 4 arrive on each of 3 tries, the buffer holds 12? No:
  // reads stop offering more than is missing, so the buffer ends with 10 at most.
  for (int attempt = 0; attempt < tries && buffer.size() < length; ++attempt) {
    std::size_t received = 0;
    result = library_.ReadData(handle_, std::span(scratch).first(length - buffer.size()), received);
    // Bytes a read delivered are kept even when that read reports an error.
    buffer.insert(buffer.end(), scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(received));
    if (buffer.size() < length) {
      clock_.sleepMs(waitMs);
    }
  }
  count = buffer.size();
  return result;
}

}  // namespace vorn
