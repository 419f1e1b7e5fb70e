// A 1 MB firmware image sent by the packet updater, as "vornctl firmware ota"
// runs it, to the virtual printer served inside this process on a loopback
// TCP port, with the machine's clock.
//
// The updater must keep these waits: 4000 ms after the bytes that switch the
// printer into its update mode, 50 ms before the packet-size answer is read,
// and for each packet the 10 ms timer and 10 ms after its write before the
// acknowledgement is read. The acknowledgement read retries add nothing while
// the printer answers in time, which the virtual printer does. The counter
// "factor" is the run's wall time over those waits; "overrun_per_packet_ms"
// spreads what the run takes beyond them over the packets (the exchange and
// how late the thread wakes from each pause).
//
// Each run is checked: the image the printer put together must have the
// file's CRC-32, or the benchmark stops with an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/vornctl.h"
#include "config/ini_file_access.h"
#include "core/bytes.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "device/system_transports.h"
#include "firmware/firmware_crc.h"
#include "firmware/ota_updater.h"
#include "protocol/key_commands.h"
#include "served_printer.h"
#include "sim/firmware_receiver.h"
#include "support/temp_dir.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kModel = "Alder";
constexpr std::size_t kImageBytes = 1024 * 1024;

// The CRC-32 of the image the printer assembled, from the last firmware-image
// entry of its journal (kept there in hex); nothing when there is none.
std::optional<std::uint32_t> AssembledCrc(const vorn::sim::PrinterEngine& engine) {
  std::optional<std::uint32_t> crc;
  for (const vorn::sim::JournalEntry& entry : engine.journal().commands()) {
    if (entry.kind == vorn::sim::CommandKind::FirmwareImage) {
      crc = static_cast<std::uint32_t>(std::stoul(entry.value, nullptr, 16));
    }
  }
  return crc;
}

void BM_OtaImage1MB(benchmark::State& state) {
  vorn::test::TempDir dir;
  const std::string path = dir.dir() + "firmware.bin";
  vorn::Bytes image(kImageBytes);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 131 + i / 4096) & 0xFF);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  const std::uint32_t fileCrc = vorn::FirmwareCrc32(image);
  const std::uint32_t packets =
      static_cast<std::uint32_t>((kImageBytes + vorn::sim::kSimPacketSize - 1) / vorn::sim::kSimPacketSize);
  const double mandatedMs = vorn::kOtaModeBytesWaitMs + vorn::kKeyBytesWaitMs +
                            packets * static_cast<double>(vorn::kOtaTimerIntervalMs + vorn::kOtaAfterWriteMs);

  vorn::RealClock clock;
  vorn::IniFiles ini;
  vorn::ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini");
  vorn::SystemTransportFactory transports(registry, clock);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  vorn::cli::VornctlContext context{quiet, stderr, transports, registry, clock, dir.dir() + "files/"};

  double totalMs = 0;
  for (auto _ : state) {
    std::optional<std::uint32_t> crc;
    const SteadyClock::time_point began = SteadyClock::now();
    int status = 0;
    {
      ServedPrinter printer(kModel);
      if (!printer.serving()) {
        state.SkipWithError("the virtual printer did not start");
        break;
      }
      status = vorn::cli::RunVornctl({"--port", printer.port(), "firmware", "ota", path}, context);
      totalMs += std::chrono::duration<double, std::milli>(SteadyClock::now() - began).count();
      state.PauseTiming();
      printer.stop();
      crc = AssembledCrc(printer.engine());
    }
    if (status != vorn::cli::kExitOk || crc != fileCrc) {
      state.SkipWithError(status != vorn::cli::kExitOk ? "the update failed"
                                                       : "the printer's image differs from the file");
      break;
    }
    state.ResumeTiming();
  }
  std::fclose(quiet);
  const double runs = static_cast<double>(state.iterations());
  if (runs == 0) return;
  state.counters["packets"] = packets;
  state.counters["mandated_ms"] = mandatedMs;
  state.counters["factor"] = totalMs / runs / mandatedMs;
  state.counters["overrun_per_packet_ms"] = (totalMs / runs - mandatedMs) / packets;
}
BENCHMARK(BM_OtaImage1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
