#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/selected_printer.h"
#include "device/printer_backend.h"
#include "device/result_codes.h"
#include "device/sdk_library.h"

namespace vorn {

// The selected printer as a device: its names, its command language and the
// handle of the back-end chosen for it. The base does nothing; each subclass
// forwards to its back-end once a handle is stored. Dialogs use the library
// operations instead; the device records which printer is selected.
class TDevBasePrt {
 public:
  virtual ~TDevBasePrt() = default;

  [[nodiscard]] virtual int createPrinter() { return kPrtOk; }
  virtual void setPrinterHandle(PrinterHandle handle) { printerHandle = handle; }
  virtual int closePort() { return kPrtOk; }
  [[nodiscard]] virtual int openPort(const std::string& /*port*/) { return kPrtOk; }
  [[nodiscard]] virtual int write(std::span<const std::uint8_t> /*bytes*/) { return kPrtOk; }
  [[nodiscard]] virtual int read(std::span<std::uint8_t> /*buffer*/, std::size_t& count) {
    count = 0;
    return kPrtOk;
  }
  [[nodiscard]] virtual int readUntil(std::span<std::uint8_t> /*buffer*/, std::size_t /*offset*/,
                                      std::size_t /*capacity*/, std::uint8_t /*mode*/, std::uint8_t /*endByte*/,
                                      std::size_t& count) {
    count = 0;
    return kPrtOk;
  }

  std::string baseModelName;  // PrtBasName
  std::string sdkModelName;   // SdkModelName
  int protocolCode = kProtocolTspl;
  PrinterHandle printerHandle = 0;
  const int noPrinterObjectError = kPrtNoPrinterObject;
};

// A device on one of the back-ends: each operation is the back-end's, once a
// printer handle has been recorded.
class TDevBaseLibraryPrt : public TDevBasePrt {
 public:
  TDevBaseLibraryPrt(PrinterBackEnd& backEnd, int code);

  int closePort() override;
  [[nodiscard]] int openPort(const std::string& port) override;
  [[nodiscard]] int write(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] int read(std::span<std::uint8_t> buffer, std::size_t& count) override;
  [[nodiscard]] int readUntil(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t capacity,
                              std::uint8_t mode, std::uint8_t endByte, std::size_t& count) override;

 protected:
  PrinterBackEnd& backEnd_;
};

class TDevBaseTsplTscPrt : public TDevBaseLibraryPrt {
 public:
  explicit TDevBaseTsplTscPrt(PrinterBackEnd& backEnd) : TDevBaseLibraryPrt(backEnd, kProtocolTspl) {}
  // An open answered "still held" is closed and tried once more.
  [[nodiscard]] int openPort(const std::string& port) override;
};

class TDevBaseCpclPrt : public TDevBaseLibraryPrt {
 public:
  explicit TDevBaseCpclPrt(PrinterBackEnd& backEnd) : TDevBaseLibraryPrt(backEnd, kProtocolCpcl) {}
};

class TDevBaseEscPrt : public TDevBaseLibraryPrt {
 public:
  explicit TDevBaseEscPrt(PrinterBackEnd& backEnd) : TDevBaseLibraryPrt(backEnd, kProtocolEsc) {}
};

}  // namespace vorn
