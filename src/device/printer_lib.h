#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/bytes.h"
#include "core/clock.h"
#include "core/selected_printer.h"
#include "device/printer_backend.h"
#include "device/sdk_library.h"
#include "device/transport.h"

namespace vorn {

// The only road to a printer: the TSPL, CPCL and ESC back-ends, each on its own
// printer library, and the dispatching front that picks one by the selected
// printer's command language. Most dialogs use the TSPL back-end as a plain
// byte pipe whatever language the printer speaks.
class PrinterLib {
 public:
  PrinterLib(TransportFactory& transports, SelectedPrinter& selected, Clock& clock);

  // Every result but those of closing and destroying must be looked at:
  // the port and the object are gone whatever those two return.

  // TSPL back-end.
  // Creating an object releases the earlier ones and destroying one closes its
  // port: both clear the serial-port-held flag, so the next open opens again.
  [[nodiscard]] int TsplCreatePrinter(const std::string& model);
  int TsplDestroyPrinter();
  PrinterHandle TsplGetPrinter() const;
  // A serial port that this back-end holds open is not opened again (0 at
  // once); without a printer object -6; an open answered 5 is closed and tried
  // once more.
  [[nodiscard]] int TsplOpenPort(const std::string& port);
  // Closes the port; the serial-port-held flag is cleared when the selected
  // port string (or the given one) names a serial port.
  int TsplClosePort();
  int TsplClosePort(const std::string& port);
  [[nodiscard]] int TsplWriteData(std::span<const std::uint8_t> bytes);
  [[nodiscard]] int TsplReadData(std::span<std::uint8_t> buffer, std::size_t& count);
  [[nodiscard]] int TsplReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                    std::uint8_t mode, std::uint8_t endByte, std::size_t& count);
  [[nodiscard]] int TsplReadDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries);
  // The USB identity text ("VID_xxxx&PID_yyyy") of the printer "USB" reaches,
  // in a 64-byte buffer; 0 when one is attached.
  [[nodiscard]] int TsplGetVidPid(std::array<std::uint8_t, 64>& buffer);
  // The printer's production data text, asked on the open port, in a 32-byte
  // buffer (zero-terminated).
  [[nodiscard]] int TsplGetSerial(std::array<std::uint8_t, 32>& buffer);

  // CPCL back-end: no retry and no serial-port flag.
  [[nodiscard]] int CpclCreatePrinter(const std::string& model);
  int CpclDestroyPrinter();
  PrinterHandle CpclGetPrinter() const;
  [[nodiscard]] int CpclOpenPort(const std::string& port);
  int CpclClosePort();
  [[nodiscard]] int CpclWriteData(std::span<const std::uint8_t> bytes);
  [[nodiscard]] int CpclReadData(std::span<std::uint8_t> buffer, std::size_t& count);
  [[nodiscard]] int CpclReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                    std::uint8_t mode, std::uint8_t endByte, std::size_t& count);

  // ESC back-end: as CPCL, plus a read with retry.
  [[nodiscard]] int EscCreatePrinter(const std::string& model);
  int EscDestroyPrinter();
  PrinterHandle EscGetPrinter() const;
  [[nodiscard]] int EscOpenPort(const std::string& port);
  int EscClosePort();
  [[nodiscard]] int EscWriteData(std::span<const std::uint8_t> bytes);
  [[nodiscard]] int EscReadData(std::span<std::uint8_t> buffer, std::size_t& count);
  [[nodiscard]] int EscReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                   std::uint8_t mode, std::uint8_t endByte, std::size_t& count);
  [[nodiscard]] int EscReadDataRetry(Bytes& buffer, std::size_t length, std::size_t& count, int waitMs, int tries);

  // Dispatching front: ESC for protocol code 0, CPCL for 3, TSPL otherwise.
  // The ESC or CPCL back-end is passed over for the TSPL one while it has no
  // port open and the TSPL back-end has (the port an action opened carries the
  // key commands that follow), and while it has no printer object of its own.
  // A printer object is always made on the language's back-end.
  [[nodiscard]] int PrtCreatePrinter(const std::string& model);
  int PrtDestroyPrinter();
  PrinterHandle PrtGetPrinter() const;
  [[nodiscard]] int PrtOpenPort(const std::string& port);
  int PrtClosePort();
  [[nodiscard]] int PrtWriteData(std::span<const std::uint8_t> bytes);
  [[nodiscard]] int PrtReadData(std::span<std::uint8_t> buffer, std::size_t& count);
  [[nodiscard]] int PrtReadDataEOF(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                                   std::uint8_t mode, std::uint8_t endByte, std::size_t& count);

  [[nodiscard]] bool serialPortHeld() const { return serialPortHeld_; }
  // What the last failing call of the back-end chosen now found, naming the port.
  std::string lastErrorText();
  PrinterBackEnd& tspl() { return tspl_; }
  PrinterBackEnd& cpcl() { return cpcl_; }
  PrinterBackEnd& esc() { return esc_; }

 private:
  // The back-end of the command language, and the one the front speaks through.
  PrinterBackEnd& languageBackEnd();
  PrinterBackEnd& chosen();
  const PrinterBackEnd& chosen() const;

  SelectedPrinter& selected_;
  PrinterLibrary tsplLibrary_;
  PrinterLibrary cpclLibrary_;
  PrinterLibrary escLibrary_;
  PrinterBackEnd tspl_;
  PrinterBackEnd cpcl_;
  PrinterBackEnd esc_;
  bool serialPortHeld_ = false;
};

// True when a port string names a serial port ("COMn,BAUDRATE_b"), decided by
// its parsed form: a network printer whose address holds "COM" is not one.
[[nodiscard]] bool IsSerialPortString(const std::string& port);

}  // namespace vorn
