/*
 * Stores the chosen command-language code on the selected printer, and turns a printer-list port
 * type name into its numeric code by exact match.
 */
#include "device/protocol_type.h"

namespace vorn {

void SetProtocolType(SelectedPrinter& selected, int code) { selected.CurProtocolType = code; }

int PortTypeCode(const std::string& name) {
  if (name == "USB") return kPortUsb;
  if (name == "COM") return kPortCom;
  if (name == "LPT") return kPortLpt;
  if (name == "NET") return kPortNet;
  return kPortOther;
}

}  // namespace vorn
