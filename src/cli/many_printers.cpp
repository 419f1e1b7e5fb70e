/*
 * Runs one command against many printers on a fixed pool of threads, then reports how each went.
 * Workers take the next port index from a shared atomic counter. Each runs the command with a copy
 * of the context whose streams put the port in front of every line, and stores the exit code and
 * time in that port's own Outcome slot. After every worker is joined, the outcomes are read in
 * port order, either for the summary table or, with JSON, for the failures alone.
 */
#include "cli/many_printers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "cli/listed_model.h"
#include "cli/prefixed_stream.h"

namespace vorn::cli {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Outcome {
  int exitCode = kExitOk;
  double seconds = 0;
};

// The model column: the command's --model, else the printer list's, else "-".
std::string ModelOf(const std::vector<std::string>& words, const std::string& port, const VornctlContext& context) {
  const auto option = std::find(words.begin(), words.end(), "--model");
  // Only the first --model counts; one with no word after it falls back to the printer list.
  if (option != words.end() && option + 1 != words.end()) return *(option + 1);
  const std::string listed = ListedModel(context, port);
  return listed.empty() ? "-" : listed;
}

std::string ResultText(int exitCode) {
  // A two-digit exit code gives 16 characters, which fills the RESULT column exactly.
  return exitCode == kExitOk ? "ok" : "failed (exit " + std::to_string(exitCode) + ")";
}

void PrintFailures(const ManyPrintersRequest& request, const std::vector<Outcome>& outcomes, VornctlContext& context) {
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].exitCode != kExitOk) {
      std::fprintf(context.err, "vornctl: %s failed (exit %d)\n", request.ports[i].c_str(), outcomes[i].exitCode);
    }
  }
}

void PrintSummary(const ManyPrintersRequest& request, const std::vector<Outcome>& outcomes, VornctlContext& context) {
  // The widths start at the heading lengths, 4 for PORT and 5 for MODEL, and grow to the longest
  // port and model.
  std::size_t portWidth = 4;
  std::vector<std::string> models;
  for (const std::string& port : request.ports) {
    portWidth = std::max(portWidth, port.size());
    models.push_back(ModelOf(request.words, port, context));
  }
  std::size_t modelWidth = 5;
  for (const std::string& model : models) modelWidth = std::max(modelWidth, model.size());
  const int pw = static_cast<int>(portWidth);
  const int mw = static_cast<int>(modelWidth);
  std::fprintf(context.out, "%-*s  %-*s  %-16s  %s\n", pw, "PORT", mw, "MODEL", "RESULT", "TIME");
  std::size_t failed = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    std::fprintf(context.out, "%-*s  %-*s  %-16s  %.2f s\n", pw, request.ports[i].c_str(), mw, models[i].c_str(),
                 ResultText(outcomes[i].exitCode).c_str(), outcomes[i].seconds);
    if (outcomes[i].exitCode != kExitOk) ++failed;
  }
  std::fprintf(context.out, "%zu printers: %zu succeeded, %zu failed\n", outcomes.size(), outcomes.size() - failed,
               failed);
  PrintFailures(request, outcomes, context);
  std::fflush(context.out);
}

}  // namespace

int RunOnManyPrinters(const ManyPrintersRequest& request, const PrinterRun& run, VornctlContext& context) {
  const int printers = static_cast<int>(request.ports.size());
  // With no --jobs, 3 ports give 3 workers and 20 ports give 8; --jobs 50 with 3 ports is clamped
  // to 3.
  const int jobs = std::clamp(request.jobs > 0 ? request.jobs : std::min(printers, kDefaultMostJobs), 1, printers);
  std::vector<Outcome> outcomes(request.ports.size());
  // One lock for both streams: they may be the same terminal.
  std::mutex linesMutex;
  std::atomic<std::size_t> next{0};
  const auto serve = [&] {
    // The post-increment hands each index to exactly one worker, so outcomes[i] has a single
    // writer and needs no lock; it is read only after the joins.
    for (std::size_t i = next++; i < request.ports.size(); i = next++) {
      const std::string& port = request.ports[i];
      const SteadyClock::time_point began = SteadyClock::now();
      {
        PrefixedStream out(context.out, linesMutex, port + ": ");
        PrefixedStream err(context.err, linesMutex, port + ": ");
        // A printer whose streams cannot be made fails without running; continue skips its timing,
        // so its seconds stay 0.
        if (out.file() == nullptr || err.file() == nullptr) {
          outcomes[i].exitCode = kExitPrinterError;
          continue;
        }
        // A JSON line names its port itself and is written whole.
        VornctlContext own = context;
        own.out = context.json ? context.out : out.file();
        own.err = err.file();
        own.report = JsonValue::object();
        outcomes[i].exitCode = run(port, own);
      }
      outcomes[i].seconds = std::chrono::duration<double>(SteadyClock::now() - began).count();
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < jobs; ++i) workers.emplace_back(serve);
  for (std::thread& worker : workers) worker.join();
  if (context.json) {
    PrintFailures(request, outcomes, context);
  } else {
    PrintSummary(request, outcomes, context);
  }
  const bool allOk =
      std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.exitCode == kExitOk; });
  return allOk ? kExitOk : kExitPrinterError;
}

}  // namespace vorn::cli
