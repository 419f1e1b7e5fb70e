#include "firmware/update_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "device/result_codes.h"
#include "protocol/fixed_commands.h"

namespace vorn {

std::string UpdateToolPath(const std::string& exeDir, const std::string& configured) {
  return configured.empty() ? exeDir + kUpdateToolRelativePath : configured;
}

bool UpdateToolReady(const std::string& path) {
  struct stat status {};
  return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The tool is started from a short-lived child, which ends at once, so the
// tool belongs to no one and leaves no process behind to be waited for; the
// program waits only for that child, which ends as soon as it has forked.
bool StartUpdateTool(const std::string& path) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    ::setsid();
    const pid_t tool = ::fork();
    if (tool == 0) {
      char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
      ::execv(path.c_str(), argv);
      const char failed = 1;
      static_cast<void>(::write(pipeFds[1], &failed, 1));
      ::_exit(127);
    }
    ::_exit(tool < 0 ? 1 : 0);
  }
  ::close(pipeFds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a byte when execv replaced the tool's process.
  char failed = 0;
  ssize_t got = 0;
  do {
    got = ::read(pipeFds[0], &failed, 1);
  } while (got < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

int WriteDfuModeCommand(PrinterLib& printers, DfuModeCommand command) {
  if (command == DfuModeCommand::kBytes) {
    return printers.TsplWriteData(kCmdDfuModeRowan);
  }
  return printers.TsplWriteData(kCmdDfuMode);
}

ExternalUpdateResult StartExternalUpdate(KeyChannel& channel, DfuModeCommand command, const std::string& toolPath) {
  if (!UpdateToolReady(toolPath)) {
    return ExternalUpdateResult::kToolMissing;
  }
  if (command != DfuModeCommand::kNone) {
    PrinterLib& printers = channel.printers();
    const int opened = printers.TsplOpenPort(channel.selected().CurPortString);
    channel.selected().LastPortError = opened;
    if (!PortOpened(opened)) {
      channel.showOpenError(opened);
      return ExternalUpdateResult::kPortNotOpened;
    }
    const int written = WriteDfuModeCommand(printers, command);
    channel.selected().LastPortError = written;
    printers.TsplClosePort();
    if (written != kPrtOk) {
      return ExternalUpdateResult::kWriteFailed;
    }
  }
  return StartUpdateTool(toolPath) ? ExternalUpdateResult::kStarted : ExternalUpdateResult::kStartFailed;
}

}  // namespace vorn
