/*
 * Builds the four command-language model lists from ProtocolType.ini with an edition's overrides
 * merged in, then picks a model's language from them. Load reads the file once, and
 * ProtocolOfModel afterwards only checks list membership.
 */
#include "models/protocol_lists.h"

#include "core/selected_printer.h"
#include "core/text_helpers.h"

namespace vorn {

std::string CombineProtocolList(const std::string& fileList, const ProtocolOverride& edition) {
  switch (edition.mode) {
    case 2:
      return edition.list;
    case 3:
      // Example for mode 3: file ",A,B," and edition ",C," give ",A,B,,,C,", with every name still
      // set between commas.
      return std::string(fileList).append(",").append(edition.list);
    default:
      return fileList;
  }
}

ProtocolLists ProtocolLists::Load(FilesIni& files, const ProtocolOverrides& edition) {
  auto read = [&files](const char* key) {
    return files.ReadFilesIni(kProtocolTypeFileName, kProtocolTypeSection, key);
  };
  return ProtocolLists{
      .tspl = CombineProtocolList(read("TSPL"), edition.tspl),
      .cpcl = CombineProtocolList(read("CPCL"), edition.cpcl),
      .esc = CombineProtocolList(read("ESC"), edition.esc),
      .zpl = CombineProtocolList(read("ZPL"), edition.zpl),
  };
}

int ProtocolOfModel(std::string_view prtBasName, const ProtocolLists& lists) {
  // CPCL is tested first, so a model listed under both CPCL and TSPL speaks CPCL.
  if (InList(prtBasName, lists.cpcl)) {
    return kProtocolCpcl;
  }
  if (InList(prtBasName, lists.tspl)) {
    return kProtocolTspl;
  }
  if (InList(prtBasName, lists.esc)) {
    return kProtocolEsc;
  }
  if (InList(prtBasName, lists.zpl)) {
    return kProtocolZpl;
  }
  // An unlisted model falls back to TSPL rather than to an error value.
  return kProtocolTspl;
}

}  // namespace vorn
