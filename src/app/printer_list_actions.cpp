/*
 * Turns printer-list file results into operator messages and drives the main window's load and
 * delete actions. LoadPrinterListReporting and DeleteSelectedPrinter take the path from
 * PrinterListPath and the system ANSI code page, call the list-file layer, and on a failed status
 * show an error box built by PrinterListFaultMessage. That message is the catalogue text with the
 * path and the reason from PrinterListFaultReason. DeletePrinterEntry works on a copy, so the
 * caller's vector changes only after the file was saved.
 */
#include "app/printer_list_actions.h"

#include <algorithm>
#include <system_error>

#include "app/printer_manage.h"
#include "core/code_page.h"
#include "core/text_helpers.h"

namespace vorn {
std::string PrinterListFaultReason(App& app, const PrinterListStatus& status) {
  switch (status.fault) {
    case PrinterListFault::kNone:
      return {};
    case PrinterListFault::kFileError:
      // status.error is read as a system error code, so the reason is the platform's own message
      // for that code.
      return std::system_category().message(status.error);
    case PrinterListFault::kTooLarge:
      return app.ReadLangText("FormPrinterManage_ErrListTooLarge");
    case PrinterListFault::kNotStorable:
      return app.ReadLangText("FormPrinterManage_ErrNotStorable");
    case PrinterListFault::kNoSuchEntry:
      return app.ReadLangText("FormPrinterManage_ErrEntryGone");
  }
  // Reached only for a fault value outside the listed cases; the reason is then empty.
  return {};
}

std::string PrinterListFaultMessage(App& app, const char* key, const std::string& path,
                                    const PrinterListStatus& status) {
  // The reason goes in first, so that a file name holding "{1}" stays as it is.
  return ReplaceFirst(ReplaceFirst(app.ReadLangText(key), "{1}", PrinterListFaultReason(app, status)), "{0}", path);
}

std::vector<PrinterEntry> LoadPrinterListReporting(App& app, const std::vector<std::string>& modelNames) {
  const std::string path = PrinterListPath(app);
  // An empty model list passes an empty default name to LoadPrinterList.
  PrinterListLoad load =
      LoadPrinterList(path, modelNames.empty() ? std::string() : modelNames.front(), SystemAnsiCodePage());
  // The read failure comes first: when both statuses failed, only the read error is shown.
  if (!load.readStatus.ok()) {
    app.messages.ShowErrorBox(PrinterListFaultMessage(app, kPrinterListReadErrorKey, path, load.readStatus));
  } else if (!load.writeStatus.ok()) {
    app.messages.ShowErrorBox(PrinterListFaultMessage(app, kPrinterListSaveErrorKey, path, load.writeStatus));
  }
  // The entries are returned even after a reported failure, so the window still shows whatever was
  // loaded.
  return std::move(load.entries);
}

bool CanDeletePrinter(std::size_t count) { return count > 1; }

PrinterDeletion DeletePrinterEntry(const std::string& path, std::vector<PrinterEntry>& entries, std::size_t index,
                                   int codePage) {
  if (index >= entries.size()) {
    return {{PrinterListFault::kNoSuchEntry, 0}, 0};
  }
  // Erasing from a copy keeps `entries` equal to the file when SavePrinterList fails.
  std::vector<PrinterEntry> remaining = entries;
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  PrinterDeletion deletion{SavePrinterList(path, remaining, codePage), index};
  if (deletion.status.ok()) {
    entries = std::move(remaining);
    // Removing index 2 of three entries leaves two, so min(2, 1) selects the new last row 1;
    // removing index 0 of three selects row 0.
    deletion.selected = std::min(index, entries.size() - 1);
  }
  return deletion;
}

std::optional<std::size_t> DeleteSelectedPrinter(App& app, std::vector<PrinterEntry>& entries, std::size_t index) {
  // Fewer than two entries or an index outside the list returns nothing without asking; otherwise
  // the confirmation is shown, and Cancel also returns nothing.
  if (!CanDeletePrinter(entries.size()) || index >= entries.size() ||
      !app.messages.AskOkCancel(app.ReadLangText("FormMain_Label_MSGDeletePrinter"))) {
    return std::nullopt;
  }
  const std::string path = PrinterListPath(app);
  const PrinterDeletion deletion = DeletePrinterEntry(path, entries, index, SystemAnsiCodePage());
  if (!deletion.status.ok()) {
    app.messages.ShowErrorBox(PrinterListFaultMessage(app, kPrinterListSaveErrorKey, path, deletion.status));
    return std::nullopt;
  }
  return deletion.selected;
}

}  // namespace vorn
