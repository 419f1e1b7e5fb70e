#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/stored_files.h"
#include "app/stored_names.h"
#include "core/bytes.h"
#include "image/mono_bitmap.h"
#include "protocol/key_channel.h"

namespace vorn {

// The two file managers: the plain one, and the one the models listed under
// "DLFile_Oak" get (images only, printed at a position of their own).
enum class FileManagerVariant { kPlain, kOak };

// The file manager the selected printer gets: the Oak one when its model is
// listed under "DLFile_Oak".
[[nodiscard]] FileManagerVariant FileManagerVariantOf(App& app);

// True for the models that take images as ZPL graphics and print them with
// a ZPL label (Hawthorn and Laurel) in the plain file manager.
[[nodiscard]] bool TakesZplGraphics(std::string_view model);

// The class word of a kind with its quotes, as the command lines send it.
[[nodiscard]] std::string_view QuotedFileClass(StoredFileKind kind);

// The widest image a printer prints: 1248 dots when it answered "300" to
// "dpi", 864 otherwise.
[[nodiscard]] std::uint32_t MaxImageWidth(std::string_view dpiAnswer);

// The ZPL graphic command that stores an image on the printers that take
// images as ZPL: "~DGE:" NAME "," TOTAL "," ROW "," and the rows as hex
// digits. The rows are the image's own (no rounding of the height), each
// ceil(width / 8) bytes as in the image record; ROW is that length and TOTAL
// ROW × height, so the numbers always agree with the digits that follow.
[[nodiscard]] std::string ZplGraphicCommand(std::string_view storedName, const image::MonoBitmap& bitmap);

// The ZPL label that prints a stored graphic on those printers.
[[nodiscard]] std::string ZplGraphicPrintJob(std::string_view storedName);

// One download as the download group states it.
struct FileDownloadRequest {
  StoredFileKind kind = StoredFileKind::kImage;
  std::string path;
  // The command language chosen for a template; empty when none is.
  std::string language;
  double scale = 1.0;
  int storage = kStorageFlash;
};

// What the start of a download came to.
struct FileDownloadStart {
  enum class Outcome {
    // A check or a step failed: its message has been shown, the port released.
    kStopped,
    // The announcement was answered "OK": `data` goes to the worker sender on
    // the held port.
    kTransfer,
    // The image was sent as a ZPL graphic and the printer lists images: the
    // port is released; `images` and `capacity` are the refreshed figures.
    kGraphicStored,
    // The graphic was sent but the image list came back empty: nothing more
    // happens until the download button is pressed again.
    kGraphicUnconfirmed,
  };
  Outcome outcome = Outcome::kStopped;
  Bytes data;
  std::string storedName;
  std::vector<StoredFile> images;
  std::optional<StorageCapacity> capacity;
};

// The auto template as the printer reports it.
struct AutoTemplate {
  // The name the print and delete commands take (the answer without its
  // last character) and the list's item for it.
  std::string name;
  std::string item;
  // True when "autoform_switch" answered "on".
  bool automatic = false;

  friend bool operator==(const AutoTemplate&, const AutoTemplate&) = default;
};

// What the file manager does with the printer's storage: the download's
// start, the capacity, the image, template and auto-template lists, print
// and delete. The window shows what these return; every message box of the
// operations is shown here, once. The port is held with KeyOpenOnce and
// released with KeyCloseIfOpen as each operation states.
class FileStore {
 public:
  FileStore(App& app, KeyChannel& channel, FileManagerVariant variant);

  // True for the models whose images travel and print as ZPL graphics
  // (Hawthorn and Laurel) in the plain file manager.
  [[nodiscard]] bool zplGraphics() const;
  // True when the template and auto-template sections are offered: the plain
  // file manager for a Hawthorn, by model or by listed name.
  [[nodiscard]] bool templatesOffered() const;

  // The capacity of `storage`; its remaining number is kept for the room
  // check of the next download. Nothing when the query failed (the number of
  // the last good query stays). The port stays held.
  std::optional<StorageCapacity> queryCapacity(int storage);
  void noteCapacity(const StorageCapacity& capacity) { remainingCapacity_ = capacity.remaining; }

  // The printer's resolution answer on the held port (the port is held
  // first); empty when it answered nothing.
  std::string askResolution();

  // Starts a download: the checks, the conversion of an image, the room
  // check, the announcement and its "OK" (or the ZPL graphic).
  FileDownloadStart startDownload(const FileDownloadRequest& request);

  // Images. Each holds the port and releases it at the end; nothing when the
  // port could not be held (a list: or the printer answered nothing).
  std::optional<std::vector<StoredFile>> listImages();
  [[nodiscard]] bool deleteImages(const std::vector<StoredFile>& images);
  // With no image, "msgsi" is shown. `position` is the Oak file manager's
  // print position.
  void printImage(const std::optional<StoredFile>& image, const std::string& position);
  // The selection check of delete selected: false ("msgsi" shown) without one.
  [[nodiscard]] bool imageSelected(const std::optional<StoredFile>& image);

  // Templates: the list (after the "labels" answer a read that clears what
  // else the printer sent), print, delete (no polling).
  std::optional<std::vector<StoredFile>> listTemplates();
  void printTemplate(const StoredFile& label);
  [[nodiscard]] bool deleteTemplates(const std::vector<StoredFile>& labels);

  // Auto templates: read, switch the automatic label mode (saved, then the
  // printer restarts), print and delete.
  std::optional<AutoTemplate> readAutoTemplate();
  void switchAutomatic(bool on);
  void printAutoTemplate(const std::string& name);
  [[nodiscard]] bool deleteAutoTemplate(const std::string& name);

  // Closing the window: the ZPL print port and the held port are closed.
  void close();

  [[nodiscard]] long long remainingCapacity() const { return remainingCapacity_; }

 private:
  std::string text(std::string_view key) { return app_.ReadLangText(key); }
  FileDownloadStart stop();
  std::optional<Bytes> imageRecordOf(const FileDownloadRequest& request, image::MonoBitmap& bitmap);
  FileDownloadStart storeGraphic(const std::string& storedName, const image::MonoBitmap& bitmap, int storage);
  void printGraphic(const std::string& name);
  void discardPending();

  App& app_;
  KeyChannel& channel_;
  FileManagerVariant variant_;
  long long remainingCapacity_ = 0;
};

}  // namespace vorn
