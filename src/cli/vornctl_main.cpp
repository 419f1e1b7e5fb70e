#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/vornctl.h"
#include "config/folders.h"
#include "config/ini_file_access.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/file_system.h"
#include "device/com_registry.h"
#include "device/system_transports.h"

namespace {

// Output into a pipe leaves in one write when it fits this buffer (the usage
// text does), so a reader that stops at its first match ("grep -q") cannot
// make vornctl die of a broken pipe halfway through it. A terminal keeps its
// line buffering, so progress and results show as they come.
constexpr std::size_t kPipeOutputBuffer = 64 * 1024;
// Given to setvbuf, which otherwise keeps its own size when it makes the buffer.
char pipeOutputBuffer[kPipeOutputBuffer];

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (isatty(fileno(stdout)) != 1) {
    static_cast<void>(std::setvbuf(stdout, pipeOutputBuffer, _IOFBF, kPipeOutputBuffer));
  }

  vorn::RealClock clock;
  vorn::IniFiles ini;
  const vorn::AppPaths paths = vorn::AppPaths::FromProcess();
  const std::string userDataDir = vorn::MakeUserDataDir(paths.localAppData, "");
  // The COM port numbering reports it when its file cannot be written there.
  static_cast<void>(vorn::CreateFolders(userDataDir));
  vorn::ComPortRegistry registry(ini, userDataDir + "ComPorts.ini");
  vorn::SystemTransportFactory transports(registry, clock);

  const vorn::Folders folders = vorn::Folders::For(paths);
  vorn::cli::VornctlContext context(stdout, stderr, transports, registry, clock, folders.FilesDir);
  context.printerListPath = folders.PrinterListPath;
  context.installed = paths.installed;
  return vorn::cli::RunVornctl(arguments, context);
}
