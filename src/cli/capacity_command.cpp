/*
 * Runs the capacity command: checks that its only option is the storage, opens the key channel,
 * asks for the used and remaining figures of that storage, closes the channel and reports both,
 * failing when either answer is empty.
 */
#include "cli/capacity_command.h"

#include <cstdio>

#include "cli/protocol_session.h"
#include "cli/storage_option.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn::cli {

int RunCapacityCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // The storage option is taken out of the words after the command name, so anything left over is
  // a word the command does not accept.
  std::vector<std::string> rest(words.begin() + 1, words.end());
  const auto storage = TakeStorageOption(rest);
  if (!storage || !rest.empty()) {
    std::fprintf(context.err, "vornctl: capacity takes only --storage ram|flash (see vornctl --help)\n");
    return kExitUsage;
  }
  ProtocolSession session(port, context);
  if (!session.openChannel()) {
    return session.openFailure();
  }
  const bool ram = *storage == StorageChoice::Ram;
  KeyChannel& channel = session.channel();
  const std::string used = KeyGetVal(channel, ram ? kValUseCapacityRam : kValUseCapacity);
  const std::string remaining = KeyGetVal(channel, ram ? kValRemainCapacityRam : kValRemainCapacity);
  // The port's last result is read before the channel closes, so a failure reports the result of
  // the two queries.
  const int result = session.selected().LastPortError;
  channel.KeyClose();
  if (used.empty() || remaining.empty()) {
    return session.fail(std::string("reading the capacity of ") + StorageWord(*storage) + " (no answer)", result);
  }
  context.report.set("storage", StorageWord(*storage));
  context.report.set("used", JsonNumberOrText(used));
  context.report.set("remaining", JsonNumberOrText(remaining));
  std::fprintf(context.out, "used %s, remaining %s\n", used.c_str(), remaining.c_str());
  return kExitOk;
}

}  // namespace vorn::cli
