#include "device/dev_base_prt.h"

namespace vorn {

TDevBaseLibraryPrt::TDevBaseLibraryPrt(PrinterLibrary& library, int code) : library_(library) {
  protocolCode = code;
}

int TDevBaseLibraryPrt::closePort() { return library_.PortClose(printerHandle); }

int TDevBaseLibraryPrt::openPort(const std::string& port) {
  if (printerHandle == 0) {
    return noPrinterObjectError;
  }
  return library_.PortOpen(printerHandle, port);
}

int TDevBaseLibraryPrt::write(std::span<const std::uint8_t> bytes) { return library_.WriteData(printerHandle, bytes); }

int TDevBaseLibraryPrt::read(std::span<std::uint8_t> buffer, std::size_t& count) {
  return library_.ReadData(printerHandle, buffer, count);
}

int TDevBaseLibraryPrt::readUntil(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                  std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return library_.ReadDataEOF(printerHandle, buffer, offset, capacity, mode, endByte, count);
}

int TDevBaseTsplTscPrt::openPort(const std::string& port) {
  int result = TDevBaseLibraryPrt::openPort(port);
  if (result == kPrtPortStillHeld) {
    closePort();
    result = TDevBaseLibraryPrt::openPort(port);
  }
  return result;
}

}  // namespace vorn
