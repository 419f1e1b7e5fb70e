#pragma once

#include <optional>
#include <string>

namespace vorn {

// What the font manager's test print needs to know.
struct FontTestRequest {
  // The model is listed under "Sumac_PrintFontText": a ZPL job whatever the
  // command language.
  bool sumacModel = false;
  int protocolType = 0;
  std::string font;    // the stored font's name, without its storage prefix
  std::string prefix;  // "R_" or "E_"
  std::string text;
  std::string width;  // millimetres, as typed
  std::string height;
};

// The test text and its print button take input only for a printer that
// speaks TSPL or ZPL.
[[nodiscard]] bool FontTestOffered(int protocolType);
// The label's width and height fields are shown only for TSPL, whose job
// names a size.
[[nodiscard]] bool FontTestSizeShown(int protocolType);

// The test job, every line ending with CR LF: the Sumac ZPL form, the TSPL
// form or the ZPL form; nothing for a printer that speaks neither.
std::optional<std::string> BuildFontTestJob(const FontTestRequest& request);

}  // namespace vorn
