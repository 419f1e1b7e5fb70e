/*
 * Renders a preview job with the renderer of its language at the fixed preview resolution, drawing
 * text through the caller's rasteriser.
 */
#include "app/preview_job.h"

#include "render/cpcl_renderer.h"
#include "render/epl_renderer.h"
#include "render/tspl_renderer.h"
#include "render/zpl_renderer.h"

namespace vorn {

render::RenderResult RenderPreviewJob(const PreviewJob& job, render::TextRasteriser& text) {
  // A refusal skips rendering and gives a default, empty result.
  if (!job.refusal.empty()) return {};
  render::RenderSettings settings;
  settings.dpi = kPreviewDpi;
  settings.codePage = job.codePage;
  settings.text = &text;
  switch (job.language) {
    case JobLanguage::kTspl:
      return render::RenderTspl(job.bytes, settings);
    case JobLanguage::kZpl:
      return render::RenderZpl(job.bytes, settings);
    case JobLanguage::kEpl:
      return render::RenderEpl(job.bytes, settings);
    case JobLanguage::kCpcl:
      return render::RenderCpcl(job.bytes, settings);
    case JobLanguage::kText:
      break;
  }
  // kText, and any value outside the enum, falls through to the plain-text renderer.
  return render::RenderPlainText(job.bytes, settings);
}

}  // namespace vorn
