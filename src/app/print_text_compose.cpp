/*
 * Turns a test-print request and the selected model into the parts each dialog writes, without
 * touching the port. The model's membership in the configured type lists, read through app.files,
 * decides the route. For the label dialogs that is CPCL lines or a TSPL job. For the plain dialog
 * it is a job picked from the protocol and, for CPCL printers, from the paper-mode answer. The
 * print and the preview both call these functions, so both write the same parts. PlainJobOptions
 * is the one step that reports back: it fills `corrections` for boxes that held no number.
 */
#include "app/print_text_compose.h"

#include "core/code_page.h"
#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/type_list.h"
#include "params/exit_checks.h"
#include "protocol/key_channel.h"

namespace vorn {

namespace {

// True when the selected base model name is in the comma list stored under `key` in the type-list
// file.
bool Listed(App& app, std::string_view key) { return InList(app.printer.PrtBasName, ReadTypeListKey(app.files, key)); }

// A CPCL box read as a whole number; a text that is no number becomes
// `fallback`, in the box too.
int BoxNumber(const std::string& text, std::string_view fallback, std::optional<std::string>& correction) {
  // A box such as " 45 " is trimmed and read as 45. A text like "4x" falls through, records the
  // fallback as the box's new text and returns the fallback read as a number, so `fallback` must
  // itself be a whole number.
  if (const std::optional<int> number = WholeNumber(TrimText(text))) return *number;
  correction = std::string(fallback);
  return *WholeNumber(fallback);
}

}  // namespace

std::string UnencodableMessage(App& app, std::string_view text, int codePage) {
  const std::string missing = UnencodableCharacters(text, codePage);
  // An empty result means every character fits, and the empty string doubles as "no error" for the
  // caller.
  if (missing.empty()) return missing;
  return ReplaceFirst(app.ReadLangText("FormPrintText_Err_Unencodable"), "{0}", missing);
}

bool LabelDialogPrintsCpclLines(App& app) {
  return Listed(app, "FTN_PrintText_Type1") && !InList(app.printer.PrtDefName, kNamesWithoutCpclPrintTextLines);
}

bool RowanDialogPrintsCpclPage(App& app) { return Listed(app, "FTN_PrintText_Type1"); }

TsplLabelJob ComposeTsplLabelJob(App& app, const LabelPrintRequest& request) {
  TsplLabelJob job;
  // Both the model list and the UTF-8 choice are needed. A ticked box with any other code page
  // still sends the text in the system ANSI code page.
  job.utf8 = Listed(app, "Laurel_PrintText") && request.choice.utf8Chosen();
  job.textCodePage = job.utf8 ? request.choice.codePage : SystemAnsiCodePage();
  job.clear = "CLS\r\n";
  job.size = BuildTsplSize(request.width, request.height);
  // UTF-8 takes precedence over the vector font, and a model in neither case gets the plain font.
  const TsplTextFont font = job.utf8 ? TsplTextFont::kUtf8
                            : InListTail(app.printer.PrtBasName, ReadTypeListKey(app.files, "UseVectorFont"))
                                ? TsplTextFont::kVector
                                : TsplTextFont::kPlain;
  const std::vector<std::string> lines = PrintTextLines(request.choice.text);
  for (std::size_t i = 0; i < lines.size(); ++i) job.textLines.push_back(BuildTsplTextLine(i, lines[i], font));
  job.print = "PRINT 1\r\n";
  return job;
}

RowanPage ComposeRowanPage(const LabelPrintRequest& request, bool labelPaper) {
  RowanPage page;
  page.start = BuildRowanPageStart(RowanPageDots(request.height, kRowanDefaultHeightDots));
  page.width = BuildRowanPageWidth(RowanPageDots(request.width, kRowanDefaultWidthDots));
  const std::vector<std::string> lines = PrintTextLines(request.choice.text);
  for (std::size_t i = 0; i < lines.size(); ++i) page.textLines.push_back(BuildRowanTextLine(i, lines[i]));
  page.end = BuildRowanPageEnd(labelPaper);
  return page;
}

bool PlainJobDependsOnPaperMode(App& app) {
  return !Listed(app, "Myrtle_PrintText") && app.printer.CurProtocolType == kProtocolCpcl;
}

bool PaperModeQueryAllowed(App& app) {
  const std::string_view model = app.printer.PrtBasName;
  return InList(model, kModelsWithPaperModeQueryA) && InList(model, kModelsWithPaperModeQueryB) &&
         InList(model, kModelsWithPaperModeQueryC);
}

namespace {

int PaperModeKind(std::string_view model) {
  return InList(model, kModelsWithPaperModeKind1) ? 1 : InList(model, kModelsWithPaperModeKind2) ? 2 : 0;
}

}  // namespace

// Kind 1 answers "0" and every other model "1", so a kind-1 model avoids ZPL, a kind-2 model
// avoids line mode, and both get the CPCL page.
std::string LabelPaperAnswer(App& app) { return PaperModeKind(app.printer.PrtBasName) == 1 ? "0" : "1"; }

PlainJobChoice ChoosePlainJobFor(App& app, const std::optional<std::string>& paperMode) {
  PlainJobChoice choice;
  if (Listed(app, "Myrtle_PrintText")) {
    choice.job = PrintTextJob::kFixedZpl;
  } else if (app.printer.CurProtocolType == kProtocolCpcl) {
    // A CPCL printer that was not asked, or gave no answer, prints the text with CR LF. So does a
    // model of no query kind, since JobForPaperMode then gives nothing.
    if (!paperMode) return {PrintTextJob::kPlainCrLf, false};
    const int kind = PaperModeKind(app.printer.PrtBasName);
    const std::optional<PrintTextJob> job = JobForPaperMode(kind, *paperMode);
    if (!job) return {PrintTextJob::kPlainCrLf, false};
    // Line mode is flagged only for a kind-2 model answering "0", which gives kPlainCrLf with
    // lineMode true. Kind 1 answering "1" gives kZpl with lineMode false.
    choice = {*job, kind == 2 && *job == PrintTextJob::kPlainCrLf};
  } else if (app.printer.CurProtocolType == kProtocolZpl) {
    choice.job = PrintTextJob::kZpl;
  } else if (app.printer.CurProtocolType == kProtocolEpl) {
    choice.job = PrintTextJob::kEpl;
  }
  // Any other protocol keeps the default, kPlainLf without line mode.
  return choice;
}

PrintTextJobOptions PlainJobOptions(App& app, const PlainPrintRequest& request, PlainPrintCorrections& corrections) {
  PrintTextJobOptions options;
  const std::string_view model = app.printer.PrtBasName;
  options.utf8Zpl = Listed(app, "Laurel_PrintText") && request.choice.utf8Chosen();
  options.multiLine = InList(model, kModelsWithMultiLineCpcl);
  const PlainPrintRows rows = PlainPrintRowsOf(model);
  // A box is read only when the model has its row, so otherwise the option stays empty and the
  // CPCL page uses its own 80 or 30.
  if (rows.printableHeight) {
    options.printableHeight = BoxNumber(request.printableHeight, "80", corrections.printableHeight);
  }
  if (rows.rowHeight) options.rowHeight = BoxNumber(request.rowHeight, "30", corrections.rowHeight);
  return options;
}

int PlainJobCodePage(const PlainPrintRequest& request) {
  // A ticked box uses the entry's code page as listed, 0 included. An unticked box falls back to
  // the system ANSI code page.
  return request.choice.languageTicked ? request.choice.codePage : SystemAnsiCodePage();
}

}  // namespace vorn
