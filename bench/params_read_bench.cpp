// Opening the Oak parameter dialog against the virtual printer of the line-up's
// Oak model (Hawthorn). What the dialog does with the printer when it opens is
// the settings engine's read: the questions the dialog asks on the connection
// the main window left open, then its read on the port it opens and closes.
// The engine holds no window part, so running it alone measures exactly the
// printer exchanges of the opening (the dialog's own 10 ms read timer and its
// painting are not printer waits and are left out).
//
// The time is set against the waits the protocol fixes for those exchanges:
// each "getval" is followed by 100 ms before its answer is read, and an answer
// that ends with its 00 byte needs no further wait. The read has no other fixed
// wait. The number of "getval" questions is counted in the virtual printer's
// journal on a run under a virtual clock, so the figure follows the printer
// and the model rather than being written down here.
//
// Two ways to the printer, both with the machine's clock:
//  - loopback TCP: the printer engine served inside this process on a loopback
//    port (as demo mode serves it), reached through the TCP transport, so every
//    read follows the port's read-completion rule as on a network printer;
//  - in-process transport: the tests' transport wired straight to the engine,
//    whose reads return at once; it shows the cost of the engine and the
//    library alone, without any port timing.
#include <benchmark/benchmark.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "core/clock.h"
#include "core/file_descriptor.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/scripted_message_boxes.h"
#include "core/selected_printer.h"
#include "device/com_registry.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "device/system_transports.h"
#include "models/commands_plugin.h"
#include "models/product_data.h"
#include "models/text_lookup.h"
#include "models/type_list.h"
#include "params/settings_engine.h"
#include "protocol/key_channel.h"
#include "protocol/key_commands.h"
#include "sim/journal.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/serve_loop.h"
#include "sim/tcp_front_end.h"
#include "support/sim_transport.h"

namespace {

constexpr std::string_view kOakDialog = "T_frmParaSet_Oak";
const std::string kModel(vorn::kModelHawthorn);

std::string KeyAsText(std::string_view key) { return std::string(key); }

// The selected printer, its library and key channel, and the Oak family's
// context, over a transport factory and a clock; texts are their keys.
class OakOpening {
 public:
  OakOpening(vorn::TransportFactory& transports, vorn::Clock& clock, const std::string& port)
      : clock_(clock), printers_(transports, selected_, clock) {
    files_.addHook(std::make_unique<vorn::TypeListHook>());
    selected_.PrtDefName = kModel;
    selected_.PrtBasName = kModel;
    selected_.CurPortString = port;
    selected_.CurProtocolType = vorn::kProtocolTspl;
    created_ = printers_.TsplCreatePrinter(vorn::kSdkDefaultModelName) == vorn::kPrtOk;
  }

  // What the main window does before it opens the dialog: the port is left open.
  [[nodiscard]] bool openPort() { return created_ && channel_.KeyOpen(); }
  // The dialog's opening: a fresh family, as each showing of the dialog has,
  // and the engine's read. False when the read could not open the port.
  [[nodiscard]] bool openDialog() {
    vorn::SettingsEngine engine(vorn::MakeSettingsFamily(kOakDialog, context_), channel_);
    return engine.read().opened;
  }

 private:
  vorn::Clock& clock_;
  vorn::SelectedPrinter selected_;
  vorn::PrinterLib printers_;
  bool created_ = false;
  vorn::ScriptedMessageBoxes boxes_;
  vorn::MessageHelpers messages_{boxes_, KeyAsText, [] { return false; }};
  vorn::RunModes modes_;
  vorn::KeyChannel channel_{printers_, selected_, clock_, messages_, modes_, KeyAsText};
  vorn::IniFiles ini_;
  vorn::FilesIni files_{ini_, std::string(VORN_SOURCE_DIR) + "/data/files/"};
  vorn::CommandsPlugin plugin_{"/nonexistent/"};
  vorn::TextLookup typeList_ = [this](std::string_view key) { return vorn::ReadTypeListKey(files_, key); };
  vorn::FamilyContext context_{kModel, kModel, typeList_, KeyAsText, plugin_, vorn::FeatureFlags{}, false};
};

// The waits the protocol fixes for one opening, in milliseconds, and the
// number of "getval" questions they come from; zero questions when the
// opening failed.
struct MandatedWaits {
  int getvals = 0;
  int milliseconds = 0;
};

MandatedWaits MandatedWaitsOfOneOpening(const vorn::sim::ModelProfile& profile) {
  vorn::sim::PrinterEngine engine(profile);
  vorn::test::SimTransportFactory transports(engine);
  vorn::VirtualClock clock;
  OakOpening opening(transports, clock, "USB");
  if (!opening.openPort() || !opening.openDialog()) return {};
  MandatedWaits waits;
  for (const auto& command : engine.journal().commands()) {
    if (command.kind == vorn::sim::CommandKind::GetVal) ++waits.getvals;
  }
  waits.milliseconds = waits.getvals * vorn::kKeyAnswerWaitMs;
  return waits;
}

// Opens the dialog once per iteration (the main window's open of the port,
// before it, is not timed) and reports the wall time of one opening, the
// mandated waits and the ratio of the two.
void MeasureOpenings(benchmark::State& state, OakOpening& opening) {
  const MandatedWaits mandated = MandatedWaitsOfOneOpening(*vorn::sim::FindProfile(kModel));
  if (mandated.getvals == 0) {
    state.SkipWithError("the opening asked the printer nothing");
    return;
  }
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::duration spent = SteadyClock::duration::zero();
  for (auto _ : state) {
    state.PauseTiming();
    const bool portOpen = opening.openPort();
    state.ResumeTiming();
    const auto start = SteadyClock::now();
    const bool read = portOpen && opening.openDialog();
    spent += SteadyClock::now() - start;
    if (!read) {
      state.SkipWithError("the port did not open");
      return;
    }
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
  state.counters["getval"] = mandated.getvals;
  state.counters["mandated_ms"] = mandated.milliseconds;
  state.counters["wall_ms"] = wallMs;
  state.counters["ratio"] = wallMs / mandated.milliseconds;
}

void BM_OakOpeningLoopbackTcp(benchmark::State& state) {
  const vorn::sim::ModelProfile* profile = vorn::sim::FindProfile(kModel);
  std::string error;
  const auto frontEnd = profile != nullptr ? vorn::sim::TcpFrontEnd::listen("127.0.0.1", 0, error) : nullptr;
  vorn::FileDescriptor stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!frontEnd || !stop.valid()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  vorn::sim::PrinterEngine engine(*profile);
  vorn::sim::ServeSettings settings;
  settings.stopFd = stop.get();
  settings.announce = [](const std::string&) {};
  settings.report = [](const std::string&) {};
  std::thread server([&] { static_cast<void>(vorn::sim::Serve(*frontEnd, engine, settings)); });
  {
    vorn::IniFiles ini;
    vorn::ComPortRegistry registry(ini, "/nonexistent/ComPorts.ini");
    vorn::RealClock clock;
    vorn::SystemTransportFactory transports(registry, clock);
    OakOpening opening(transports, clock, "NET,127.0.0.1:" + std::to_string(frontEnd->port()));
    MeasureOpenings(state, opening);
  }
  // The descriptor stays readable, so the server ends whenever it looks; an
  // eventfd that takes no count leaves a server that would never end.
  const std::uint64_t one = 1;
  if (::write(stop.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) std::abort();
  server.join();
}
BENCHMARK(BM_OakOpeningLoopbackTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OakOpeningInProcessTransport(benchmark::State& state) {
  vorn::sim::PrinterEngine engine(*vorn::sim::FindProfile(kModel));
  vorn::test::SimTransportFactory transports(engine);
  vorn::RealClock clock;
  OakOpening opening(transports, clock, "USB");
  MeasureOpenings(state, opening);
}
BENCHMARK(BM_OakOpeningInProcessTransport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
