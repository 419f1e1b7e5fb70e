/*
 * Sets up a self-contained demo in three ordered steps. First, a scratch copy of the data folder
 * goes into a fresh temporary folder. Next, one simulated network printer starts per offered model
 * that has a profile, plus one per earlier firmware, each on its own thread and loopback port.
 * Last, a printer list points at those ports. The destructor stops every server through one shared
 * eventfd, joins the threads and removes the scratch folder.
 */
#include "demo/demo_printers.h"

#include <stdlib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/printer_list.h"
#include "core/code_page.h"
#include "core/file_system.h"
#include "demo/demo_usb.h"
#include "models/ftn_objects.h"
#include "models/oem_class.h"
#include "sim/model_profile.h"
#include "sim/serve_loop.h"

namespace vorn::demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";
constexpr const char* kPortTypeText = "NET";

std::string systemError(const char* what) { return std::string(what).append(": ").append(std::strerror(errno)); }

}  // namespace

std::string DemoPrinter::portString() const {
  return std::string("NET,").append(kLoopbackHost).append(":").append(std::to_string(port));
}

std::unique_ptr<DemoPrinters> DemoPrinters::Start(const std::string& sourceFilesDir, std::string* error) {
  std::unique_ptr<DemoPrinters> demo(new DemoPrinters());
  std::string failure;
  if (!demo->makeScratchFolder(WithTrailingSlash(sourceFilesDir), failure) || !demo->startServers(failure) ||
      !demo->writePrinterList(failure)) {
    if (error != nullptr) {
      *error = failure;
    }
    // Dropping the partly built object here runs its destructor, which stops any started servers
    // and removes the scratch folder.
    return nullptr;
  }
  return demo;
}

DemoPrinters::~DemoPrinters() {
  // Servers are stopped and joined first, so no server thread still runs when the folder is
  // removed.
  stopServers();
  if (!exeDir_.empty()) {
    std::error_code ignored;
    fs::remove_all(exeDir_, ignored);
  }
}

bool DemoPrinters::makeScratchFolder(const std::string& sourceFilesDir, std::string& error) {
  std::error_code failed;
  const fs::path temporary = fs::temp_directory_path(failed);
  if (failed) {
    error = "no temporary folder: " + failed.message();
    return false;
  }
  // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder, so the
  // pattern then holds the real path.
  std::string pattern = (temporary / "vorn-demo-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = systemError(("cannot create " + pattern).c_str());
    return false;
  }
  exeDir_ = WithTrailingSlash(pattern);
  // From here on exeDir_ is set, so a later failure still leaves the scratch folder for the
  // destructor to remove.
  if (!fs::is_directory(sourceFilesDir, failed)) {
    error = "no data folder " + sourceFilesDir;
    return false;
  }
  // The data folder is copied as "files" inside the scratch folder; the model list is read and the
  // printer list written there.
  fs::copy(sourceFilesDir, exeDir_ + "files", fs::copy_options::recursive, failed);
  if (failed) {
    error = "cannot copy " + sourceFilesDir + ": " + failed.message();
    return false;
  }
  if (!CreateFolders(localAppDataDir())) {
    error = "cannot create " + localAppDataDir();
    return false;
  }
  if (!CreateFolders(printDir())) {
    error = "cannot create " + printDir();
    return false;
  }
  return true;
}

bool DemoPrinters::startServers(std::string& error) {
  stop_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!stop_.valid()) {
    error = systemError("eventfd");
    return false;
  }
  // The models the default edition offers: the shipped line-up.
  const std::vector<std::string> models = TOemClass().OfferedModels(exeDir_ + "files/" + kCompanyPrinterListFileName);
  if (models.empty()) {
    error = std::string("no models in ").append(exeDir_).append("files/").append(kCompanyPrinterListFileName);
    return false;
  }
  for (const auto& model : models) {
    const sim::ModelProfile* profile = sim::FindProfile(model);
    if (profile == nullptr) {
      continue;
    }
    if (!startServer(*profile, kDemoNotes, error)) return false;
    // A profile with an earlier firmware gets a second printer of the same model running that
    // firmware, with the firmware named in its notes.
    if (!profile->earlierFirmware.empty() &&
        !startServer(sim::WithFirmware(*profile, profile->earlierFirmware),
                     std::string(kDemoNotes) + ", firmware " + sim::VersionText(profile->earlierFirmware), error)) {
      return false;
    }
  }
  return true;
}

bool DemoPrinters::startServer(const sim::ModelProfile& profile, const std::string& notes, std::string& error) {
  const std::string& model = profile.name;
  Server server;
  // Port 0 lets the system pick a free loopback port, read back through port() for the printer
  // list.
  server.frontEnd = sim::TcpFrontEnd::listen(kLoopbackHost, 0, error);
  if (!server.frontEnd) {
    error = model + ": " + error;
    return false;
  }
  server.engine = std::make_unique<sim::PrinterEngine>(profile);
  // Numbered, since a model may be served twice (its earlier firmware).
  server.engine->setPrintDir(
      {printDir(), "printer-" + std::to_string(printers_.size() + 1), [model](const std::string& line) {
         std::fprintf(stderr, "vorn-utility demo printer %s: %s\n", model.c_str(), line.c_str());
       }});
  printers_.push_back(DemoPrinter{model, notes, DemoUsbIdentity(model), server.frontEnd->port()});

  sim::ServeSettings settings;
  settings.stopFd = stop_.get();
  settings.announce = [](const std::string&) {};
  settings.report = [model](const std::string& line) {
    std::fprintf(stderr, "vorn-utility demo printer %s: %s\n", model.c_str(), line.c_str());
  };
  // The thread holds raw pointers to the front end and engine. They stay in place when servers_
  // grows because the Server owns them by pointer, and stopServers joins the thread before
  // clearing them.
  server.thread =
      std::thread([frontEnd = server.frontEnd.get(), engine = server.engine.get(), settings = std::move(settings)] {
        // Serve tells `report` why it ended early; the printer's row then fails to connect.
        static_cast<void>(sim::Serve(*frontEnd, *engine, settings));
      });
  servers_.push_back(std::move(server));
  return true;
}

// Distinct non-empty USB identities in printer order; a model served twice contributes its
// identity once.
std::vector<std::string> DemoPrinters::usbIdentities() const {
  std::vector<std::string> identities;
  for (const DemoPrinter& printer : printers_) {
    if (!printer.usbIdentity.empty() &&
        std::find(identities.begin(), identities.end(), printer.usbIdentity) == identities.end()) {
      identities.push_back(printer.usbIdentity);
    }
  }
  return identities;
}

bool DemoPrinters::writePrinterList(std::string& error) const {
  const std::string path = exeDir_ + "files/" + kPrinterListFileName;
  std::vector<PrinterEntry> entries;
  for (const auto& printer : printers_) {
    // Every entry gets the NET port type, its loopback port string, its notes and the default tool
    // version of the model's object.
    entries.push_back({printer.model, kPortTypeText, printer.portString(), printer.notes,
                       CreateFtnObject(printer.model)->DefaultToolVersion()});
  }
  const PrinterListStatus saved = SavePrinterList(path, entries, SystemAnsiCodePage());
  if (!saved.ok()) {
    error = "cannot write " + path + (saved.error != 0 ? std::string(": ") + std::strerror(saved.error) : "");
    return false;
  }
  return true;
}

void DemoPrinters::stopServers() {
  if (stop_.valid()) {
    const std::uint64_t one = 1;
    // The descriptor stays readable after this, so every server sees it.
    if (::write(stop_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
      std::fprintf(stderr, "vorn-utility demo: %s\n", systemError("cannot stop the printers").c_str());
    }
  }
  // Joining every thread before clearing keeps the engines and front ends alive while a server may
  // still use them.
  for (auto& server : servers_) {
    if (server.thread.joinable()) {
      server.thread.join();
    }
  }
  servers_.clear();
}

}  // namespace vorn::demo
