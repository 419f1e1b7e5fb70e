/*
 * Builds the ESC self-test command and sends the front sensor learning command on a port the
 * caller already opened.
 */
#include "protocol/fixed_commands.h"

namespace vorn {

Bytes EscSelfTestCommand(bool poplarModel) {
  return {0x1D, 0x28, 0x41, 0x02, 0x00, 0x00, static_cast<std::uint8_t>(poplarModel ? 1 : 2)};
}

int SendFrontCmd(KeyChannel& channel) {
  // Written through the dispatching front, not the TSPL back-end.
  const int result = channel.printers().PrtWriteData(kCmdFront);
  channel.selected().LastPortError = result;
  return result;
}

}  // namespace vorn
