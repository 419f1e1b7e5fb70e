#pragma once

namespace vorn {

// Results of the printer library operations: 0 is success; the other values
// tell the operator (in the error texts, after the ":") what failed.
enum PrinterResult : int {
  kPrtOk = 0,
  // Opening a port that is still held by the same printer object; callers
  // treat it as success (and close and open again where it matters).
  kPrtPortStillHeld = 5,
  // A port operation without a printer object.
  kPrtNoPrinterObject = -6,

  // Failures of the ports themselves. The numbers are this library's own and
  // stay fixed, since operators quote them.
  kPrtIoError = -1,           // the port failed while in use
  kPrtPortNotFound = -2,      // no such device, host or port
  kPrtPermissionDenied = -3,  // the device exists but may not be opened
  kPrtPortBusy = -4,          // another program holds the device
  kPrtTimeout = -5,           // the port did not answer in time
  kPrtBadPortString = -7,     // the port string has no known form
  kPrtNotOpen = -8,           // read or write on a port that is not open
  kPrtDisconnected = -9,      // the other side went away
  kPrtBadArgument = -10,      // a buffer or count the call cannot use
};

// A short English name of a result, for logs and the command line.
const char* PrinterResultName(int result);

}  // namespace vorn
