// Reading the language catalogue key by key, as the windows do when they put
// their captions up: through IniFiles (the file parsed once, each read a stat()
// and a lookup) against decoding and parsing the file again for every key,
// which is what a reader without a cache costs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "config/ini_document.h"
#include "config/ini_file_access.h"
#include "config/ini_text.h"
#include "core/code_page.h"

namespace vorn {
namespace {

constexpr int kKeysPerSection = 450;
constexpr int kKeysRead = 1000;

struct Language {
  const char* section;
  const char* caption;
};

constexpr Language kLanguages[] = {
    {"1033", "Set the print density"},
    {"2052", "设置打印浓度"},
    {"1028", "設定列印濃度"},
};

constexpr const char* kForms[] = {"FormMain", "FormParaSet", "FormDownload", "FormFirmware", "FormStatus"};

std::string KeyName(int index) {
  std::string name = kForms[index % std::size(kForms)];
  name.append("_btn").append(std::to_string(index));
  return name;
}

// A catalogue-shaped file (one section per language, the same keys in each),
// stored as UTF-16LE with byte-order mark in a folder of its own.
class Catalogue {
 public:
  Catalogue() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = (folder_ / "VornLang.ini").string();

    std::string text = "; language catalogue\r\n";
    for (const Language& language : kLanguages) {
      text.append("[").append(language.section).append("]\r\n");
      for (int i = 0; i < kKeysPerSection; ++i) {
        text.append(KeyName(i))
            .append("=")
            .append(language.caption)
            .append(" ")
            .append(std::to_string(i))
            .append("\r\n");
      }
    }
    const auto stored = EncodeIniText(text, IniTextFormat{IniEncoding::kUtf16Le, kCodePageGbk});
    bytes_ = stored.value();
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));

    for (int i = 0; i < kKeysRead; ++i) {
      lookups_.emplace_back(kLanguages[i % std::size(kLanguages)].section, KeyName((i * 7) % kKeysPerSection));
    }
  }
  ~Catalogue() { std::filesystem::remove_all(folder_); }
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  const std::string& path() const { return path_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::vector<std::pair<std::string, std::string>>& lookups() const { return lookups_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::pair<std::string, std::string>> lookups_;
};

const Catalogue& TheCatalogue() {
  static const Catalogue catalogue;
  return catalogue;
}

void Report(benchmark::State& state) {
  state.counters["per_key"] =
      benchmark::Counter(kKeysRead, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["file_kib"] = static_cast<double>(TheCatalogue().bytes().size()) / 1024.0;
}

void BM_CachedRead(benchmark::State& state) {
  const Catalogue& catalogue = TheCatalogue();
  IniFiles files(kCodePageGbk);
  if (files.ReadIniValue(catalogue.path(), "2052", KeyName(0)).empty()) {
    state.SkipWithError("catalogue not readable");
    return;
  }
  for (auto _ : state) {
    for (const auto& [section, key] : catalogue.lookups()) {
      benchmark::DoNotOptimize(files.ReadIniValue(catalogue.path(), section, key));
    }
  }
  Report(state);
}
BENCHMARK(BM_CachedRead)->Unit(benchmark::kMicrosecond);

void BM_ReparsePerKey(benchmark::State& state) {
  const Catalogue& catalogue = TheCatalogue();
  for (auto _ : state) {
    for (const auto& [section, key] : catalogue.lookups()) {
      auto decoded = DecodeIniText(catalogue.bytes(), kCodePageGbk);
      const IniDocument document(std::move(decoded.value().text));
      benchmark::DoNotOptimize(std::string(document.value(section, key)));
    }
  }
  Report(state);
}
BENCHMARK(BM_ReparsePerKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn
