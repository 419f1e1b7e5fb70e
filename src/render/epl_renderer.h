#pragma once

#include <string_view>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// Renders an EPL job: N, q, Q, R, ZT/ZB, A, LO/LW/LE, X, GW, GG, B (linear
// codes), b (QR, DataMatrix, PDF417, MaxiCode) and P draw or shape the label;
// the printer settings draw nothing; any other command is noted.
[[nodiscard]] RenderResult RenderEpl(std::string_view job, const RenderSettings& settings);

}  // namespace vorn::render
