// Image conversion for downloads: a 4000 × 3000 colour photograph (a JPEG the
// benchmark writes) to the one-bit bitmap, with the memory it takes at its
// peak; and the refusal of files whose header claims an image beyond the pixel
// limit, which must cost no decoding.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs the declarations of stdio.h and stddef.h first.
#include <jpeglib.h>

#include "image/image_conversion.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "vorn-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

void Save(const fs::path& path, const unsigned char* bytes, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// A colour JPEG at quality 90 of gradients, stripes and a disc, written row by
// row so the benchmark itself never holds the whole picture.
void WritePhoto(const fs::path& path, JDIMENSION width, JDIMENSION height) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 90, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<unsigned char> row(std::size_t{width} * 3);
  while (jpeg.next_scanline < height) {
    const long y = jpeg.next_scanline;
    for (long x = 0; x < static_cast<long>(width); ++x) {
      const long dx = x - width / 2;
      const long dy = y - height / 2;
      const bool disc = dx * dx + dy * dy < 1000L * 1000L;
      const bool stripe = (x / 40 + y / 40) % 2 == 0;
      row[x * 3] = static_cast<unsigned char>(disc ? 30 : x * 255 / width);
      row[x * 3 + 1] = static_cast<unsigned char>(stripe ? 200 : y * 255 / height);
      row[x * 3 + 2] = static_cast<unsigned char>((x + y) % 256);
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&jpeg, &line, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  Save(path, buffer, size);
  free(buffer);
}

// A kilobyte figure of /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

// Sets the peak resident size back to the present one, so the next peak is
// the conversion's own.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

void BM_ConvertPhoto4000x3000(benchmark::State& state) {
  const fs::path scratch = ScratchFolder();
  const fs::path photo = scratch / "photo.jpg";
  const std::string target = (scratch / "CBT.bmp").string();
  WritePhoto(photo, 4000, 3000);
  const bool peakReset = ResetPeakMemory();
  const long residentBefore = StatusKb("VmRSS");
  const auto colouring = state.range(0) == 0 ? vorn::image::Colouring::Threshold : vorn::image::Colouring::Dither;
  for (auto _ : state) {
    const vorn::image::ConversionResult result =
        vorn::image::ConvertToMonoBitmap(photo.string(), target, 1.0, colouring);
    if (!result.ok()) {
      state.SkipWithError(result.detail.c_str());
      break;
    }
  }
  if (peakReset) {
    state.counters["peak_growth_MB"] = static_cast<double>(StatusKb("VmHWM") - residentBefore) / 1024.0;
  }
  state.counters["photo_MB"] = static_cast<double>(fs::file_size(photo)) / (1024.0 * 1024.0);
  fs::remove_all(scratch);
}
BENCHMARK(BM_ConvertPhoto4000x3000)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5);

// A PNG whose header chunk claims 10000 × 10000 pixels and a JPEG whose frame
// header claims 60000 × 60000, each a few hundred bytes.
void BM_RefuseBeyondThePixelLimit(benchmark::State& state) {
  const fs::path scratch = ScratchFolder();
  const bool png = state.range(0) == 0;
  const fs::path source = scratch / (png ? "huge.png" : "huge.jpg");
  if (png) {
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   0x27, 0x10, 0,    0,    0x27, 0x10, 8, 0, 0, 0,  0,   0,   0,   0};
    Save(source, header, sizeof header);
  } else {
    WritePhoto(source, 16, 16);
    std::ifstream in(source, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 8 < file.size(); ++i) {
      if (file[i] == 0xFF && file[i + 1] == 0xC0) {
        file[i + 5] = file[i + 7] = 0xEA;  // 0xEA60: 60000
        file[i + 6] = file[i + 8] = 0x60;
        break;
      }
    }
    Save(source, file.data(), file.size());
  }
  const std::string target = (scratch / "CBT.bmp").string();
  for (auto _ : state) {
    const vorn::image::ConversionResult result = vorn::image::ConvertToMonoBitmap(source.string(), target, 1.0);
    if (result.code != vorn::image::ConversionCode::NotConvertible) {
      state.SkipWithError("the oversized image was not refused");
      break;
    }
  }
  fs::remove_all(scratch);
}
BENCHMARK(BM_RefuseBeyondThePixelLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
