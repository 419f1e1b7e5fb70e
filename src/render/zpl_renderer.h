#pragma once

#include <string_view>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// Renders a ZPL job: each ^XA ... ^XZ is one label, sized by ^PW and ^LL,
// with text fields (^A, ^CF, ^FO/^FT, ^FD ... ^FS, ^FB, ^FW), boxes, lines
// and shapes (^GB, ^GC, ^GE, ^GD), barcodes (^BY, ^BC, ^B3, ^BA, ^BE, ^B8,
// ^BU, ^B9, ^B2, ^BK, ^BQ, ^BX, ^B7, ^BD), graphics (^GF, ~DG and ^XG, and
// ^XG of a stored image), ^GS, ^LH, ^FR, ^LR, ^FH, ^CI, ^PO and ^PQ. Printer settings draw nothing; any other command is noted.
[[nodiscard]] RenderResult RenderZpl(std::string_view job, const RenderSettings& settings);

}  // namespace vorn::render
