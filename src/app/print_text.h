#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"

namespace vorn {

// The encodings a test-print dialog offers: the catalogue's comma-separated
// "FormPrintText_cmbLanguage_Item" with the parallel code pages of
// "FormPrintText_cmbLanguage_ItemCode" (0 for an entry that is no number).
struct PrintTextLanguages {
  std::vector<std::string> items;
  std::vector<int> codePages;
};
PrintTextLanguages LoadPrintTextLanguages(App& app);

// What the operator chose in a test-print dialog.
struct PrintTextChoice {
  std::string text;
  bool languageTicked = false;
  // The code page of the chosen entry (meaningful when the box is ticked).
  int codePage = 0;

  // UTF-8 counts as chosen when the box is ticked and its entry is 65001.
  [[nodiscard]] bool utf8Chosen() const;
};

// The label dialogs' request: the text and the label size in millimetres as typed.
struct LabelPrintRequest {
  PrintTextChoice choice;
  std::string width;
  std::string height;
};

// The plain dialog's request: the text and the two CPCL boxes as typed.
struct PlainPrintRequest {
  PrintTextChoice choice;
  std::string printableHeight = "160";
  std::string rowHeight = "30";
};

// A box text the print replaced because it was no number.
struct PlainPrintCorrections {
  std::optional<std::string> printableHeight;
  std::optional<std::string> rowHeight;
};

// The label dialogs' field limits, in millimetres.
inline constexpr int kLabelMinMillimetres = 10;
inline constexpr int kLabelMaxHeight = 210;
// The text a width or height field keeps on leaving it: above `maximum` the
// maximum, then below 10 "10". A text that is no number is kept.
std::string ClampLabelField(std::string_view text, int maximum);

// The plain dialog's model rows, from the base model.
struct PlainPrintRows {
  bool printableHeight = false;
  bool rowHeight = false;
};
PlainPrintRows PlainPrintRowsOf(std::string_view prtBasName);

// The language group is disabled for the model ("Rowan_PrintTextLanguageDisable").
[[nodiscard]] bool PrintTextLanguageDisabled(App& app);
// The label dialogs hide the language group ("FTN_PrintTextLanguage_NotVisible")
// and the size fields ("FTN_PrintableWidth_NotVisible").
[[nodiscard]] bool PrintTextLanguageHidden(App& app);
[[nodiscard]] bool PrintableSizeHidden(App& app);

// Print in T_frmPrintTextLabel: a TSPL job, or one CPCL page per line. Every
// message is shown through the App's message boxes; the port is closed.
void PrintTextLabel(App& app, const LabelPrintRequest& request);
// Print in T_frmPrintTextLabelCpclRowanbt: a TSPL job, or one CPCL page for
// the whole text with the paper mode asked first.
void PrintTextLabelRowan(App& app, const LabelPrintRequest& request);
// Print in T_frmPrintText: one job in the printer's command language. The
// port is closed after every outcome.
PlainPrintCorrections PrintTextPlain(App& app, const PlainPrintRequest& request);

}  // namespace vorn
