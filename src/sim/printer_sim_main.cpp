/*
 * Entry point of the printer simulator: parses the arguments, then either prints help, version,
 * manual page or model list, or serves printers. Serving builds one SimPrinter per listen address,
 * or a single pseudo-terminal printer when there are none. Each printer has an engine from the
 * chosen model profile (optionally with other firmware), plus an optional state file that is
 * loaded at start and rewritten on every settings or storage change, an optional journal file, an
 * optional print folder, and its front end. A single printer is served on the main thread; several
 * run one thread each under serveMany, which ends them on SIGTERM or SIGINT. File paths take a
 * ".N" suffix when there is more than one printer.
 */
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_descriptor.h"
#include "core/man_page.h"
#include "sim/journal_file.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/pty_front_end.h"
#include "sim/serve_loop.h"
#include "sim/sim_options.h"
#include "sim/state_file.h"
#include "sim/tcp_front_end.h"

namespace {

using vorn::sim::SimOptions;

// Returned for bad arguments and for an action outside the switch in main.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// Prints one row per built-in profile: name, protocol, family, firmware version, any earlier
// firmware, and a marker on the default.
void listModels() {
  const std::string defaultName = vorn::sim::DefaultProfile().name;
  for (const auto& profile : vorn::sim::BuiltInProfiles()) {
    const std::string earlier = profile.earlierFirmware.empty()
                                    ? std::string()
                                    : " (earlier " + vorn::sim::VersionText(profile.earlierFirmware) + ")";
    std::printf("%-10s %-5s %-13s %s%s%s\n", profile.name.c_str(),
                vorn::sim::ProtocolName(profile.protocolCode).c_str(), vorn::sim::FamilyName(profile.family).c_str(),
                vorn::sim::VersionText(profile.version).c_str(), earlier.c_str(),
                profile.name == defaultName ? "  (default)" : "");
  }
}

// One printer of this process: its engine with its saved settings and its
// journal, and the front end it is reached on.
struct SimPrinter {
  std::unique_ptr<vorn::sim::PrinterEngine> engine;
  // Set only when a journal path was given.
  std::optional<vorn::sim::JournalFile> journal;
  std::unique_ptr<vorn::sim::FrontEnd> frontEnd;
};

// FILE for a printer served alone; FILE.N for printer N of many.
std::string PathOf(const std::string& path, std::size_t index, std::size_t printers) {
  // Example: path "state" with three printers gives "state.2" for index 1; a lone printer keeps
  // "state".
  return printers == 1 ? path : path + "." + std::to_string(index + 1);
}

// The TCP addresses to serve, one printer each; none for a pseudo-terminal.
std::vector<SimOptions::ListenAddress> addressesOf(const SimOptions& options) {
  // With count 1 the addresses are used as given, possibly none. Otherwise the first address is
  // repeated on consecutive ports: port 9100 with count 3 gives 9100, 9101 and 9102, while port 0
  // stays 0 for each.
  if (options.count == 1) return options.listen;
  std::vector<SimOptions::ListenAddress> addresses;
  const SimOptions::ListenAddress& first = options.listen.front();
  for (int i = 0; i < options.count; ++i) {
    addresses.push_back({first.host, first.port == 0 ? 0 : first.port + i});
  }
  return addresses;
}

std::unique_ptr<SimPrinter> setUpPrinter(const SimOptions& options, const vorn::sim::ModelProfile& profile,
                                         const std::optional<SimOptions::ListenAddress>& address, std::size_t index,
                                         std::size_t printers, std::string& error) {
  // Returns null with error filled in on any failure: state load, journal open, or front end.
  auto printer = std::make_unique<SimPrinter>();
  printer->engine = std::make_unique<vorn::sim::PrinterEngine>(profile, options.faults);
  vorn::sim::PrinterEngine& engine = *printer->engine;
  if (options.statePath) {
    const std::string path = PathOf(*options.statePath, index, printers);
    // LoadState reads into a copy of the profile's settings and fills the engine's storage
    // directly.
    vorn::sim::PrinterSettings saved = profile.settings;
    if (!vorn::sim::LoadState(path, saved, engine.storage(), error)) return nullptr;
    engine.restoreSaved(std::move(saved));
    // A failed save is reported on stderr and serving goes on.
    const auto keep = [path](const vorn::sim::PrinterSettings& settings, const vorn::sim::FileStorage& storage) {
      std::string failure;
      if (!vorn::sim::SaveState(path, settings, storage, failure)) {
        std::fprintf(stderr, "vorn-printer-sim: %s\n", failure.c_str());
      }
    };
    // The sinks hold a reference to the engine, which stays valid because the engine lives on the
    // heap inside the printer, and the printer itself is heap-held, when the unique_ptr moves into
    // the vector.
    engine.setSaveSink(
        [&engine, keep](const vorn::sim::PrinterSettings& settings) { keep(settings, engine.storage()); });
    engine.setStorageSink(
        [&engine, keep](const vorn::sim::FileStorage& storage) { keep(engine.savedSettings(), storage); });
  }
  // Set after the saved settings, which the status is not part of.
  if (options.status) engine.setValue("printer_status", *options.status);
  if (options.journalPath) {
    printer->journal = vorn::sim::JournalFile::open(PathOf(*options.journalPath, index, printers), error);
    if (!printer->journal) return nullptr;
    // The journal is likewise reached through the heap-held printer, so the pointer survives the
    // move.
    engine.journal().setByteSink([journal = &*printer->journal](std::span<const std::uint8_t> bytes) {
      if (!journal->append(bytes)) {
        std::perror("vorn-printer-sim: journal");
      }
    });
  }
  if (options.printDir) {
    // With several printers, each draws into its own "printer-N" subfolder.
    engine.setPrintDir({*options.printDir, printers == 1 ? std::string() : "printer-" + std::to_string(index + 1),
                        [](const std::string& line) {
                          std::printf("%s\n", line.c_str());
                          std::fflush(stdout);
                        }});
  }
  // A listen address gives a TCP front end; none gives a pseudo-terminal.
  if (address) {
    printer->frontEnd = vorn::sim::TcpFrontEnd::listen(address->host, address->port, error);
  } else {
    printer->frontEnd = vorn::sim::PtyFrontEnd::open(error);
  }
  if (!printer->frontEnd) return nullptr;
  return printer;
}

// Sets the idle exit, announcement lines to stdout (flushed at once), and reports to stderr.
vorn::sim::ServeSettings serveSettings(const SimOptions& options) {
  vorn::sim::ServeSettings settings;
  if (options.exitAfterIdleSeconds) {
    settings.exitAfterIdle = std::chrono::seconds(*options.exitAfterIdleSeconds);
  }
  settings.announce = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  settings.report = [](const std::string& line) { std::fprintf(stderr, "vorn-printer-sim: %s\n", line.c_str()); };
  return settings;
}

// Many printers, one thread each. Their "listening on" lines come first, in
// order; SIGTERM or SIGINT ends them all, and the process ends when the last
// one has ended (each may end on its idle time).
int serveMany(std::vector<std::unique_ptr<SimPrinter>>& printers, const SimOptions& options) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // Blocked before the threads start, so they inherit the mask and only the
  // signal descriptor below takes the signals.
  if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return kExitFailure;
  // signalfd takes the blocked signals. The nonblocking stop eventfd tells each serve loop to end,
  // and ended counts the threads that have finished.
  const vorn::FileDescriptor signalFd(::signalfd(-1, &signals, SFD_CLOEXEC));
  const vorn::FileDescriptor stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  const vorn::FileDescriptor ended(::eventfd(0, EFD_CLOEXEC));
  if (!signalFd.valid() || !stop.valid() || !ended.valid()) return kExitFailure;

  // Every printer's first announcement is printed here in printer order, before any thread can
  // print.
  for (const auto& printer : printers) std::printf("%s\n", printer->frontEnd->announcement().c_str());
  std::fflush(stdout);
  std::mutex announceMutex;
  std::vector<int> results(printers.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < printers.size(); ++i) {
    vorn::sim::ServeSettings settings = serveSettings(options);
    settings.stopFd = stop.get();
    // The first announcement has been made in order above; later ones (a
    // pseudo-terminal replaced) come as they happen.
    settings.announce = [&announceMutex, first = std::make_shared<bool>(true)](const std::string& line) {
      if (std::exchange(*first, false)) return;
      const std::lock_guard<std::mutex> lock(announceMutex);
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
    // results, printers and ended are captured by reference, while i and the settings are captured
    // by value; each thread writes only its own slot of results.
    threads.emplace_back([&, i, settings] {
      results[i] = vorn::sim::Serve(*printers[i]->frontEnd, *printers[i]->engine, settings);
      const std::uint64_t one = 1;
      // Adds one to the ended counter.
      static_cast<void>(::write(ended.get(), &one, sizeof one));
    });
  }
  std::size_t finished = 0;
  while (finished < printers.size()) {
    pollfd fds[] = {{signalFd.get(), POLLIN, 0}, {ended.get(), POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is retried.
    if (::poll(fds, 2, -1) < 0) continue;
    // On a signal, the stop descriptor is raised and the wait ends; the joins below then wait for
    // every loop to see it.
    if (fds[0].revents != 0) {
      const std::uint64_t one = 1;
      static_cast<void>(::write(stop.get(), &one, sizeof one));
      break;
    }
    std::uint64_t count = 0;
    // Reading an eventfd returns the sum of all writes and resets it, so several threads that
    // ended together are counted at once.
    if (::read(ended.get(), &count, sizeof count) == static_cast<ssize_t>(sizeof count)) finished += count;
  }
  for (std::thread& thread : threads) thread.join();
  // The process exits with the highest code any printer returned.
  return *std::max_element(results.begin(), results.end());
}

int serve(const SimOptions& options) {
  const vorn::sim::ModelProfile& model =
      options.model.empty() ? vorn::sim::DefaultProfile() : *vorn::sim::FindProfile(options.model);
  const vorn::sim::ModelProfile profile = options.firmware ? vorn::sim::WithFirmware(model, *options.firmware) : model;

  std::vector<std::optional<SimOptions::ListenAddress>> addresses;
  for (const auto& address : addressesOf(options)) addresses.emplace_back(address);
  // No TCP address means one printer on a pseudo-terminal.
  if (addresses.empty()) addresses.emplace_back(std::nullopt);
  std::vector<std::unique_ptr<SimPrinter>> printers;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    std::string error;
    printers.push_back(setUpPrinter(options, profile, addresses[i], i, addresses.size(), error));
    if (!printers.back()) {
      std::fprintf(stderr, "vorn-printer-sim: %s\n", error.c_str());
      return kExitFailure;
    }
  }
  // A lone printer is served on this thread, without the signal descriptor.
  if (printers.size() > 1) return serveMany(printers, options);
  return vorn::sim::Serve(*printers.front()->frontEnd, *printers.front()->engine, serveSettings(options));
}

}  // namespace

int main(int argc, char* argv[]) {
  // A parent that stops reading the announcements must not end the printer.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  // Everything after the program name is parsed.
  const auto options = vorn::sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    // The parse error is printed, then the usage text, both to stderr.
    std::fprintf(stderr, "vorn-printer-sim: %s\n\n%s", error.c_str(), vorn::sim::kSimUsage);
    return kExitUsage;
  }
  switch (options->action) {
    case SimOptions::Action::Help:
      std::fputs(vorn::sim::kSimUsage, stdout);
      return 0;
    case SimOptions::Action::Version:
      std::printf("vorn-printer-sim %s\n", VORN_VERSION);
      return 0;
    case SimOptions::Action::Manual:
      std::fputs(vorn::ManPageOf("vorn-printer-sim", "a virtual Vorn label printer", VORN_VERSION, vorn::sim::kSimUsage)
                     .c_str(),
                 stdout);
      return 0;
    case SimOptions::Action::ListModels:
      listModels();
      return 0;
    case SimOptions::Action::Serve:
      return serve(*options);
  }
  // Reached only for an action value outside the switch.
  return kExitUsage;
}
