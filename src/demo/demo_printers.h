#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/file_descriptor.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/tcp_front_end.h"

namespace vorn::demo {

// The notes field of every demo printer's line.
inline constexpr const char* kDemoNotes = "Demo";

// One virtual printer of demo mode.
struct DemoPrinter {
  std::string model;
  std::string notes;               // the notes field of its line
  std::string usbIdentity;         // reported as attached on USB (DemoUsbIdentity); may be empty
  int port = 0;                    // loopback TCP port
  std::string portString() const;  // "NET,127.0.0.1:PORT"
};

// Demo mode's printers: one virtual printer per model of the shipped line-up,
// and a second one with the earlier firmware of a model that still has it in
// the field (its notes name the version), each served on its own thread on a loopback TCP port the system picks, and
// a scratch program folder whose files/ holds a copy of the data files and a
// printer list that names them. The user's own folders are never written.
class DemoPrinters {
 public:
  // Copies `sourceFilesDir` (the program's files/ folder) to a fresh scratch
  // program folder, starts the printers of the models its model list names
  // (those the virtual printer knows) and writes the printer list. Nothing,
  // with `error` set, when any step fails; what was started is stopped and
  // removed again.
  static std::unique_ptr<DemoPrinters> Start(const std::string& sourceFilesDir, std::string* error);

  // Stops every server, waits for their threads and removes the scratch folder.
  ~DemoPrinters();
  DemoPrinters(const DemoPrinters&) = delete;
  DemoPrinters& operator=(const DemoPrinters&) = delete;

  // The scratch program folder (ends with "/"); its files/ holds the data copy
  // and the printer list.
  std::string exeDir() const { return exeDir_; }
  // A scratch per-user base folder inside it (ends with "/"), so settings made
  // while trying the program out never reach the user's own settings.
  std::string localAppDataDir() const { return exeDir_ + "user/"; }
  // The folder inside it the printers write what they print to (ends with
  // "/"): one PNG file per label, named after the printer's place in the list
  // (see sim/label_output.h), each reported on the standard error.
  std::string printDir() const { return exeDir_ + "printed/"; }
  const std::vector<DemoPrinter>& printers() const { return printers_; }
  // The USB identities of the printers that have one, once each, in list
  // order: what demo mode reports as the attached USB devices.
  std::vector<std::string> usbIdentities() const;

 private:
  // What one server thread serves; owned here so it outlives the thread.
  struct Server {
    std::unique_ptr<sim::PrinterEngine> engine;
    std::unique_ptr<sim::TcpFrontEnd> frontEnd;
    std::thread thread;
  };

  DemoPrinters() = default;
  [[nodiscard]] bool makeScratchFolder(const std::string& sourceFilesDir, std::string& error);
  [[nodiscard]] bool startServers(std::string& error);
  [[nodiscard]] bool startServer(const sim::ModelProfile& profile, const std::string& notes, std::string& error);
  [[nodiscard]] bool writePrinterList(std::string& error) const;
  void stopServers();

  std::string exeDir_;
  std::vector<DemoPrinter> printers_;
  FileDescriptor stop_;  // readable once the servers are to stop
  std::vector<Server> servers_;
};

}  // namespace vorn::demo
