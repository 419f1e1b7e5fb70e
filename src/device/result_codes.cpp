/*
 * Turns a printer-library result code into a short English name for logs and the command line,
 * with one case for each PrinterResult value.
 */
#include "device/result_codes.h"

namespace vorn {

const char* PrinterResultName(int result) {
  switch (result) {
    case kPrtOk:
      return "success";
    case kPrtPortStillHeld:
      return "port still held";
    case kPrtNoPrinterObject:
      return "no printer object";
    case kPrtIoError:
      return "input/output error";
    case kPrtPortNotFound:
      return "port not found";
    case kPrtPermissionDenied:
      return "permission denied";
    case kPrtPortBusy:
      return "port busy";
    case kPrtTimeout:
      return "timed out";
    case kPrtBadPortString:
      return "unknown port string";
    case kPrtNotOpen:
      return "port not open";
    case kPrtDisconnected:
      return "disconnected";
    case kPrtBadArgument:
      return "bad argument";
    // Any value not listed gets this name, including positive codes other than 5 and negative ones
    // below -10.
    default:
      return "unknown result";
  }
}

}  // namespace vorn
