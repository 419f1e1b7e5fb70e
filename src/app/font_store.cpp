/*
 * Lists, deletes, test-prints and announces fonts stored on the printer over the key channel.
 * Overview and deleteFonts each hold the port with KeyOpenOnce, make their reads and release it
 * with KeyCloseIfOpen; listFonts and queryCapacity expect the port to be held already. The
 * remaining figure from the last successful capacity query is kept and used by announceFont's room
 * check.
 */
#include "app/font_store.h"

#include "app/font_test_job.h"
#include "core/code_page.h"
#include "core/text_helpers.h"
#include "models/type_list.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/stored_files.h"

namespace vorn {

namespace {

// The models whose font test is a ZPL job whatever their command language.
constexpr std::string_view kSumacPrintFontText = "Sumac_PrintFontText";

}  // namespace

FontStore::FontStore(App& app, KeyChannel& channel) : app_(app), channel_(channel) {}

std::optional<std::vector<StoredFile>> FontStore::listFonts() {
  // An empty answer becomes nothing rather than a list, so the caller can tell a printer that said
  // nothing apart from one that listed its fonts.
  const std::string answer = KeyGetVal(channel_, kValFonts);
  if (answer.empty()) return std::nullopt;
  return ParseStoredFiles(answer);
}

std::optional<StorageCapacity> FontStore::queryCapacity(int storage) {
  const std::optional<StorageCapacity> capacity = QueryCapacity(channel_, storage);
  if (capacity) remainingCapacity_ = capacity->remaining;
  return capacity;
}

std::optional<FontStore::Overview> FontStore::overview() {
  if (!channel_.KeyOpenOnce()) return std::nullopt;
  Overview overview;
  overview.fonts = listFonts();
  // The overview always queries flash storage; a failed query leaves the kept remaining figure
  // unchanged.
  overview.capacity = queryCapacity(kStorageFlash);
  channel_.KeyCloseIfOpen();
  return overview;
}

bool FontStore::deleteFonts(const std::vector<StoredFile>& fonts, int storage,
                            std::optional<StorageCapacity>& capacity) {
  if (!channel_.KeyOpenOnce()) return false;
  for (const StoredFile& font : fonts) {
    // A failed write is not the end: the polls find no "OK" and the list that
    // follows shows what the printer still holds.
    static_cast<void>(SendDelete(channel_, kValFonts, StorageNamePrefix(font.storage) + font.name));
    static_cast<void>(AwaitDeleteDone(channel_));
  }
  // The capacity after the deletions is written into the caller's variable, and it is empty when
  // the query failed.
  capacity = queryCapacity(storage);
  channel_.KeyCloseIfOpen();
  return true;
}

void FontStore::printTest(const StoredFile& font, const std::string& testText, const std::string& width,
                          const std::string& height, bool utf8) {
  if (!channel_.KeyOpenOnce()) return;
  const SelectedPrinter& printer = app_.printer;
  const std::optional<std::string> job =
      BuildFontTestJob({InList(printer.PrtBasName, ReadTypeListKey(app_.files, kSumacPrintFontText)),
                        printer.CurProtocolType, font.name, StorageNamePrefix(font.storage), testText, width, height});
  if (!job) return;
  // The job text is converted to UTF-8 or to the system's ANSI code page before writing, depending
  // on utf8.
  const int written = app_.printerLib.TsplWriteData(TextToCodePage(*job, utf8 ? kCodePageUtf8 : SystemAnsiCodePage()));
  app_.printer.LastPortError = written;
  if (written != kPrtOk) {
    app_.messages.ShowErrorBox(text(kErrWriteData));
    return;
  }
  channel_.KeyCloseIfOpen();
}

std::optional<Bytes> FontStore::announceFont(const std::string& path, const std::string& storedName, int storage) {
  // Held, not merely opened, so that the transfer's release closes it.
  if (!channel_.KeyOpenOnce()) return std::nullopt;
  std::optional<Bytes> file = ReadFileBytes(path);
  if (!file) {
    releaseWith(text("_Err_FileNotExist"));
    return std::nullopt;
  }
  // A file larger than the last known remaining capacity is refused before anything is announced;
  // for example, 4000 bytes against 3500 remaining stops here.
  if (remainingCapacity_ < static_cast<long long>(file->size())) {
    channel_.KeyCloseIfOpen();
    app_.messages.ShowWarningBox(text("mNoSP"));
    return std::nullopt;
  }
  if (SendKeyDownload(channel_, kValFonts, StorageNamePrefix(storage) + storedName) || !ReadDownloadReady(channel_)) {
    releaseWith(text("FormGDL_ErrIO"));
    return std::nullopt;
  }
  return file;
}

void FontStore::releaseWith(const std::string& message) {
  channel_.KeyCloseIfOpen();
  app_.messages.ShowErrorBox(message);
}

}  // namespace vorn
