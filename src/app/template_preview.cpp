/*
 * Builds the preview job for a template file. The job's code page is set to the system ANSI page
 * first. The language name is then mapped to a renderer, and the file is read. Either failure
 * fills only the refusal text and returns early; otherwise the file's bytes are copied in
 * unchanged.
 */
#include "app/template_preview.h"

#include <optional>

#include "core/bytes.h"
#include "core/code_page.h"
#include "core/text_helpers.h"

namespace vorn {

namespace {

// The comparison is exact, so only these three spellings have a renderer: "DPL", "zpl" or any
// other name gives nullopt and the refusal.
std::optional<JobLanguage> RenderedLanguage(const std::string& language) {
  if (language == "ZPL") return JobLanguage::kZpl;
  if (language == "EPL") return JobLanguage::kEpl;
  if (language == "TSPL") return JobLanguage::kTspl;
  return std::nullopt;
}

}  // namespace

PreviewJob TemplateFilePreviewJob(App& app, const std::string& path, const std::string& language) {
  PreviewJob job;
  job.codePage = SystemAnsiCodePage();
  const std::optional<JobLanguage> rendered = RenderedLanguage(language);
  if (!rendered) {
    job.refusal = ReplaceFirst(app.ReadLangText("LabelPreview_NoRenderer"), "{0}", language);
    return job;
  }
  job.language = *rendered;
  const std::optional<Bytes> bytes = ReadFileBytes(path);
  if (!bytes) {
    job.refusal = ReplaceFirst(app.ReadLangText("LabelPreview_Unreadable"), "{0}", path);
    return job;
  }
  job.bytes.assign(bytes->begin(), bytes->end());
  return job;
}

}  // namespace vorn
