// One vornctl job on many printers at once, as a production line runs it:
// the parameters of a Hornbeam written from one settings file, to one printer,
// to eight at once, and to 32 with at most eight at once. The printers are
// virtual printers served in this process on loopback TCP ports, each on its
// own thread; vornctl runs in-process with the machine's clock.
//
// The counter "factor" is the run's wall time over the median wall time of
// the same job on one printer (measured first in the same process). The
// exchange is mostly the job's waits, so eight printers served at once should
// take little longer than one, and 32 at eight at a time about four times
// one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/vornctl.h"
#include "config/ini_file_access.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "device/system_transports.h"
#include "served_printer.h"
#include "support/temp_dir.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kModel = "Hornbeam";
constexpr int kBaselineRuns = 3;

// vornctl as a script calls it, its output dropped.
class Vornctl {
 public:
  Vornctl()
      : registry_(ini_, dir_.dir() + "ComPorts.ini"),
        transports_(registry_, clock_),
        quiet_(std::fopen("/dev/null", "w")),
        context_{quiet_, quiet_, transports_, registry_, clock_, std::string(VORN_SOURCE_DIR) + "/data/files/"} {}
  ~Vornctl() { std::fclose(quiet_); }
  Vornctl(const Vornctl&) = delete;
  Vornctl& operator=(const Vornctl&) = delete;

  int run(const std::vector<std::string>& arguments) { return vorn::cli::RunVornctl(arguments, context_); }
  // Seconds one run takes; negative when it failed.
  double timed(const std::vector<std::string>& arguments) {
    const SteadyClock::time_point began = SteadyClock::now();
    const int status = run(arguments);
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - began).count();
    return status == vorn::cli::kExitOk ? seconds : -1;
  }
  [[nodiscard]] std::string settingsPath() const { return dir_.dir() + "line.ini"; }

 private:
  vorn::test::TempDir dir_;
  vorn::RealClock clock_;
  vorn::IniFiles ini_;
  vorn::ComPortRegistry registry_;
  vorn::SystemTransportFactory transports_;
  std::FILE* quiet_;
  vorn::cli::VornctlContext context_;
};

void RunOnPrinters(benchmark::State& state) {
  const int printers = static_cast<int>(state.range(0));
  const int jobs = static_cast<int>(state.range(1));
  std::vector<std::unique_ptr<ServedPrinter>> served;
  for (int i = 0; i < printers; ++i) served.push_back(std::make_unique<ServedPrinter>(kModel));
  Vornctl vornctl;
  if (vornctl.run({"--port", served[0]->port(), "params", "read", "--model", kModel, "--out",
                   vornctl.settingsPath()}) != vorn::cli::kExitOk) {
    state.SkipWithError("the settings could not be read");
    return;
  }
  const std::vector<std::string> job = {"params", "write", vornctl.settingsPath(), "--model", kModel};
  std::vector<double> alone;
  for (int i = 0; i < kBaselineRuns; ++i) {
    std::vector<std::string> arguments = {"--port", served[0]->port()};
    arguments.insert(arguments.end(), job.begin(), job.end());
    alone.push_back(vornctl.timed(arguments));
  }
  std::sort(alone.begin(), alone.end());
  const double one = alone[alone.size() / 2];
  if (alone.front() < 0) {
    state.SkipWithError("the job failed on one printer");
    return;
  }
  std::vector<std::string> arguments;
  for (const auto& printer : served) {
    arguments.push_back("--port");
    arguments.push_back(printer->port());
  }
  arguments.push_back("--jobs");
  arguments.push_back(std::to_string(jobs));
  arguments.insert(arguments.end(), job.begin(), job.end());
  double total = 0;
  for (auto _ : state) {
    const double seconds = vornctl.timed(arguments);
    if (seconds < 0) {
      state.SkipWithError("the job failed on a printer");
      return;
    }
    total += seconds;
  }
  state.counters["one_printer_ms"] = one * 1000;
  state.counters["factor"] = total / static_cast<double>(state.iterations()) / one;
}
BENCHMARK(RunOnPrinters)
    ->ArgNames({"printers", "jobs"})
    ->Args({8, 8})
    ->Args({32, 8})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
