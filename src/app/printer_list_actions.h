#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "config/printer_list.h"

namespace vorn {

// Catalogue keys of the list-file failures: "{0}" is the file, "{1}" the reason.
inline constexpr const char* kPrinterListReadErrorKey = "FormPrinterManage_ErrReadList";
inline constexpr const char* kPrinterListSaveErrorKey = "FormPrinterManage_ErrSaveList";

// Why the list-file operation failed, in the current language (the system's
// own text for a refused system call).
std::string PrinterListFaultReason(App& app, const PrinterListStatus& status);
// The text of `key` with the file and the reason filled in.
std::string PrinterListFaultMessage(App& app, const char* key, const std::string& path,
                                    const PrinterListStatus& status);

// The main window's list: LoadPrinterList of the data folder's file with the
// first offered model as default entry. A file that could not be read, or
// whose default entry could not be written, shows the error box.
std::vector<PrinterEntry> LoadPrinterListReporting(App& app, const std::vector<std::string>& modelNames);

// The delete button is enabled exactly while the list holds more than one entry.
[[nodiscard]] bool CanDeletePrinter(std::size_t count);

struct PrinterDeletion {
  PrinterListStatus status;
  std::size_t selected = 0;  // the row to select next
};

// Removes the entry at `index` and saves the list; the entry now at that
// position is selected next (the previous one when the last was removed). When
// the save fails, `entries` stays as it was, matching the file; an index
// outside the list is kNoSuchEntry.
PrinterDeletion DeletePrinterEntry(const std::string& path, std::vector<PrinterEntry>& entries, std::size_t index,
                                   int codePage);

// The main window's delete button: asks "FormMain_Label_MSGDeletePrinter", then
// deletes; a failed save shows the file and the reason. The row to select
// next, or nothing when nothing was deleted (cancelled, failed, or not more
// than one entry).
std::optional<std::size_t> DeleteSelectedPrinter(App& app, std::vector<PrinterEntry>& entries, std::size_t index);

}  // namespace vorn
