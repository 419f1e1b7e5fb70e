#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/print_text.h"
#include "app/print_text_job.h"

namespace vorn {

// What the test-print dialogs write, put together from the model and the
// request without touching the port: the prints write these parts in their
// order, and the preview renders the same parts.

// The error a print shows for text the code page cannot hold (naming the
// characters), empty when it holds all of it.
std::string UnencodableMessage(App& app, std::string_view text, int codePage);

// The label dialog prints one CPCL page per line rather than a TSPL job.
[[nodiscard]] bool LabelDialogPrintsCpclLines(App& app);
// The Rowan dialog prints one CPCL page rather than a TSPL job.
[[nodiscard]] bool RowanDialogPrintsCpclPage(App& app);

// The label dialogs' TSPL job in the parts it is written in.
struct TsplLabelJob {
  // The model takes UTF-8 and UTF-8 is chosen: "viet_mode" is set first.
  bool utf8 = false;
  // The code page the text lines go out in.
  int textCodePage = 0;
  std::string clear;
  std::string size;
  std::vector<std::string> textLines;
  std::string print;
};
TsplLabelJob ComposeTsplLabelJob(App& app, const LabelPrintRequest& request);

// The Rowan dialog's CPCL page in the parts it is written in; `labelPaper` is
// the printer's paper-mode answer.
struct RowanPage {
  std::string start;
  std::string width;
  std::vector<std::string> textLines;
  std::string end;
};
RowanPage ComposeRowanPage(const LabelPrintRequest& request, bool labelPaper);

// The plain dialog's job, chosen by the model before debug mode's question.
struct PlainJobChoice {
  PrintTextJob job = PrintTextJob::kPlainLf;
  // Chosen in line mode by the paper-mode answer: the extra line feeds follow.
  bool lineMode = false;
};
// Whether the plain dialog's job depends on the paper-mode query: a CPCL
// printer, and then only a model the query is allowed for asks it.
[[nodiscard]] bool PlainJobDependsOnPaperMode(App& app);
[[nodiscard]] bool PaperModeQueryAllowed(App& app);
// The paper-mode answer of a printer on label paper: neither ZPL (the first
// kind's "1") nor line mode (the second kind's "0").
std::string LabelPaperAnswer(App& app);
// The job for the model; `paperMode` is the query's answer, nothing when it
// was not asked or not answered.
PlainJobChoice ChoosePlainJobFor(App& app, const std::optional<std::string>& paperMode);
// The job's options from the model and the request; a box that is no number
// is corrected in `corrections`.
PrintTextJobOptions PlainJobOptions(App& app, const PlainPrintRequest& request, PlainPrintCorrections& corrections);
// The code page the plain dialog's job goes out in.
[[nodiscard]] int PlainJobCodePage(const PlainPrintRequest& request);

}  // namespace vorn
