/*
 * Builds the device for the chosen command language from the matching back-end of the PrinterLib,
 * and keeps the port settings that go with it.
 */
#include "device/dev_new_prt.h"

#include "device/protocol_type.h"

namespace vorn {

TDevNewPrt::TDevNewPrt(PrinterLib& printers) : printers_(printers) {}

void TDevNewPrt::SetProtocol(int code) {
  device_.reset();
  switch (code) {
    case kProtocolEsc:
      device_ = std::make_unique<TDevBaseEscPrt>(printers_.esc());
      break;
    case kProtocolCpcl:
      device_ = std::make_unique<TDevBaseCpclPrt>(printers_.cpcl());
      break;
    default:
      device_ = std::make_unique<TDevBaseTsplTscPrt>(printers_.tspl());
      break;
  }
}

// The call is qualified so it reaches the namespace function rather than this static member of the
// same name.
int TDevNewPrt::PortTypeCode(const std::string& name) { return vorn::PortTypeCode(name); }

void TDevNewPrt::setPort(const std::string& typeName, const std::string& port) {
  portTypeName = typeName;
  portTypeCode = PortTypeCode(typeName);
  portString = port;
}

}  // namespace vorn
