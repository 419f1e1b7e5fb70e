// The texts a language change reloads: the numbered common texts, the main
// window's set and TConstLangV's set (about 860 keys of the shipped catalogue),
// read through the catalogue cache as the program does, against a reader that
// opens and parses the catalogue again for every key.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "lang/common_text_keys.h"
#include "lang/common_texts.h"
#include "lang/const_lang_v.h"
#include "lang/language_hook.h"

namespace vorn {
namespace {

// The file name copied into the program folder and the name the loaders are given to find it
// there.
constexpr const char* kCatalogue = "UtilityForLabelLanguage.ini";

// A program folder holding the shipped catalogue in files/.
class ProgramFolder {
 public:
  // mkdtemp gives each folder a unique name, and the shipped catalogue is copied from the source
  // tree's data/files into files/, so the benchmark never reads or writes the source copy.
  ProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(folder_ / "files");
    std::filesystem::copy_file(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files" / kCatalogue,
                               folder_ / "files" / kCatalogue);
  }
  ~ProgramFolder() { std::filesystem::remove_all(folder_); }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // exeDir ends with a slash, so filesDir can append "files/" directly.
  std::string exeDir() const { return folder_.string() + "/"; }
  std::string filesDir() const { return exeDir() + "files/"; }

 private:
  std::filesystem::path folder_;
};

std::size_t KeysPerChange() {
  return NumberedTextKeys().size() + MainWindowTextKeys().size() + ConstLangTextKeys().size();
}

void Report(benchmark::State& state) {
  state.counters["keys"] = static_cast<double>(KeysPerChange());
  // The rate flag divides the key count times iterations by the time, and the invert flag turns
  // that into time per key: 860 keys at 43 ms per change gives 50 µs per key.
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(KeysPerChange()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LanguageChangeCached(benchmark::State& state) {
  const ProgramFolder program;
  IniFiles ini;
  FilesIni files(ini, program.filesDir());
  const std::string toolType = "Label";
  const std::string oemCo;
  files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, nullptr));
  TConstLangV constLang(ini, program.exeDir(), toolType, {"vorn-utility", "-CN"}, 2052);
  CommonTexts texts;
  const LanguageState chinese{"2052", ""};
  // One load before the loop checks the catalogue is readable; an empty error title skips the
  // benchmark instead of timing empty reads.
  texts.LoadMainWindowTexts(files, kCatalogue, chinese);
  if (texts.text("_MSG_Title_Error").empty()) {
    state.SkipWithError("catalogue not readable");
    return;
  }
  // Each iteration reloads all three sets through the same IniFiles, so later iterations are
  // served from its cache.
  for (auto _ : state) {
    texts.LoadCommonTexts(files, nullptr, kCatalogue, chinese);
    texts.LoadMainWindowTexts(files, kCatalogue, chinese);
    constLang.ReloadConstTexts();
    benchmark::DoNotOptimize(texts.text("_Read"));
  }
  Report(state);
}
BENCHMARK(BM_LanguageChangeCached)->Unit(benchmark::kMillisecond);

void BM_LanguageChangeFilePerKey(benchmark::State& state) {
  const ProgramFolder program;
  const std::string path = program.filesDir() + kCatalogue;
  for (auto _ : state) {
    for (const auto* keys : {&NumberedTextKeys(), &MainWindowTextKeys(), &ConstLangTextKeys()}) {
      for (const std::string& key : *keys) {
        // A new IniFiles for each key means no cache carries over, so every read opens and parses
        // the catalogue again.
        IniFiles fresh;
        benchmark::DoNotOptimize(fresh.ReadIniValue(path, "2052", key));
      }
    }
  }
  // Both benchmarks report the same counters so the two can be compared key by key.
  Report(state);
}
BENCHMARK(BM_LanguageChangeFilePerKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn
