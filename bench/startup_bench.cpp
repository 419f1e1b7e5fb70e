// Start-up of the desktop program: from starting the process to its main
// window shown and painted (`vorn-utility --quit-when-shown`), on the
// offscreen platform, with the shipped data files beside it and no demo.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_ProcessStartToFirstShownWindow(benchmark::State& state) {
  const std::string program = std::string(VORN_BINARY_DIR) + "/vorn-utility";
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("vorn-utility is not built");
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
  const std::filesystem::path scratch = mkdtemp(pattern.data());
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VORN_SYSROOT", (scratch / "root").c_str(), 1);
  setenv("LOCALAPPDATA", (scratch / "local").c_str(), 1);
  std::vector<std::string> arguments = {program, "-EN", "--quit-when-shown"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start vorn-utility");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("vorn-utility failed");
      break;
    }
  }
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_ProcessStartToFirstShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
