#pragma once

#include <algorithm>
#include <string_view>

#include "fuzz_require.h"
#include "render/font_files.h"
#include "render/render_result.h"
#include "render/render_settings.h"
#include "render/text_rasteriser.h"

namespace vorn::fuzz {

// The settings a fuzzed job is rendered with: the installed fonts (text is
// drawn where they are there), one stored image record of 8 × 8 dots.
inline const render::RenderSettings& FuzzRenderSettings() {
  static render::TextRasteriser text(render::InstalledFontFiles());
  static const render::StoredFiles stored = {
      {"LOGO.BMP", {1, 0, 1, 0, 0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}}};
  static const render::RenderSettings settings = [] {
    render::RenderSettings made;
    made.text = &text;
    made.stored = &stored;
    return made;
  }();
  return settings;
}

// What a render keeps for any job: a refused job has no labels and says why;
// every label is within the size limit and holds exactly its rows; every note
// names a line of the job.
inline void CheckRendered(const render::RenderResult& result, std::string_view job) {
  if (result.refused) {
    Require(result.labels.empty() && !result.notes.empty());
  }
  for (const render::RenderedLabel& label : result.labels) {
    Require(render::LabelImage::SizeAllowed(label.image.width(), label.image.height()));
    Require(label.image.rows().size() ==
            static_cast<std::size_t>(label.image.rowBytes()) * static_cast<std::size_t>(label.image.height()));
    Require(label.copies >= 0);
  }
  const auto lines = static_cast<int>(std::count(job.begin(), job.end(), '\n')) + 1;
  for (const render::RenderNote& note : result.notes) {
    Require(note.line >= 1 && note.line <= lines && !note.text.empty());
  }
}

}  // namespace vorn::fuzz
