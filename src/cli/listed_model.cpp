/*
 * Finds a printer's entry, and from it its model name, by its port in the printer list.
 */
#include "cli/listed_model.h"

#include <vector>

#include "config/data_files.h"
#include "core/code_page.h"

namespace vorn::cli {

std::string PrinterListOf(const VornctlContext& context) {
  // The default file name is joined to filesDir as it is, with no separator added.
  return context.printerListPath.empty() ? context.filesDir + kPrinterListFileName : context.printerListPath;
}

std::optional<PrinterEntry> ListedEntry(const VornctlContext& context, const std::string& port) {
  std::vector<PrinterEntry> entries;
  // A list that cannot be read gives nothing, the same as a port listed nowhere; the first
  // matching entry wins.
  if (!ReadPrinterList(PrinterListOf(context), SystemAnsiCodePage(), entries).ok()) return std::nullopt;
  for (PrinterEntry& entry : entries) {
    if (entry.portString == port) return std::move(entry);
  }
  return std::nullopt;
}

std::string ListedModel(const VornctlContext& context, const std::string& port) {
  const std::optional<PrinterEntry> entry = ListedEntry(context, port);
  return entry ? entry->name : std::string();
}

}  // namespace vorn::cli
