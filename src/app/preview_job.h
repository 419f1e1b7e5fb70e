#pragma once

#include <string>

#include "render/render_result.h"
#include "render/text_rasteriser.h"

namespace vorn {

// The language a job is written in, which decides its renderer.
enum class JobLanguage { kTspl, kZpl, kEpl, kCpcl, kText };

// A job as the program would send it, for its preview: the job's bytes as
// they go out (in their code page), or, where there is nothing to draw (text
// the print would refuse, a language no renderer reads), the catalogue text
// that says why.
struct PreviewJob {
  JobLanguage language = JobLanguage::kText;
  std::string bytes;
  int codePage = 0;
  std::string refusal;
};

// The resolution a preview is drawn at: the program keeps no resolution per
// model, and 203 dpi is the line-up's common head.
inline constexpr int kPreviewDpi = 203;

// The job's labels as its printer would print them (nothing for a refusal).
render::RenderResult RenderPreviewJob(const PreviewJob& job, render::TextRasteriser& text);

}  // namespace vorn
