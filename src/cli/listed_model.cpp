#include "cli/listed_model.h"

#include <vector>

#include "config/data_files.h"
#include "core/code_page.h"

namespace vorn::cli {

std::optional<PrinterEntry> ListedEntry(const std::string& filesDir, const std::string& port) {
  std::vector<PrinterEntry> entries;
  if (!ReadPrinterList(filesDir + kPrinterListFileName, SystemAnsiCodePage(), entries).ok()) return std::nullopt;
  for (PrinterEntry& entry : entries) {
    if (entry.portString == port) return std::move(entry);
  }
  return std::nullopt;
}

std::string ListedModel(const std::string& filesDir, const std::string& port) {
  const std::optional<PrinterEntry> entry = ListedEntry(filesDir, port);
  return entry ? entry->name : std::string();
}

}  // namespace vorn::cli
