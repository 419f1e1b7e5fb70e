#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: vorn-printer-sim [--help] [--version]\n"
    "\n"
    "A virtual Vorn label printer for tests and demonstrations.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

}  // namespace

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("vorn-printer-sim %s\n", VORN_VERSION);
      return 0;
    }
  }
  std::fputs(kUsage, stderr);
  return 2;
}
