#pragma once

#include <string_view>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// Renders a TSPL job: SIZE, GAP, CLS, DIRECTION, REFERENCE, TEXT, BLOCK, BAR,
// BOX, CIRCLE, ELLIPSE, REVERSE, BARCODE, QRCODE, DMATRIX, PDF417, BITMAP,
// PUTBMP and PRINT draw or shape the label; the printer settings
// (SPEED, DENSITY, SET, ...) draw nothing; any other command is noted.
[[nodiscard]] RenderResult RenderTspl(std::string_view job, const RenderSettings& settings);

}  // namespace vorn::render
