// Reads arbitrary bytes as a ZPL job: the renderer never fails, refuses only
// with a reason, and draws every label within the size limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/zpl_renderer.h"
#include "render_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view job(reinterpret_cast<const char*>(data), size);
  vorn::fuzz::CheckRendered(vorn::render::RenderZpl(job, vorn::fuzz::FuzzRenderSettings()), job);
  return 0;
}
