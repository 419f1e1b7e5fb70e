#pragma once

#include <string>
#include <string_view>

#include "config/data_files.h"

namespace vorn {

// "ProtocolType.ini": section "Protocol", one model list per command language.
inline constexpr const char* kProtocolTypeFileName = "ProtocolType.ini";
inline constexpr const char* kProtocolTypeSection = "Protocol";

// How an edition changes the file's list of one command language: mode 2 uses
// the edition's list alone, mode 3 the file's list, "," and the edition's list;
// any other mode keeps the file's list.
struct ProtocolOverride {
  int mode = 1;
  std::string list;
};

struct ProtocolOverrides {
  ProtocolOverride tspl;
  ProtocolOverride esc;
  ProtocolOverride cpcl;
  ProtocolOverride zpl;
};

std::string CombineProtocolList(const std::string& fileList, const ProtocolOverride& edition);

// The combined command-language lists, read when the main window is first shown.
struct ProtocolLists {
  std::string tspl;
  std::string cpcl;
  std::string esc;
  std::string zpl;

  static ProtocolLists Load(FilesIni& files, const ProtocolOverrides& edition);
};

// The command language of a model: 3 CPCL, 1 TSPL, 0 ESC, 4 ZPL, tested in that
// order (a model in two lists takes the first); a model in none speaks TSPL.
[[nodiscard]] int ProtocolOfModel(std::string_view prtBasName, const ProtocolLists& lists);

}  // namespace vorn
