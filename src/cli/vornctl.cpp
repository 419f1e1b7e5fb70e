#include "cli/vornctl.h"

namespace vorn::cli {

namespace {

constexpr const char* kUsage =
    "Usage: vornctl [--help] [--version] COMMAND ...\n"
    "\n"
    "Command-line front end of the Vorn Label Utility for scripts and production\n"
    "lines.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

}  // namespace

int RunVornctl(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
  if (arguments.empty()) {
    std::fputs(kUsage, err);
    return kExitUsage;
  }
  const std::string& command = arguments.front();
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, out);
    return kExitOk;
  }
  if (command == "--version") {
    std::fprintf(out, "vornctl %s\n", VORN_VERSION);
    return kExitOk;
  }
  std::fprintf(err, "vornctl: unknown command '%s' (see vornctl --help)\n", command.c_str());
  return kExitUsage;
}

}  // namespace vorn::cli
