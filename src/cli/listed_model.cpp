#include "cli/listed_model.h"

#include <vector>

#include "config/data_files.h"
#include "config/printer_list.h"
#include "core/code_page.h"

namespace vorn::cli {

std::string ListedModel(const std::string& filesDir, const std::string& port) {
  std::vector<PrinterEntry> entries;
  if (!ReadPrinterList(filesDir + kPrinterListFileName, SystemAnsiCodePage(), entries).ok()) return {};
  for (const PrinterEntry& entry : entries) {
    if (entry.portString == port) return entry.name;
  }
  return {};
}

}  // namespace vorn::cli
