#pragma once

#include "core/clock.h"
#include "device/printer_lib.h"

namespace vorn {

// After a dialog has announced a file ("download" with its class and stored
// name, or "userfont_download" with the character set), the printer answers
// "OK" when it is ready for the frames: read 100 ms later, two bytes, up to
// two reads 100 ms apart. True when "OK" arrived; LastPortError-style result
// in `result`.
[[nodiscard]] bool AwaitAnnouncementOk(PrinterLib& printers, Clock& clock, int& result);

}  // namespace vorn
