// Framed file transfers against the virtual printer served inside this process
// on a loopback TCP port (as demo mode serves it), reached through the TCP
// transport with the machine's clock, through the same steps the font dialogs
// take: the program started as far as the main window's first showing, the
// printer selected, the download announced (FontStore::announceFont for the
// font manager, AnnounceFontLibrary for the font-library dialog) and the
// sender run with an observer that keeps what a window would show.
//
// Default pacing sets the time against the pauses the senders must keep:
//  - timer sender: 1000 ms after frame 0 and 30 ms after each later frame;
//    the font-library dialog restarts its 10 ms window timer after every
//    frame: the timer cases run with that timer (argument 10, as the dialog
//    drives the sender) and without it (argument 0, the sender alone), and
//    report the timer's share apart;
//  - worker sender: 200 ms after every frame, then 1000 ms before the list
//    and capacity questions, each followed by the wait for its answer.
// The acknowledgement read retries add nothing while the printer answers in
// time, which the virtual printer does. What a run takes beyond the pauses,
// spread over the frames, is the overrun per frame: the frame's exchange and
// how late the thread wakes from each pause.
//
// Fast mode reports the throughput, and the factor over the default pacing's
// throughput at its mandated pauses (with the same dialog timer, where one
// runs); a measured default run is slower still, so the factor over it is at
// least this.
//
// The memory case resets the process's peak resident size, then runs a
// fast-mode worker transfer of a 3 MB font and reports how far the peak rose
// above the resident size at rest (program started, printer selected). Its
// printer is the virtual printer program in a process of its own, so the
// figure holds only what the program's side of the transfer keeps, not the
// printer's copy of the stored file.
//
// A default-pacing run takes minutes (the worker sender's about ten and a
// half), so those cases are registered only when VORN_BENCH_PACED=1 is set:
//   VORN_BENCH_PACED=1 build/bench/transfer_bench --benchmark_filter=Paced/worker
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/font_library.h"
#include "app/font_store.h"
#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "app/startup.h"
#include "core/clock.h"
#include "core/scripted_message_boxes.h"
#include "printer_program.h"
#include "protocol/key_commands.h"
#include "served_printer.h"
#include "sim/printer_engine.h"
#include "support/temp_dir.h"
#include "transfer/frame.h"
#include "transfer/timer_sender.h"
#include "transfer/worker_sender.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::string_view kModel = "Hawthorn";
// The largest font library the printer takes: 3060 frames.
constexpr std::size_t kFontLibraryBytes = vorn::kFontLibraryLimit;
// A 3 MB font: 3073 worker frames.
constexpr std::size_t kFontBytes = 3 * 1024 * 1024;
// The font-library dialog's window timer between two frames.
constexpr int kDialogTimerMs = 10;
// Pauses of the default pacing and the worker sender's end, in milliseconds.
constexpr int kTimerFirstPauseMs = 1000;
constexpr int kTimerLaterPauseMs = 30;
constexpr int kWorkerPauseMs = 200;
constexpr int kWorkerStoreWaitMs = 1000;
// The worker sender asks for the font list and the two capacity figures.
constexpr int kWorkerQuestions = 3;

double Milliseconds(SteadyClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The program as the font dialogs find it: started with its shipped data as
// far as the main window's first showing, the served printer selected, a
// command channel made, and the file to send written to disk.
class Desk {
 public:
  Desk(const std::string& port, std::size_t fileBytes) {
    std::filesystem::create_directories(dir_ / "exe" / "files");
    std::filesystem::create_directories(dir_ / "root");
    std::filesystem::create_directories(dir_ / "local");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir_ / "exe" / "files",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    app_ = std::make_unique<vorn::App>(
        vorn::AppPaths{
            .exeDir = dir_.dir() + "exe/", .systemRoot = dir_.dir() + "root/", .localAppData = dir_.dir() + "local/"},
        boxes_, clock_);
    app_->systemLanguageId = [] { return 1033; };
    const std::vector<std::string> commandLine = {dir_.dir() + "exe/vorn-utility", "-EN"};
    vorn::RunStartup(*app_, commandLine);
    vorn::OnMainWindowCreated(*app_, commandLine);
    vorn::OnMainWindowFirstShown(*app_);
    vorn::PrinterSelection selection(*app_, {});
    selection.RunSelection({std::string(kModel), "NET", port, "0"});
    channel_ = vorn::MakeKeyChannel(*app_);
    std::ofstream(filePath(), std::ios::binary) << pattern(fileBytes);
  }

  [[nodiscard]] vorn::App& app() { return *app_; }
  [[nodiscard]] vorn::KeyChannel& channel() { return *channel_; }
  [[nodiscard]] vorn::Clock& clock() { return clock_; }
  [[nodiscard]] std::string filePath() const { return dir_.dir() + "transfer.bin"; }

 private:
  // Bytes that differ frame to frame, so no frame repeats another.
  static std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 1024) & 0xFF);
    return bytes;
  }

  vorn::test::TempDir dir_;
  vorn::ScriptedMessageBoxes boxes_;
  vorn::RealClock clock_;
  std::unique_ptr<vorn::App> app_;
  std::unique_ptr<vorn::KeyChannel> channel_;
};

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM); 0 when missing.
long StatusKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

// Sets the peak resident size back to the current one; false when the
// kernel does not allow it.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Keeps what a window would show: the last progress, and how the transfer
// ended. With `sampleMemory`, it also notes the largest resident size seen at
// each progress report.
class RecordingObserver : public vorn::TransferObserver {
 public:
  explicit RecordingObserver(bool sampleMemory = false) : sampleMemory_(sampleMemory) {}

  void onProgress(const vorn::TransferProgress& progress) override {
    last_ = progress;
    if (sampleMemory_) largestResidentKb_ = std::max(largestResidentKb_, StatusKilobytes("VmRSS"));
  }
  void onFailure(const vorn::TransferFailure& failure) override { failure_ = failure; }
  void onSuccess(const vorn::TransferSuccess&) override { succeeded_ = true; }

  [[nodiscard]] bool succeeded() const { return succeeded_ && !failure_; }
  [[nodiscard]] const vorn::TransferProgress& last() const { return last_; }
  [[nodiscard]] long largestResidentKb() const { return largestResidentKb_; }

 private:
  bool sampleMemory_;
  vorn::TransferProgress last_;
  std::optional<vorn::TransferFailure> failure_;
  bool succeeded_ = false;
  long largestResidentKb_ = 0;
};

// The font-library dialog's download: announced, then one tick per timer
// event, `timerMs` between them. The wall time of the frames, or nothing when
// a step failed.
std::optional<SteadyClock::duration> SendFontLibrary(Desk& desk, bool fast, int timerMs) {
  std::optional<vorn::Bytes> file = vorn::AnnounceFontLibrary(desk.app(), desk.channel(), desk.filePath(), "GBK");
  if (!file) return std::nullopt;
  RecordingObserver observer;
  vorn::TimerSender sender(desk.app().printerLib, desk.clock(), observer);
  const auto start = SteadyClock::now();
  sender.start(std::move(*file), fast);
  desk.clock().sleepMs(timerMs);
  while (sender.tick() == vorn::TimerSender::Tick::kContinue) desk.clock().sleepMs(timerMs);
  const auto spent = SteadyClock::now() - start;
  if (!observer.succeeded()) return std::nullopt;
  return spent;
}

// The font manager's download to flash: announced, then the worker sender's
// frames and its list and capacity questions.
std::optional<SteadyClock::duration> SendFont(Desk& desk, bool fast, RecordingObserver& observer) {
  vorn::FontStore store(desk.app(), desk.channel());
  if (!store.overview()) return std::nullopt;
  std::optional<vorn::Bytes> file = store.announceFont(desk.filePath(), "bench.ttf", vorn::kStorageFlash);
  if (!file) return std::nullopt;
  vorn::WorkerSender sender(desk.channel(), observer);
  const auto start = SteadyClock::now();
  sender.start(vorn::WorkerJob{
      .file = std::move(*file), .storedClass = vorn::StoredClass::kFonts, .ramStorage = false, .fast = fast});
  sender.wait();
  const auto spent = SteadyClock::now() - start;
  if (!observer.succeeded()) return std::nullopt;
  return spent;
}

double TimerMandatedMs(std::uint32_t frames) {
  return kTimerFirstPauseMs + static_cast<double>(frames - 1) * kTimerLaterPauseMs;
}

double WorkerMandatedMs(std::uint32_t frames) {
  return static_cast<double>(frames) * kWorkerPauseMs + kWorkerStoreWaitMs + kWorkerQuestions * vorn::kKeyAnswerWaitMs;
}

// Arguments: the dialog timer between frames (0: the sender alone).
void BM_TimerSenderPaced(benchmark::State& state) {
  const int timerMs = static_cast<int>(state.range(0));
  const std::uint32_t frames = vorn::FrameCount(vorn::FrameStyle::kTimer, kFontLibraryBytes);
  ServedPrinter printer{std::string(kModel)};
  if (!printer.serving()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  Desk desk(printer.port(), kFontLibraryBytes);
  double wallMs = 0;
  for (auto _ : state) {
    const auto spent = SendFontLibrary(desk, false, timerMs);
    if (!spent) {
      state.SkipWithError("the font library did not reach the printer");
      return;
    }
    wallMs = Milliseconds(*spent);
  }
  const double mandatedMs = TimerMandatedMs(frames);
  const double timerTotalMs = static_cast<double>(frames) * timerMs;
  state.counters["frames"] = frames;
  state.counters["wall_ms"] = wallMs;
  state.counters["mandated_ms"] = mandatedMs;
  state.counters["ratio"] = wallMs / mandatedMs;
  state.counters["dialog_timer_ms"] = timerTotalMs;
  state.counters["ratio_with_timer"] = wallMs / (mandatedMs + timerTotalMs);
  state.counters["overrun_per_frame_ms"] = (wallMs - mandatedMs - timerTotalMs) / frames;
}

void BM_WorkerSenderPaced(benchmark::State& state) {
  const std::uint32_t frames = vorn::FrameCount(vorn::FrameStyle::kWorker, kFontBytes);
  ServedPrinter printer{std::string(kModel)};
  if (!printer.serving()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  Desk desk(printer.port(), kFontBytes);
  double wallMs = 0;
  for (auto _ : state) {
    RecordingObserver observer;
    const auto spent = SendFont(desk, false, observer);
    if (!spent) {
      state.SkipWithError("the font did not reach the printer");
      return;
    }
    wallMs = Milliseconds(*spent);
  }
  const double mandatedMs = WorkerMandatedMs(frames);
  state.counters["frames"] = frames;
  state.counters["wall_ms"] = wallMs;
  state.counters["mandated_ms"] = mandatedMs;
  state.counters["ratio"] = wallMs / mandatedMs;
  state.counters["overrun_per_frame_ms"] = (wallMs - mandatedMs) / frames;
}

// Throughput counters of a fast transfer of `bytes` in `wallMs`, against the
// default pacing's mandated time `defaultMs`.
void ReportThroughput(benchmark::State& state, std::size_t bytes, double wallMs, double defaultMs) {
  const double kilobytes = static_cast<double>(bytes) / 1024.0;
  const double rate = kilobytes / (wallMs / 1000.0);
  const double defaultRate = kilobytes / (defaultMs / 1000.0);
  state.counters["wall_ms"] = wallMs;
  state.counters["KB_per_s"] = rate;
  state.counters["default_KB_per_s"] = defaultRate;
  state.counters["factor"] = rate / defaultRate;
}

// The font-library dialog runs fast mode without its timer's 10 ms between
// frames; the factor is over its default pacing, which keeps them.
void BM_TimerSenderFast(benchmark::State& state) {
  const std::uint32_t frames = vorn::FrameCount(vorn::FrameStyle::kTimer, kFontLibraryBytes);
  ServedPrinter printer{std::string(kModel)};
  if (!printer.serving()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  Desk desk(printer.port(), kFontLibraryBytes);
  double wallMs = 0;
  for (auto _ : state) {
    const auto spent = SendFontLibrary(desk, true, 0);
    if (!spent) {
      state.SkipWithError("the font library did not reach the printer");
      return;
    }
    wallMs = Milliseconds(*spent);
  }
  ReportThroughput(state, kFontLibraryBytes, wallMs,
                   TimerMandatedMs(frames) + static_cast<double>(frames) * kDialogTimerMs);
}
BENCHMARK(BM_TimerSenderFast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WorkerSenderFast(benchmark::State& state) {
  const std::uint32_t frames = vorn::FrameCount(vorn::FrameStyle::kWorker, kFontBytes);
  ServedPrinter printer{std::string(kModel)};
  if (!printer.serving()) {
    state.SkipWithError("cannot serve the virtual printer on a loopback port");
    return;
  }
  Desk desk(printer.port(), kFontBytes);
  double wallMs = 0;
  for (auto _ : state) {
    RecordingObserver observer;
    const auto spent = SendFont(desk, true, observer);
    if (!spent) {
      state.SkipWithError("the font did not reach the printer");
      return;
    }
    wallMs = Milliseconds(*spent);
  }
  ReportThroughput(state, kFontBytes, wallMs, WorkerMandatedMs(frames));
}
BENCHMARK(BM_WorkerSenderFast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The resident memory a 3 MB font transfer adds to the program at rest.
void BM_WorkerSenderFastMemory(benchmark::State& state) {
  PrinterProgram printer{std::string(kModel)};
  if (printer.port().empty()) {
    state.SkipWithError("the virtual printer program did not start");
    return;
  }
  Desk desk(printer.port(), kFontBytes);
  long restKb = 0;
  long peakKb = 0;
  long sampledKb = 0;
  for (auto _ : state) {
    if (!ResetPeakResident()) {
      state.SkipWithError("the peak resident size cannot be reset");
      return;
    }
    restKb = StatusKilobytes("VmRSS");
    RecordingObserver observer(true);
    if (!SendFont(desk, true, observer)) {
      state.SkipWithError("the font did not reach the printer");
      return;
    }
    peakKb = StatusKilobytes("VmHWM");
    sampledKb = observer.largestResidentKb();
  }
  state.counters["rest_MB"] = static_cast<double>(restKb) / 1024.0;
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["growth_MB"] = static_cast<double>(peakKb - restKb) / 1024.0;
  state.counters["sampled_growth_MB"] = static_cast<double>(sampledKb - restKb) / 1024.0;
}
BENCHMARK(BM_WorkerSenderFastMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The default-pacing cases run for minutes; they are there on request only.
const bool kPacedRegistered = [] {
  const char* paced = std::getenv("VORN_BENCH_PACED");
  if (paced == nullptr || std::string_view(paced) != "1") return false;
  benchmark::RegisterBenchmark("Paced/timer", BM_TimerSenderPaced)
      ->Arg(0)
      ->Arg(kDialogTimerMs)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  benchmark::RegisterBenchmark("Paced/worker", BM_WorkerSenderPaced)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  return true;
}();

}  // namespace
