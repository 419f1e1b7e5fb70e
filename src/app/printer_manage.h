#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/printer_port_choice.h"
#include "config/printer_list.h"
#include "device/com_registry.h"
#include "device/port_list.h"
#include "device/printer_lib.h"
#include "models/tool_versions.h"

namespace vorn {

enum class PrinterManageMode { kAdd, kModify };

// The system's printer ports of one kind ("COM" or "LPT"), each name with a
// trailing ":", and whether the system has none at all (ListPrinterPorts over
// the program's COM registry).
using PrinterPortLister = std::function<PrinterPorts(const std::string& kind)>;

// The message of a system without any printer port, as the port listing gives it.
inline constexpr const char* kNoPortsPresent = "no ports present !";

// The lister over the system's ports (ListPrinterPorts with the program's COM registry).
PrinterPortLister SystemPrinterPorts(ComPortRegistry& registry);

// What the printer manager works with.
struct PrinterManageContext {
  App& app;
  PrinterLib& printers;
  PrinterPortLister listPorts;
  // The model-name list of the main window (OfferedModelNames).
  std::vector<std::string> modelNames;
};

// "PrinterList.txt" in the program's data folder (the per-user folder when installed).
std::string PrinterListPath(const App& app);
// The models the printer manager offers in the running edition (none before
// the edition exists).
std::vector<std::string> OfferedModelNames(const App& app);

// The printer manager without its window: the values its controls hold and
// what each of its events decides. The window shows these values after every
// call and writes back what the operator changed (the selections, the address
// and the notes) before accept() and testConnection().
class PrinterManageForm {
 public:
  // For kModify, `index` is the entry's position in the list (blank lines not
  // counted) and `stored` its five fields.
  PrinterManageForm(PrinterManageContext& context, PrinterManageMode mode, std::size_t index = 0,
                    PrinterEntry stored = {});

  // Fills every control for the mode; clears the result flag.
  void start();
  // The operator chose a port type: "COM" lists the serial ports (first port,
  // 115200 baud), "LPT" the parallel ports (first port), "NET" starts at
  // 192.168.0.33. A system without any printer port says so in a box
  // (kNoPortsPresent) each time its ports are listed; the list stays empty.
  void choosePortType(int portType);
  // The operator chose a model: its tool versions are loaded, the first chosen.
  void chooseModel(int model);
  // The operator chose a tool version: its description is shown.
  void chooseVersion(int version);

  // OK: checks the values (a message box names what is missing or wrong and
  // the dialog stays), then adds the entry to the file or replaces the stored
  // one. True, with the result flag set, when the file was written; a failed
  // write shows the file and the reason, and leaves the file as it was.
  [[nodiscard]] bool accept();
  // Tries the port the controls describe and reports the outcome in a box.
  void testConnection();

  // Edition style 2 hides the connection test.
  [[nodiscard]] bool connectionTestShown() const;
  [[nodiscard]] bool resultWritten() const { return written_; }
  // The entry accept() wrote.
  const PrinterEntry& entry() const { return entry_; }
  PrinterManageMode mode() const { return mode_; }

  // Control values.
  std::vector<std::string> models;
  int model = -1;
  PortChoice port;
  std::vector<std::string> serialPorts;
  std::vector<std::string> baudRates;
  std::vector<std::string> parallelPorts;
  std::string notes;
  // The tool versions of the chosen model: ids and the names the box shows.
  ToolVersionNames versions;
  int version = -1;
  std::string versionDescription;

 private:
  void loadVersions();
  std::vector<std::string> listPorts(const std::string& kind);
  // The refusal text for values that cannot be stored, or nothing when they can.
  std::optional<std::string> checkPort() const;
  std::optional<std::string> checkEntryValues() const;
  std::string selectEntryText(const std::string& what) const;
  PrinterEntry buildEntry() const;

  PrinterManageContext& context_;
  const PrinterManageMode mode_;
  const std::size_t index_;
  const PrinterEntry stored_;
  TObj_Ult_PrtVerOfToolMg versionTable_;
  PrinterEntry entry_;
  bool written_ = false;
};

}  // namespace vorn
