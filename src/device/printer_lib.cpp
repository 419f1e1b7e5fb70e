/*
 * Holds one TSPL, one CPCL and one ESC printer library, all built on the same TransportFactory,
 * each behind its own PrinterBackEnd. It offers per-language calls and Prt* calls that chosen()
 * routes by selected_.CurProtocolType and by which port is open. The TSPL calls keep
 * serialPortHeld_, so a serial port string opened once answers later opens with kPrtOk until a
 * close, create or destroy clears the flag. TsplGetVidPid and TsplGetSerial fill zeroed fixed
 * buffers and always leave the last byte 0.
 */
#include "device/printer_lib.h"

#include <algorithm>
#include <optional>

#include "device/port_string.h"
#include "device/printer_identity.h"
#include "device/result_codes.h"
#include "device/usb_devices.h"

namespace vorn {

// Only strings that parse as a COM port count; "COM0" or "COMx" do not.
bool IsSerialPortString(const std::string& port) {
  const std::optional<PortSpec> parsed = ParsePortString(port);
  return parsed && parsed->kind == PortSpec::Kind::Com;
}

PrinterLib::PrinterLib(TransportFactory& transports, SelectedPrinter& selected, Clock& clock)
    : selected_(selected),
      tsplLibrary_(transports),
      cpclLibrary_(transports),
      escLibrary_(transports),
      tspl_(tsplLibrary_, clock),
      cpcl_(cpclLibrary_, clock),
      esc_(escLibrary_, clock) {}

int PrinterLib::TsplCreatePrinter(const std::string& model) {
  // A new printer object starts with no serial port held.
  serialPortHeld_ = false;
  return tspl_.createPrinter(model);
}

int PrinterLib::TsplDestroyPrinter() {
  serialPortHeld_ = false;
  return tspl_.destroyPrinter();
}

PrinterHandle PrinterLib::TsplGetPrinter() const { return tspl_.getPrinter(); }

int PrinterLib::TsplOpenPort(const std::string& port) {
  const bool serial = IsSerialPortString(port);
  // An earlier successful TSPL open of a serial port string makes this open kPrtOk without calling
  // the library.
  if (serial && serialPortHeld_) {
    return kPrtOk;
  }
  const int result = tspl_.openPortRetryingHeld(port);
  if (serial) {
    // The flag is set only after a successful open; a failed open clears it.
    serialPortHeld_ = result == kPrtOk;
  }
  return result;
}

// Whether the flag is cleared depends on selected_.CurPortString.
int PrinterLib::TsplClosePort() { return TsplClosePort(selected_.CurPortString); }

int PrinterLib::TsplClosePort(const std::string& port) {
  const int result = tspl_.closePort();
  // The flag is cleared even when the library's close fails.
  if (IsSerialPortString(port)) {
    serialPortHeld_ = false;
  }
  return result;
}

int PrinterLib::TsplWriteData(std::span<const std::uint8_t> bytes) { return tspl_.writeData(bytes); }
int PrinterLib::TsplReadData(std::span<std::uint8_t> buffer, std::size_t& count) {
  return tspl_.readData(buffer, count);
}
int PrinterLib::TsplReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return tspl_.readDataEOF(buffer, offset, capacity, mode, endByte, count);
}
int PrinterLib::TsplReadDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries) {
  return tspl_.readDataRetry(buffer, length, count, waitMs, tries);
}

int PrinterLib::TsplGetVidPid(std::array<std::uint8_t, 64>& buffer) {
  buffer.fill(0);
  const auto identity = AttachedPrinterIdentity(ListUsbDevices());
  if (!identity) {
    return kPrtPortNotFound;
  }
  // At most 63 bytes are copied, so byte 63 stays 0. A 9-character identity fills bytes 0 to 8 and
  // leaves the rest zero.
  std::copy_n(identity->begin(), std::min(identity->size(), buffer.size() - 1), buffer.begin());
  return kPrtOk;
}

int PrinterLib::TsplGetSerial(std::array<std::uint8_t, 32>& buffer) {
  buffer.fill(0);
  // The question always goes over the TSPL back-end, whatever language is selected.
  const int written = tspl_.writeData(ProductionDataQuestion());
  if (written != kPrtOk) {
    return written;
  }
  std::size_t count = 0;
  // Up to 31 bytes are read into the zeroed buffer, so the last byte stays 0. The byte count is
  // not passed back.
  return tspl_.readDataEOF(buffer, 0, buffer.size() - 1, 0, 0, count);
}

int PrinterLib::CpclCreatePrinter(const std::string& model) { return cpcl_.createPrinter(model); }
int PrinterLib::CpclDestroyPrinter() { return cpcl_.destroyPrinter(); }
PrinterHandle PrinterLib::CpclGetPrinter() const { return cpcl_.getPrinter(); }
int PrinterLib::CpclOpenPort(const std::string& port) { return cpcl_.openPort(port); }
int PrinterLib::CpclClosePort() { return cpcl_.closePort(); }
int PrinterLib::CpclWriteData(std::span<const std::uint8_t> bytes) { return cpcl_.writeData(bytes); }
int PrinterLib::CpclReadData(std::span<std::uint8_t> buffer, std::size_t& count) {
  return cpcl_.readData(buffer, count);
}
int PrinterLib::CpclReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return cpcl_.readDataEOF(buffer, offset, capacity, mode, endByte, count);
}

int PrinterLib::EscCreatePrinter(const std::string& model) { return esc_.createPrinter(model); }
int PrinterLib::EscDestroyPrinter() { return esc_.destroyPrinter(); }
PrinterHandle PrinterLib::EscGetPrinter() const { return esc_.getPrinter(); }
int PrinterLib::EscOpenPort(const std::string& port) { return esc_.openPort(port); }
int PrinterLib::EscClosePort() { return esc_.closePort(); }
int PrinterLib::EscWriteData(std::span<const std::uint8_t> bytes) { return esc_.writeData(bytes); }
int PrinterLib::EscReadData(std::span<std::uint8_t> buffer, std::size_t& count) { return esc_.readData(buffer, count); }
int PrinterLib::EscReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                               std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return esc_.readDataEOF(buffer, offset, capacity, mode, endByte, count);
}
int PrinterLib::EscReadDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries) {
  return esc_.readDataRetry(buffer, length, count, waitMs, tries);
}

PrinterBackEnd& PrinterLib::languageBackEnd() {
  // Any value other than ESC or CPCL, an unknown one included, picks TSPL.
  switch (selected_.CurProtocolType) {
    case kProtocolEsc:
      return esc_;
    case kProtocolCpcl:
      return cpcl_;
    default:
      return tspl_;
  }
}

PrinterBackEnd& PrinterLib::chosen() {
  PrinterBackEnd& language = languageBackEnd();
  // Say ESC is selected. An open ESC port picks esc_. With the ESC port closed but the TSPL port
  // open, tspl_ is picked. With both closed and ESC's handle 0, tspl_ is picked. With both closed
  // and ESC's handle set, esc_ is picked.
  if (&language == &tspl_ || language.portOpen()) return language;
  // Every back-end is a byte pipe to the same printer. The port an action
  // opened on the TSPL back-end (where it asked the command language) carries
  // the key commands that follow, since a second opener of a USB printer or a
  // serial line is refused; and without a printer object of its own the
  // language's back-end could not open at all, while the selection always
  // made the TSPL one.
  if (tspl_.portOpen() || language.getPrinter() == 0) return tspl_;
  return language;
}

// The const overload uses the same choice as the non-const one.
const PrinterBackEnd& PrinterLib::chosen() const { return const_cast<PrinterLib*>(this)->chosen(); }

int PrinterLib::PrtCreatePrinter(const std::string& model) {
  PrinterBackEnd& language = languageBackEnd();
  // Create follows the selected language only. TSPL goes through TsplCreatePrinter so the serial
  // flag is reset.
  return &language == &tspl_ ? TsplCreatePrinter(model) : language.createPrinter(model);
}

// While the language's back-end has no printer object, this destroys the TSPL object instead.
int PrinterLib::PrtDestroyPrinter() { return &chosen() == &tspl_ ? TsplDestroyPrinter() : chosen().destroyPrinter(); }

PrinterHandle PrinterLib::PrtGetPrinter() const { return chosen().getPrinter(); }

int PrinterLib::PrtOpenPort(const std::string& port) {
  // Opening follows chosen(). With no port open and no object for the language, the TSPL back-end
  // opens, and later calls follow it while its port stays open.
  return &chosen() == &tspl_ ? TsplOpenPort(port) : chosen().openPort(port);
}

int PrinterLib::PrtClosePort() { return &chosen() == &tspl_ ? TsplClosePort() : chosen().closePort(); }
int PrinterLib::PrtWriteData(std::span<const std::uint8_t> bytes) { return chosen().writeData(bytes); }
int PrinterLib::PrtReadData(std::span<std::uint8_t> buffer, std::size_t& count) {
  return chosen().readData(buffer, count);
}
int PrinterLib::PrtReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                               std::uint8_t mode, std::uint8_t endByte, std::size_t& count) {
  return chosen().readDataEOF(buffer, offset, capacity, mode, endByte, count);
}

// The text comes from the library of the back-end chosen now. It matches the last operation only
// if the choice has not changed since.
std::string PrinterLib::lastErrorText() { return chosen().library().lastError(); }

}  // namespace vorn
