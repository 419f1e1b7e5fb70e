// The RFID settings window's operations against the virtual printer of the
// line-up's RFID model, served in this process on a loopback TCP port (as demo
// mode serves it) and reached through the TCP transport with the machine's
// clock. The operations hold no window part, so running them alone measures
// the printer exchanges and the waits of each button.
//
// Each time is set against the waits the operation must take: its fixed
// pauses (1000 ms before a read's answer, 3000 ms before a write's, 50 ms before
// a level's, 200 ms before each value read) and the port's read rule for each
// read it makes (kPortReadTiming: a read that finds nothing, as every drain of
// the line does, lasts the first-byte timeout; an answer without a closing 00
// byte, as tag data, ends after the quiet gap; one with it ends at once). The
// unit carries out a tag job at once (rfid-delay=0), so no printer time is
// counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/scripted_message_boxes.h"
#include "core/selected_printer.h"
#include "device/com_registry.h"
#include "device/printer_lib.h"
#include "device/system_transports.h"
#include "device/transport.h"
#include "models/product_data.h"
#include "params/rfid_operations.h"
#include "protocol/key_channel.h"
#include "served_printer.h"
#include "sim/faults.h"
#include "sim/printer_engine.h"

namespace {

const std::string kModel = "Rowan-R";
constexpr int kEmptyRead = vorn::kPortReadTiming.timeoutMs;
constexpr int kOpenEndedAnswer = vorn::kPortReadTiming.quietGapMs;

std::string KeyAsText(std::string_view key) { return std::string(key); }

// The RFID unit carries out a tag job at once, so no printer time is counted.
vorn::sim::SimFaults UnitAnsweringAtOnce() {
  vorn::sim::SimFaults faults;
  faults.rfidDelayMs = 0;
  return faults;
}

// The window's operations on the selected printer, as the window makes them.
struct RfidSession {
  explicit RfidSession(const std::string& port) : transports(registry, clock), printers(transports, selected, clock) {
    selected.PrtDefName = kModel;
    selected.PrtBasName = kModel;
    selected.CurPortString = port;
    selected.CurProtocolType = vorn::kProtocolTspl;
    created = printers.TsplCreatePrinter(vorn::kSdkDefaultModelName) == vorn::kPrtOk;
  }

  vorn::IniFiles ini;
  vorn::ComPortRegistry registry{ini, "/nonexistent/ComPorts.ini"};
  vorn::RealClock clock;
  vorn::SystemTransportFactory transports;
  vorn::SelectedPrinter selected;
  vorn::PrinterLib printers;
  bool created = false;
  vorn::ScriptedMessageBoxes boxes;
  vorn::MessageHelpers messages{boxes, KeyAsText, [] { return false; }};
  vorn::RunModes modes;
  vorn::KeyChannel channel{printers, selected, clock, messages, modes, KeyAsText};
  std::vector<vorn::RfidMessage> reported;
  vorn::RfidOperations operations{channel, kModel, [this](const vorn::RfidMessage& m) { reported.push_back(m); }};
};

// Runs `operation` once per iteration and reports its wall time against the
// mandated waits; fails when it did not end with `expected`.
void Measure(benchmark::State& state, int mandatedMs, const char* expected,
             const std::function<void(vorn::RfidOperations&)>& operation) {
  ServedPrinter printer(kModel, UnitAnsweringAtOnce());
  if (!printer.serving()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  RfidSession session(printer.port());
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::duration spent{};
  for (auto _ : state) {
    session.reported.clear();
    const auto start = SteadyClock::now();
    operation(session.operations);
    spent += SteadyClock::now() - start;
    if (expected != nullptr && (session.reported.empty() || session.reported.back().key != std::string(expected))) {
      state.SkipWithError("the operation did not end as expected");
      return;
    }
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
  state.counters["mandated_ms"] = mandatedMs;
  state.counters["wall_ms"] = wallMs;
  state.counters["ratio"] = wallMs / mandatedMs;
}

void BM_RfidRead(benchmark::State& state) {
  // Drain, the wait, the data (open-ended), drain.
  Measure(state, kEmptyRead + vorn::kRfidReadWaitMs + kOpenEndedAnswer + kEmptyRead, vorn::kRfidReadDone,
          [](vorn::RfidOperations& rfid) { static_cast<void>(rfid.readTag("12")); });
}
BENCHMARK(BM_RfidRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RfidWriteOnly(benchmark::State& state) {
  // Drain, the wait, "ok" 00 "ok" 00 (ends at its 00), drain.
  Measure(state, kEmptyRead + vorn::kRfidWriteWaitMs + kEmptyRead, vorn::kRfidWriteOk,
          [](vorn::RfidOperations& rfid) { rfid.writeTag("ABCD0123"); });
}
BENCHMARK(BM_RfidWriteOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RfidWriteAndVerify(benchmark::State& state) {
  // Drain, the wait, the data read back (open-ended), drain.
  Measure(state, kEmptyRead + vorn::kRfidWriteWaitMs + kOpenEndedAnswer + kEmptyRead, vorn::kRfidWriteOk,
          [](vorn::RfidOperations& rfid) { static_cast<void>(rfid.writeAndVerifyTag("12", "ABCD0123")); });
}
BENCHMARK(BM_RfidWriteAndVerify)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RfidReadParameters(benchmark::State& state) {
  // Drain, then three values, each after its wait and ending at its 00.
  Measure(state, kEmptyRead + 3 * vorn::kRfidValueWaitMs, nullptr,
          [](vorn::RfidOperations& rfid) { static_cast<void>(rfid.readParameters()); });
}
BENCHMARK(BM_RfidReadParameters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RfidWritePower(benchmark::State& state) {
  // Drain, the wait, "ok" 00.
  Measure(state, kEmptyRead + vorn::kRfidLevelAnswerWaitMs, vorn::kRfidWriteOk,
          [](vorn::RfidOperations& rfid) { rfid.writeLevel(vorn::kRfidPowerLevel, "30"); });
}
BENCHMARK(BM_RfidWritePower)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RfidCalibrate(benchmark::State& state) {
  // Drain; the action is not answered.
  Measure(state, kEmptyRead, vorn::kRfidSentWait, [](vorn::RfidOperations& rfid) { rfid.calibrate(); });
}
BENCHMARK(BM_RfidCalibrate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
