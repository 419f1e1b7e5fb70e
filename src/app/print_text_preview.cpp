/*
 * Builds the bytes a preview renders for the three test-print dialogs, from the same compose
 * functions the prints use. Each job first checks its text against its code page. When some
 * characters cannot be encoded, it returns a refusal naming them and no bytes. Otherwise the parts
 * are converted to the code page and appended in print order. Where a print would ask the printer
 * about its paper, the preview assumes label paper.
 */
#include "app/print_text_preview.h"

#include "app/print_text_compose.h"
#include "app/print_text_job.h"
#include "core/code_page.h"
#include "core/text_helpers.h"

namespace vorn {

namespace {

// Text the code page cannot hold is refused by the print; the preview names
// the characters instead of a label.
std::string Unencodable(App& app, std::string_view text, int codePage) {
  const std::string missing = UnencodableCharacters(text, codePage);
  // An empty result means the text fits, and callers test `refusal.empty()` before going on.
  if (missing.empty()) return missing;
  return ReplaceFirst(app.ReadLangText("LabelPreview_Unencodable"), "{0}", missing);
}

void Append(std::string& bytes, std::string_view text, int codePage) {
  const std::vector<std::uint8_t> converted = TextToCodePage(text, codePage);
  bytes.append(converted.begin(), converted.end());
}

PreviewJob CpclLinePages(App& app, const LabelPrintRequest& request) {
  // The CPCL line pages always go out in the system ANSI code page, whatever the language box
  // says.
  PreviewJob job{JobLanguage::kCpcl, {}, SystemAnsiCodePage(), {}};
  job.refusal = Unencodable(app, request.choice.text, job.codePage);
  if (!job.refusal.empty()) return job;
  for (const std::string& line : PrintTextLines(request.choice.text)) {
    Append(job.bytes, BuildCpclLinePage(line), job.codePage);
  }
  return job;
}

PreviewJob TsplLabel(App& app, const LabelPrintRequest& request) {
  const TsplLabelJob parts = ComposeTsplLabelJob(app, request);
  PreviewJob job{JobLanguage::kTspl, {}, parts.textCodePage, {}};
  job.refusal = Unencodable(app, request.choice.text, job.codePage);
  if (!job.refusal.empty()) return job;
  // The CLS and SIZE parts are appended as they are, and only the text lines pass through the code
  // page.
  job.bytes = parts.clear + parts.size;
  for (const std::string& line : parts.textLines) Append(job.bytes, line, job.codePage);
  job.bytes += parts.print;
  return job;
}

JobLanguage LanguageOf(PrintTextJob job) {
  switch (job) {
    case PrintTextJob::kFixedZpl:
    case PrintTextJob::kZpl:
      return JobLanguage::kZpl;
    case PrintTextJob::kEpl:
      return JobLanguage::kEpl;
    case PrintTextJob::kCpclPage:
      return JobLanguage::kCpcl;
    case PrintTextJob::kPlainCrLf:
    case PrintTextJob::kPlainLf:
      break;
  }
  // The two plain-text jobs fall through to kText.
  return JobLanguage::kText;
}

}  // namespace

PreviewJob LabelDialogPreviewJob(App& app, const LabelPrintRequest& request) {
  return LabelDialogPrintsCpclLines(app) ? CpclLinePages(app, request) : TsplLabel(app, request);
}

PreviewJob RowanDialogPreviewJob(App& app, const LabelPrintRequest& request) {
  if (!RowanDialogPrintsCpclPage(app)) return TsplLabel(app, request);
  PreviewJob job{JobLanguage::kCpcl, {}, SystemAnsiCodePage(), {}};
  job.refusal = Unencodable(app, request.choice.text, job.codePage);
  if (!job.refusal.empty()) return job;
  // Passing true makes the page end with FORM, as on label paper.
  const RowanPage page = ComposeRowanPage(request, true);
  Append(job.bytes, page.start + page.width, job.codePage);
  for (const std::string& line : page.textLines) Append(job.bytes, line, job.codePage);
  Append(job.bytes, page.end, job.codePage);
  return job;
}

PreviewJob PlainDialogPreviewJob(App& app, const PlainPrintRequest& request) {
  std::optional<std::string> paperMode;
  // The paper-mode answer is the one a label-paper printer would give, and it is used only where
  // the print would ask.
  if (PlainJobDependsOnPaperMode(app) && PaperModeQueryAllowed(app)) paperMode = LabelPaperAnswer(app);
  const PlainJobChoice choice = ChoosePlainJobFor(app, paperMode);
  PlainPrintCorrections corrections;
  std::string text = BuildPrintTextJob(choice.job, request.choice.text, PlainJobOptions(app, request, corrections));
  PreviewJob job{LanguageOf(choice.job), {}, PlainJobCodePage(request), {}};
  // The whole job text is checked, not just the request's text, since the job is what gets
  // converted.
  job.refusal = Unencodable(app, text, job.codePage);
  if (!job.refusal.empty()) return job;
  // A UTF-8 ZPL job opens with the key channel's "viet_mode" setting, which
  // the printer takes before the label and which draws nothing.
  if (const std::string vietMode = BuildVietModeCommand(); text.starts_with(vietMode)) text.erase(0, vietMode.size());
  Append(job.bytes, text, job.codePage);
  return job;
}

}  // namespace vorn
