#include "device/protocol_type.h"

namespace vorn {

std::string ProtocolTypeName(int code) {
  switch (code) {
    case kProtocolEsc:
      return "ESC";
    case kProtocolTspl:
      return "TSPL";
    case kProtocolCpcl:
      return "CPCL";
    case kProtocolZpl:
      return "ZPL";
    default:
      return std::to_string(code);
  }
}

void SetProtocolType(SelectedPrinter& selected, int code) { selected.CurProtocolType = code; }

int PortTypeCode(const std::string& name) {
  if (name == "USB") return kPortUsb;
  if (name == "COM") return kPortCom;
  if (name == "LPT") return kPortLpt;
  if (name == "NET") return kPortNet;
  return kPortOther;
}

}  // namespace vorn
