/*
 * Sets the printer's automatic label mode over a key channel in four steps: set the value, save
 * the parameters, pause, then restart the printer. The first failing step ends the run with the
 * session's error exit code, and the later steps are not sent.
 */
#include "cli/autoform_command.h"

#include <cstdio>

#include "cli/protocol_session.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn::cli {

namespace {

// The saved mode takes effect after a restart.
constexpr int kSaveBeforeRestartMs = 1000;

}  // namespace

int RunAutoformCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // The command takes exactly one argument, "on" or "off"; anything else is a usage error before
  // the port is opened.
  if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
    std::fprintf(context.err, "vornctl: autoform needs on or off (see vornctl --help)\n");
    return kExitUsage;
  }
  context.report.set("autoform", words[1]);
  ProtocolSession session(port, context);
  if (!session.openChannel()) return session.openFailure();
  KeyChannel& channel = session.channel();
  // The true branch is a failure; the word is passed as given, since it is already lower case.
  if (KeySetValLower(channel, kValAutoformSwitch, words[1])) {
    const int exitCode = session.failWithLastError("setting the automatic label mode");
    // When setting the value fails, the channel is closed before returning, and no save or restart
    // is sent.
    channel.KeyClose();
    return exitCode;
  }
  if (KeyDo(channel, kDoSaveParam)) return session.failWithLastError("saving the parameters");
  // The pause lets the save finish before the restart.
  context.clock.sleepMs(kSaveBeforeRestartMs);
  if (KeyDo(channel, kDoResetPrinter)) return session.failWithLastError("restarting the printer");
  std::fprintf(context.out, "automatic label mode %s; the printer restarts\n", words[1].c_str());
  return kExitOk;
}

}  // namespace vorn::cli
