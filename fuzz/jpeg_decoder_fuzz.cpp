// Decodes arbitrary bytes as a JPEG file: any input is either refused with a
// reason or gives a whole image that converts to a one-bit bitmap, without a
// crash, a leak, or the process ending.

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/jpeg_decoder.h"
#include "image_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::fuzz::CheckDecoded(vorn::image::DecodeJpeg(std::span<const std::uint8_t>(data, size)));
  return 0;
}
