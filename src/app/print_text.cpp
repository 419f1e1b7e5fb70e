/*
 * Prints the print-text dialog's text on the selected printer in three ways: the label and Rowan
 * dialogs open the TSPL back-end and send CPCL line pages, a Rowan page or a TSPL label job; the
 * plain dialog creates a printer object for the SDK model, opens its port and sends one composed
 * job. Each path refuses text its code page cannot hold before sending the job. It also reads the
 * dialog's language list and clamps the label size fields.
 */
#include "app/print_text.h"

#include <array>

#include "app/print_text_compose.h"
#include "app/print_text_job.h"
#include "core/code_page.h"
#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/type_list.h"
#include "params/exit_checks.h"
#include "protocol/key_channel.h"
#include "protocol/key_records.h"

namespace vorn {

namespace {

constexpr const char* kErrImportNull = "_Err_ImportNull";
// The paper-mode key of the plain dialog's query.
constexpr std::uint16_t kPaperModeKey = 312;
constexpr int kExtraLineFeeds = 3;

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The next search starts after the last comma; "a,b," gives "a", "b" and an empty last part, and
  // an empty text gives no parts.
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  if (!text.empty()) parts.push_back(text.substr(start));
  return parts;
}

bool Listed(App& app, std::string_view key) { return InList(app.printer.PrtBasName, ReadTypeListKey(app.files, key)); }

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Text the code page cannot hold is named in an error box and nothing is
// sent: a printer would print "?" in its place.
[[nodiscard]] bool Encodable(App& app, std::string_view text, int codePage) {
  // An empty message means every character fits the code page.
  const std::string message = UnencodableMessage(app, text, codePage);
  if (message.empty()) return true;
  app.messages.ShowErrorBox(message);
  return false;
}

[[nodiscard]] int TsplWrite(App& app, std::string_view text, int codePage) {
  return app.printerLib.TsplWriteData(TextToCodePage(text, codePage));
}

[[nodiscard]] bool OpenTsplPort(App& app) {
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  // The open's code is kept before it is judged, so a failure stays readable afterwards.
  app.printer.LastPortError = opened;
  if (PortOpened(opened)) return true;
  app.messages.ShowErrorBox(app.texts.text(kErrOpenPort) + ":" + std::to_string(opened));
  return false;
}

// One CPCL page per line, every page at the same place; results ignored.
void PrintCpclLinePages(App& app, const std::string& text) {
  const int codePage = SystemAnsiCodePage();
  // The whole text is checked once before any page is written, so no page goes out when one line
  // cannot be encoded.
  if (!Encodable(app, text, codePage)) return;
  for (const std::string& line : PrintTextLines(text)) {
    static_cast<void>(TsplWrite(app, BuildCpclLinePage(line), codePage));
  }
}

// The label paper answer of key 206 on the port the dialog holds: read on the
// TSPL back-end that opened it. Nothing received counts as 0.
bool RowanLabelPaper(App& app) {
  // A failed request counts as plain paper; the reply is read after the fixed key-record wait.
  if (app.printerLib.TsplWriteData(BuildGetKeyRecord(kKey206Mode, kKey206, 1)) != kPrtOk) return false;
  app.clock.sleepMs(kKeyRecordWaitMs);
  std::array<std::uint8_t, 1> answer{};
  std::size_t count = 0;
  const int result = app.printerLib.TsplReadData(answer, count);
  app.printer.LastPortError = result;
  // Anything but one received nonzero byte (a read error, no byte, a zero) means not label paper.
  return result == kPrtOk && count == 1 && answer[0] != 0;
}

void PrintRowanPage(App& app, const LabelPrintRequest& request) {
  const int codePage = SystemAnsiCodePage();
  if (!Encodable(app, request.choice.text, codePage)) return;
  // Listed is tested first, so the paper query goes to the printer only for models in that list.
  const bool labelPaper = Listed(app, "FTN_PrintText_GetPaperMode") && RowanLabelPaper(app);
  const RowanPage page = ComposeRowanPage(request, labelPaper);
  static_cast<void>(TsplWrite(app, page.start, codePage));
  static_cast<void>(TsplWrite(app, page.width, codePage));
  for (const std::string& line : page.textLines) static_cast<void>(TsplWrite(app, line, codePage));
  // The start, width and text-line writes go unchecked; only the closing write reports a failure.
  if (TsplWrite(app, page.end, codePage) != kPrtOk) {
    app.messages.ShowErrorBox(app.texts.text(kErrWriteData));
  }
}

void PrintTsplJob(App& app, const LabelPrintRequest& request) {
  const std::string& text = request.choice.text;
  // Text that is empty after trimming is refused before anything is composed or sent.
  if (TrimText(text).empty()) {
    app.messages.ShowErrorBox(app.texts.text(kErrImportNull));
    return;
  }
  const TsplLabelJob job = ComposeTsplLabelJob(app, request);
  if (!Encodable(app, text, job.textCodePage)) return;
  // The UTF-8 mode command goes first with its result ignored; the clear, size and print commands
  // go out as their raw bytes, and only the text lines are converted to the job's code page.
  if (job.utf8) static_cast<void>(app.printerLib.TsplWriteData(AsBytes(BuildVietModeCommand())));
  // A failed clear stops the job, so nothing more is sent.
  if (app.printerLib.TsplWriteData(AsBytes(job.clear)) != kPrtOk) {
    app.messages.ShowErrorBox(app.texts.text(kErrWriteData));
    return;
  }
  static_cast<void>(app.printerLib.TsplWriteData(AsBytes(job.size)));
  for (const std::string& line : job.textLines) static_cast<void>(TsplWrite(app, line, job.textCodePage));
  if (app.printerLib.TsplWriteData(AsBytes(job.print)) != kPrtOk) {
    app.messages.ShowErrorBox(app.texts.text(kErrWriteData));
  }
}

// --- Plain dialog -----------------------------------------------------------

// The paper-mode query on the open port: the answer byte in decimal, nothing
// when the write or the read failed or no byte arrived.
std::optional<std::string> AskPaperMode(App& app) {
  // Uses the plain back-end's write and the app's key-record mode, unlike the Rowan query on the
  // TSPL back-end.
  if (app.printerLib.PrtWriteData(BuildGetKeyRecord(app.modes.KeyRecordMode, kPaperModeKey, 1)) != kPrtOk) {
    return std::nullopt;
  }
  app.clock.sleepMs(kKeyRecordWaitMs);
  std::array<std::uint8_t, 1> answer{};
  std::size_t count = 0;
  const int result = app.printerLib.PrtReadData(answer, count);
  app.printer.LastPortError = result;
  if (result != kPrtOk || count != 1) return std::nullopt;
  // The byte is returned as decimal text, so 2 arrives as "2".
  return std::to_string(answer[0]);
}

PlainJobChoice ChoosePlainJob(App& app) {
  std::optional<std::string> paperMode;
  if (PlainJobDependsOnPaperMode(app)) {
    if (PaperModeQueryAllowed(app)) paperMode = AskPaperMode(app);
    // The box appears both when the query was not allowed and when it brought no answer; the job
    // is then chosen without a paper mode.
    if (!paperMode) {
      app.messages.ShowInfoBox(
          ReplaceFirst(app.texts.text("Lang_All_00010011_11"), "{0}", app.ReadLangText("Lang_Word_ProtocolType")));
    }
  }
  PlainJobChoice choice = ChoosePlainJobFor(app, paperMode);
  if (app.modes.DebugMode) {
    const std::string typed = app.messages.AskDebugValue("PrintTextType:", "Title:Test - PrintTextType",
                                                         std::to_string(static_cast<int>(choice.job)));
    // The typed number replaces the job only when it names one; the prompt starts from the current
    // job's number.
    if (const std::optional<PrintTextJob> job = PrintTextJobFromNumber(typed)) choice.job = *job;
  }
  return choice;
}

void PrintPlainJob(App& app, const PlainPrintRequest& request, PlainPrintCorrections& corrections) {
  const std::string& text = request.choice.text;
  // In debug mode empty text is sent as well.
  if (!app.modes.DebugMode && TrimText(text).empty()) {
    app.messages.ShowErrorBox(app.texts.text(kErrImportNull));
    return;
  }
  const PlainJobChoice choice = ChoosePlainJob(app);
  const std::string job = BuildPrintTextJob(choice.job, text, PlainJobOptions(app, request, corrections));
  const int codePage = PlainJobCodePage(request);
  // The check covers the whole composed job, not only the typed text.
  if (!Encodable(app, job, codePage)) return;
  if (InListTail(app.printer.PrtBasName, ReadTypeListKey(app.files, "Send1B53First"))) {
    // These two bytes go before the job for models in that list; their result is ignored.
    static_cast<void>(app.printerLib.PrtWriteData(Bytes{0x1B, 0x53}));
  }
  if (app.printerLib.PrtWriteData(TextToCodePage(job, codePage)) != kPrtOk) {
    app.messages.ShowErrorBox(app.texts.text(kErrWriteData));
    return;
  }
  // The extra line feeds follow only a good job write, and only in line mode for the listed
  // models.
  if (choice.lineMode && InList(app.printer.PrtBasName, kModelsWithExtraLineFeeds)) {
    for (int i = 0; i < kExtraLineFeeds; ++i) static_cast<void>(app.printerLib.PrtWriteData(AsBytes("\r\n")));
  }
}

}  // namespace

// UTF-8 counts only with the language box ticked; the code page alone is not enough.
bool PrintTextChoice::utf8Chosen() const { return languageTicked && codePage == kCodePageUtf8; }

PrintTextLanguages LoadPrintTextLanguages(App& app) {
  PrintTextLanguages languages;
  languages.items = SplitAtCommas(app.ReadLangText("FormPrintText_cmbLanguage_Item"));
  for (const std::string& code : SplitAtCommas(app.ReadLangText("FormPrintText_cmbLanguage_ItemCode"))) {
    languages.codePages.push_back(WholeNumber(TrimText(code)).value_or(0));
  }
  // Code pages are matched to items by position: extra codes are dropped, and missing ones, like
  // codes that are not whole numbers, become 0.
  languages.codePages.resize(languages.items.size(), 0);
  return languages;
}

std::string ClampLabelField(std::string_view text, int maximum) {
  const std::optional<int> number = WholeNumber(TrimText(text));
  // Text that is not a whole number is left as typed; a number inside the range keeps its original
  // spelling, spaces included.
  if (!number) return std::string(text);
  // With maximum 100, "150" becomes "100"; a number below the minimum becomes the minimum.
  if (*number > maximum) return std::to_string(maximum);
  if (*number < kLabelMinMillimetres) return std::to_string(kLabelMinMillimetres);
  return std::string(text);
}

PlainPrintRows PlainPrintRowsOf(std::string_view prtBasName) {
  return {InList(prtBasName, kModelsWithPrintableHeight), InList(prtBasName, kModelsWithRowHeight)};
}

bool PrintTextLanguageDisabled(App& app) { return Listed(app, "Rowan_PrintTextLanguageDisable"); }
bool PrintTextLanguageHidden(App& app) { return Listed(app, "FTN_PrintTextLanguage_NotVisible"); }
bool PrintableSizeHidden(App& app) { return Listed(app, "FTN_PrintableWidth_NotVisible"); }

void PrintTextLabel(App& app, const LabelPrintRequest& request) {
  if (!OpenTsplPort(app)) return;
  if (LabelDialogPrintsCpclLines(app)) {
    PrintCpclLinePages(app, request.choice.text);
  } else {
    PrintTsplJob(app, request);
  }
  // The helpers never close the port, so it is closed here on every path after a good open, their
  // early returns included.
  app.printerLib.TsplClosePort();
}

void PrintTextLabelRowan(App& app, const LabelPrintRequest& request) {
  if (!OpenTsplPort(app)) return;
  if (RowanDialogPrintsCpclPage(app)) {
    PrintRowanPage(app, request);
  } else {
    PrintTsplJob(app, request);
  }
  app.printerLib.TsplClosePort();
}

PlainPrintCorrections PrintTextPlain(App& app, const PlainPrintRequest& request) {
  PlainPrintCorrections corrections;
  std::string model = app.printer.SdkModelName;
  if (app.modes.DebugMode) model = app.messages.AskDebugValue("set PrinterModel", "PrinterModel", model);
  // Debug mode may replace the SDK model name first; names in that list are then created as
  // "Dogwood".
  if (InList(model, kSdkNamesPrintedAsDogwood)) model = "Dogwood";
  // An object that could not be made shows as the open's failure below.
  static_cast<void>(app.printerLib.PrtCreatePrinter(model));
  const int opened = app.printerLib.PrtOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = opened;
  if (!PortOpened(opened)) {
    // On a failed open the corrections go back empty and no close is attempted.
    app.messages.ShowErrorBox(app.texts.text(kErrOpenPort));
    return corrections;
  }
  PrintPlainJob(app, request, corrections);
  app.printerLib.PrtClosePort();
  return corrections;
}

}  // namespace vorn
