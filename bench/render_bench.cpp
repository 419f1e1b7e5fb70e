// Rendering a label for a preview or the virtual printer: a 100 × 150 mm
// label at 300 dpi (1200 × 1800 dots) with ten text fields, as a TSPL and as a
// ZPL job, the ZPL label again with four linear codes, a QR code and a
// DataMatrix, and the same label written as a PNG file's bytes. A preview must
// follow typing, so one render is to take well under 20 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "render/font_files.h"
#include "render/label_png.h"
#include "render/tspl_renderer.h"
#include "render/zpl_renderer.h"

namespace {

using namespace vorn::render;

constexpr int kFields = 10;

std::string TsplLabel() {
  std::string job = "SIZE 100 mm,150 mm\r\nGAP 3 mm,0 mm\r\nCLS\r\n";
  for (int i = 0; i < kFields; ++i) {
    const std::string y = std::to_string(40 + i * 170);
    // Alternating the bitmap font doubled and the vector font, one field with Chinese text.
    job += i % 2 == 0 ? "TEXT 40," + y + ",\"4\",0,2,2,\"Field " + std::to_string(i) + " ABC 0123\"\r\n"
                      : "TEXT 40," + y + ",\"9\",0,60,60,\"Vorn label " + std::to_string(i) +
                            (i == 1 ? " \xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE7\xAD\xBE" : " 4567") + "\"\r\n";
  }
  return job + "BOX 20,20,1180,1780,4\r\nPRINT 1\r\n";
}

std::string ZplLabel() {
  std::string job = "^XA^PW1200^LL1800^CI28\r\n";
  for (int i = 0; i < kFields; ++i) {
    job += "^FO40," + std::to_string(40 + i * 170) + "^A0N,60,60^FDVorn label field " + std::to_string(i) + "^FS\r\n";
  }
  return job + "^FO20,20^GB1160,1760,4^FS^XZ\r\n";
}

// The ZPL label with a shipping label's codes beside its text fields.
std::string ZplBarcodeLabel() {
  std::string job = ZplLabel();
  job.resize(job.rfind("^XZ"));
  return job +
         "^BY3^FO700,40^BCN,150,Y,N^FD>;123456789012^FS\r\n"
         "^BY3^FO700,260^B3N,N,150,Y^FDVORN-39^FS\r\n"
         "^BY3^FO700,480^BEN,150^FD590123412345^FS\r\n"
         "^BY3^FO700,700^B2N,150^FD12345678901234^FS\r\n"
         "^FO700,940^BQN,2,8^FDQA,https://vorn.example/track/123456789012^FS\r\n"
         "^FO700,1400^BXN,10,200^FDVORN-0042-PARCEL-300DPI^FS\r\n^XZ\r\n";
}

RenderSettings Settings(TextRasteriser& text) {
  RenderSettings settings;
  settings.dpi = 300;
  settings.text = &text;
  return settings;
}

void BM_RenderTsplLabel(benchmark::State& state) {
  TextRasteriser text(InstalledFontFiles());
  if (!text.problem().empty()) state.SkipWithError(text.problem().c_str());
  const std::string job = TsplLabel();
  for (auto _ : state) {
    RenderResult result = RenderTspl(job, Settings(text));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RenderTsplLabel)->Unit(benchmark::kMillisecond);

void BM_RenderZplLabel(benchmark::State& state) {
  TextRasteriser text(InstalledFontFiles());
  if (!text.problem().empty()) state.SkipWithError(text.problem().c_str());
  const std::string job = ZplLabel();
  for (auto _ : state) {
    RenderResult result = RenderZpl(job, Settings(text));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RenderZplLabel)->Unit(benchmark::kMillisecond);

void BM_RenderZplBarcodeLabel(benchmark::State& state) {
  TextRasteriser text(InstalledFontFiles());
  if (!text.problem().empty()) state.SkipWithError(text.problem().c_str());
  const std::string job = ZplBarcodeLabel();
  for (auto _ : state) {
    RenderResult result = RenderZpl(job, Settings(text));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RenderZplBarcodeLabel)->Unit(benchmark::kMillisecond);

void BM_LabelPng(benchmark::State& state) {
  TextRasteriser text(InstalledFontFiles());
  const RenderResult result = RenderTspl(TsplLabel(), Settings(text));
  if (result.labels.empty()) state.SkipWithError("the label did not render");
  for (auto _ : state) {
    std::vector<std::uint8_t> png = LabelPngBytes(result.labels.front().image);
    benchmark::DoNotOptimize(png);
  }
}
BENCHMARK(BM_LabelPng)->Unit(benchmark::kMillisecond);

}  // namespace
