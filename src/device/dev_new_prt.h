#pragma once

#include <memory>
#include <string>

#include "device/dev_base_prt.h"
#include "device/printer_lib.h"

namespace vorn {

// Records which printer is selected: its port and, once selected, the device
// for its command language.
class TDevNewPrt {
 public:
  explicit TDevNewPrt(PrinterLib& printers);

  // Replaces the device: ESC for 0, CPCL for 3, TSPL for any other code.
  void SetProtocol(int code);
  [[nodiscard]] static int PortTypeCode(const std::string& name);

  // Stores the port type text and its code, and the port string.
  void setPort(const std::string& typeName, const std::string& portString);

  TDevBasePrt* device() { return device_.get(); }
  int portTypeCode = kPortUsb;
  std::string portTypeName;
  std::string portString = "USB";

 private:
  PrinterLib& printers_;
  std::unique_ptr<TDevBasePrt> device_;
};

}  // namespace vorn
