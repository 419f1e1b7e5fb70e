#pragma once

#include <string_view>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// Renders a ZPL job: each ^XA ... ^XZ is one label, sized by ^PW and ^LL,
// with text fields (^A, ^CF, ^FO/^FT, ^FD ... ^FS), boxes and lines (^GB),
// graphics (^GF, ~DG and ^XG, and ^XG of a stored image), ^LH, ^FR, ^FH,
// ^CI, ^PO and ^PQ. Printer settings draw nothing; any other command is noted.
[[nodiscard]] RenderResult RenderZpl(std::string_view job, const RenderSettings& settings);

}  // namespace vorn::render
