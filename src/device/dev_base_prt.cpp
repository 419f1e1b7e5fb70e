/*
 * Each library device forwards its port operations to the PrinterBackEnd it was built with. Only
 * opening checks for a recorded printer handle, and the TSPL device opens through the back-end's
 * retry-on-held path instead.
 */
#include "device/dev_base_prt.h"

namespace vorn {

// protocolCode is a base member, so it is set in the body rather than the initializer list.
TDevBaseLibraryPrt::TDevBaseLibraryPrt(PrinterBackEnd& backEnd, int code) : backEnd_(backEnd) { protocolCode = code; }

int TDevBaseLibraryPrt::closePort() { return backEnd_.closePort(); }

int TDevBaseLibraryPrt::openPort(const std::string& port) {
  return printerHandle == 0 ? noPrinterObjectError : backEnd_.openPort(port);
}

int TDevBaseLibraryPrt::write(std::span<const std::uint8_t> bytes) { return backEnd_.writeData(bytes); }

int TDevBaseLibraryPrt::read(std::span<std::uint8_t> buffer, std::size_t& count) {
  return backEnd_.readData(buffer, count);
}

int TDevBaseLibraryPrt::readUntil(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                  std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return backEnd_.readDataEOF(buffer, offset, capacity, mode, endByte, count);
}

int TDevBaseTsplTscPrt::openPort(const std::string& port) {
  return printerHandle == 0 ? noPrinterObjectError : backEnd_.openPortRetryingHeld(port);
}

}  // namespace vorn
