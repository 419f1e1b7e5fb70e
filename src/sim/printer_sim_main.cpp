#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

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

std::unique_ptr<vorn::sim::FrontEnd> openFrontEnd(const SimOptions& options, std::string& error) {
  if (options.listen) {
    return vorn::sim::TcpFrontEnd::listen(options.listen->host, options.listen->port, error);
  }
  return vorn::sim::PtyFrontEnd::open(error);
}

int serve(const SimOptions& options) {
  const vorn::sim::ModelProfile& model =
      options.model.empty() ? vorn::sim::DefaultProfile() : *vorn::sim::FindProfile(options.model);
  const vorn::sim::ModelProfile profile = options.firmware ? vorn::sim::WithFirmware(model, *options.firmware) : model;
  vorn::sim::PrinterEngine engine(profile, options.faults);

  std::string error;
  if (options.statePath) {
    vorn::sim::PrinterSettings saved = profile.settings;
    if (!vorn::sim::LoadState(*options.statePath, saved, engine.storage(), error)) {
      std::fprintf(stderr, "vorn-printer-sim: %s\n", error.c_str());
      return kExitFailure;
    }
    engine.restoreSaved(std::move(saved));
    const auto keep = [path = *options.statePath](const vorn::sim::PrinterSettings& settings,
                                                  const vorn::sim::FileStorage& storage) {
      std::string failure;
      if (!vorn::sim::SaveState(path, settings, storage, failure)) {
        std::fprintf(stderr, "vorn-printer-sim: %s\n", failure.c_str());
      }
    };
    engine.setSaveSink(
        [&engine, keep](const vorn::sim::PrinterSettings& settings) { keep(settings, engine.storage()); });
    engine.setStorageSink(
        [&engine, keep](const vorn::sim::FileStorage& storage) { keep(engine.savedSettings(), storage); });
  }
  // Set after the saved settings, which the status is not part of.
  if (options.status) engine.setValue("printer_status", *options.status);
  std::optional<vorn::sim::JournalFile> journal;
  if (options.journalPath) {
    journal = vorn::sim::JournalFile::open(*options.journalPath, error);
    if (!journal) {
      std::fprintf(stderr, "vorn-printer-sim: %s\n", error.c_str());
      return kExitFailure;
    }
    engine.journal().setByteSink([&journal](std::span<const std::uint8_t> bytes) {
      if (!journal->append(bytes)) {
        std::perror("vorn-printer-sim: journal");
      }
    });
  }

  const auto frontEnd = openFrontEnd(options, error);
  if (!frontEnd) {
    std::fprintf(stderr, "vorn-printer-sim: %s\n", error.c_str());
    return kExitFailure;
  }

  vorn::sim::ServeSettings settings;
  if (options.exitAfterIdleSeconds) {
    settings.exitAfterIdle = std::chrono::seconds(*options.exitAfterIdleSeconds);
  }
  settings.announce = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  settings.report = [](const std::string& line) { std::fprintf(stderr, "vorn-printer-sim: %s\n", line.c_str()); };
  return vorn::sim::Serve(*frontEnd, engine, settings);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A parent that stops reading the announcements must not end the printer.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  const auto options = vorn::sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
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
    case SimOptions::Action::ListModels:
      listModels();
      return 0;
    case SimOptions::Action::Serve:
      return serve(*options);
  }
  return kExitUsage;
}
