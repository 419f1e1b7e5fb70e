#pragma once

#include <string_view>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// Renders CPCL pages: the "!" header (height and copies), PW / PAGE-WIDTH,
// TEXT (T, and turned as TEXT90, TEXT180, TEXT270, VTEXT), LINE, BOX,
// INVERSE-LINE, EG (hexadecimal graphics), CG (binary graphics), BARCODE and
// VBARCODE (linear codes, and QR with its data lines up to ENDQR),
// BARCODE-TEXT, FORM and PRINT. The printer settings draw nothing; any other command is noted.
[[nodiscard]] RenderResult RenderCpcl(std::string_view job, const RenderSettings& settings);

// Renders plain text as a line-mode printer prints it: each line in the
// resident 12 × 24 dot font (at 203 dpi), one line every 30 dots from 10 dots
// down, on a page 72 mm wide; a tab or other control character is a space.
[[nodiscard]] RenderResult RenderPlainText(std::string_view job, const RenderSettings& settings);

}  // namespace vorn::render
