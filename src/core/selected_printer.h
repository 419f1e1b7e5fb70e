#pragma once

#include <string>

namespace vorn {

// Port type codes of the printer list's port type field.
enum PortTypeCode : int { kPortOther = 0, kPortUsb = 1, kPortCom = 2, kPortLpt = 3, kPortNet = 4 };

// Command languages in use.
enum ProtocolTypeCode : int {
  kProtocolEsc = 0,
  kProtocolTspl = 1,
  kProtocolCpcl = 3,
  kProtocolZpl = 4,
  kProtocolEpl = 5,
};

// "ESC", "TSPL", "CPCL", "ZPL" for 0, 1, 3, 4; the decimal number for any other code.
inline std::string ProtocolTypeName(int code) {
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

// The printer selected in the main window's list. Written only by the selection
// (and the protocol detection for CurProtocolType); every dialog reads it instead
// of receiving the printer as arguments.
struct SelectedPrinter {
  std::string PrtDefName;
  std::string PrtBasName;
  std::string SdkModelName;
  std::string CurPortString = "USB";
  int CurPortType = kPortUsb;
  int CurProtocolType = kProtocolTspl;
  int LastPortError = -1;
};

}  // namespace vorn
