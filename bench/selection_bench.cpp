// The main window's selection of one printer (model resolution, mapping,
// feature values, buttons, printer object) over the shipped data files, with
// no USB device attached.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/printer_selection.h"
#include "app/startup.h"
#include "app/usb_identity_check.h"
#include "core/scripted_message_boxes.h"

namespace vorn {
namespace {

void RunSelectionOf(benchmark::State& state, const char* model) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
  const std::filesystem::path scratch = mkdtemp(pattern.data());
  std::filesystem::create_directories(scratch / "exe");
  std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", scratch / "exe" / "files",
                        std::filesystem::copy_options::recursive);
  {
    ScriptedMessageBoxes boxes;
    VirtualClock clock;
    App app({scratch.string() + "/exe/", scratch.string() + "/root/", scratch.string() + "/local/"}, boxes, clock);
    app.systemLanguageId = [] { return 1033; };
    const std::vector<std::string> arguments = {"vorn-utility", "-EN"};
    RunStartup(app, arguments);
    OnMainWindowCreated(app, arguments);
    OnMainWindowFirstShown(app);
    const UsbIdentityCheck noDevices = [&app](const TFtnABase& object, const std::string& name) {
      const UsbIdentityCheckResult result =
          CheckUsbIdentity(app, object, name, [] { return std::vector<std::string>(); });
      return UsbIdentityOutcome{result.name != name, result.name, result.identity, !result.ok, result.message};
    };
    PrinterSelection selection(app, noDevices);
    const SelectedRow row{model, "NET", "NET,127.0.0.1:9100", "0"};
    for (auto _ : state) {
      benchmark::DoNotOptimize(selection.RunSelection(row));
    }
    OnMainWindowDestroyed(app);
  }
  std::filesystem::remove_all(scratch);
}

void BM_RunSelectionPlainModel(benchmark::State& state) { RunSelectionOf(state, "Hawthorn"); }
BENCHMARK(BM_RunSelectionPlainModel)->Unit(benchmark::kMicrosecond);

// A model whose variant is decided by the attached USB devices: the check runs
// and writes its record.
void BM_RunSelectionUsbCheckedModel(benchmark::State& state) { RunSelectionOf(state, "Magnolia"); }
BENCHMARK(BM_RunSelectionUsbCheckedModel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn
