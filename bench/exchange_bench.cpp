// One command-and-answer exchange through the TSPL back-end: against the
// in-process virtual printer (the cost of the library itself) and against the
// virtual printer program over loopback TCP (a real socket and process).
#include <benchmark/benchmark.h>

#include <csignal>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/selected_printer.h"
#include "device/com_registry.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "device/system_transports.h"
#include "models/product_data.h"
#include "printer_program.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"

namespace {

const vorn::Bytes kProtocolQuestion = {0x1B, 0x1B, 0x08};

// One exchange: the question, then a read of `capacity` bytes.
void exchange(benchmark::State& state, vorn::PrinterLib& printers, std::size_t capacity) {
  vorn::Bytes answer(capacity);
  for (auto _ : state) {
    std::size_t count = 0;
    if (printers.TsplWriteData(kProtocolQuestion) != vorn::kPrtOk ||
        printers.TsplReadData(answer, count) != vorn::kPrtOk || count != 1) {
      state.SkipWithError("the exchange failed");
      return;
    }
  }
}

void BM_ExchangeInProcess(benchmark::State& state) {
  vorn::sim::PrinterEngine engine(vorn::sim::DefaultProfile());
  vorn::test::SimTransportFactory transports(engine);
  vorn::SelectedPrinter selected;
  vorn::VirtualClock clock;
  vorn::PrinterLib printers(transports, selected, clock);
  if (printers.TsplCreatePrinter(vorn::kSdkDefaultModelName) != vorn::kPrtOk ||
      printers.TsplOpenPort("USB") != vorn::kPrtOk) {
    state.SkipWithError("cannot open the in-process virtual printer");
    return;
  }
  exchange(state, printers, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(BM_ExchangeInProcess)->Arg(1)->Arg(64);

void BM_ExchangeLoopbackTcp(benchmark::State& state) {
  PrinterProgram sim;
  if (sim.port().empty()) {
    state.SkipWithError("the virtual printer did not start");
    return;
  }
  vorn::IniFiles ini;
  vorn::ComPortRegistry registry(ini, "/nonexistent/ComPorts.ini");
  vorn::RealClock clock;
  vorn::SystemTransportFactory transports(registry, clock);
  vorn::SelectedPrinter selected;
  vorn::PrinterLib printers(transports, selected, clock);
  if (printers.TsplCreatePrinter(vorn::kSdkDefaultModelName) != vorn::kPrtOk ||
      printers.TsplOpenPort(sim.port()) != vorn::kPrtOk) {
    state.SkipWithError("cannot connect to the virtual printer");
    return;
  }
  exchange(state, printers, static_cast<std::size_t>(state.range(0)));
  printers.TsplClosePort();
}
// Arg 1: the caller knows the answer's length (the read ends with the byte);
// Arg 64: an open-ended read, which ends after the line has been quiet.
BENCHMARK(BM_ExchangeLoopbackTcp)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
