/*
 * Does the file manager's work on the printer's storage: downloading images, templates and auto
 * templates, listing, printing and deleting them, and switching the automatic label mode. Each
 * operation holds the key channel's port with KeyOpenOnce and releases it with KeyCloseIfOpen,
 * except where the port is left held for the caller, as when a transfer has been started. On
 * Hawthorn and Laurel in the plain manager, images go a separate way: they are written as a hex
 * ~DGE command and printed through the ESC print port. The figure kept from the last capacity
 * query gates each download's room check.
 */
#include "app/file_store.h"

#include <array>

#include "core/file_system.h"
#include "core/text_helpers.h"
#include "image/image_conversion.h"
#include "image/image_record.h"
#include "image/mono_bmp.h"
#include "models/type_list.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/stored_files.h"

namespace vorn {

namespace {

constexpr std::uint32_t kWidestAt300Dpi = 1248;
constexpr std::uint32_t kWidestOtherwise = 864;
// The printer stores a ZPL graphic before it lists it.
constexpr int kGraphicStoreWaitMs = 1000;
// The auto-template switch: the saved mode takes effect after a restart.
constexpr int kSaveBeforeRestartMs = 1000;
// What the list and auto-template reads clear from the port first.
constexpr std::size_t kDiscardedReadSize = 512;
constexpr std::string_view kModelHawthorn = "Hawthorn";
constexpr std::string_view kModelLaurel = "Laurel";

}  // namespace

// Returns the quoted class word each kind is sent with; the final return falls back to the image
// class for a value outside the enumeration.
std::string_view QuotedFileClass(StoredFileKind kind) {
  switch (kind) {
    case StoredFileKind::kImage:
      return kValBitmaps;
    case StoredFileKind::kTemplate:
      return kValLabels;
    case StoredFileKind::kAutoTemplate:
      return kValAutoform;
  }
  return kValBitmaps;
}

namespace {

// The image's own rows, each ceil(width / 8) bytes, leftmost dot in the
// most significant bit, 1 for black.
Bytes graphicRows(const image::MonoBitmap& bitmap) {
  // Each row is padded to whole bytes: a width of 10 dots gives (10 + 7) / 8 = 2 bytes per row,
  // with the last 6 bits left 0.
  const std::size_t rowBytes = (std::size_t{bitmap.width} + 7) / 8;
  Bytes rows(rowBytes * bitmap.height, 0);
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    for (std::uint32_t x = 0; x < bitmap.width; ++x) {
      // Dot x lands in byte x / 8 of its row at bit 7 - x % 8, so x = 9 sets 0x40 of the row's
      // second byte.
      if (bitmap.black(x, y)) rows[y * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
    }
  }
  return rows;
}

}  // namespace

FileManagerVariant FileManagerVariantOf(App& app) {
  // The model name (PrtBasName) is checked against the type list's "DLFile_Oak" key; the listed
  // name plays no part here.
  return InList(app.printer.PrtBasName, ReadTypeListKey(app.files, "DLFile_Oak")) ? FileManagerVariant::kOak
                                                                                  : FileManagerVariant::kPlain;
}

bool TakesZplGraphics(std::string_view model) { return model == kModelHawthorn || model == kModelLaurel; }

std::uint32_t MaxImageWidth(std::string_view dpiAnswer) {
  return dpiAnswer == "300" ? kWidestAt300Dpi : kWidestOtherwise;
}

std::string ZplGraphicCommand(std::string_view storedName, const image::MonoBitmap& bitmap) {
  const std::size_t rowBytes = (std::size_t{bitmap.width} + 7) / 8;
  // The hex text holds two digits per byte, so a 10 × 3 image gives TOTAL 6, ROW 2 and 12 hex
  // digits.
  return "~DGE:" + std::string(storedName) + "," + std::to_string(rowBytes * bitmap.height) + "," +
         std::to_string(rowBytes) + "," + BytesToHex(graphicRows(bitmap));
}

std::string ZplGraphicPrintJob(std::string_view storedName) {
  return "^XA^PW576^LL220^POI^FO100,100^XGE:" + std::string(storedName) + "^FS^XZ";
}

FileStore::FileStore(App& app, KeyChannel& channel, FileManagerVariant variant)
    : app_(app), channel_(channel), variant_(variant) {}

bool FileStore::zplGraphics() const {
  return variant_ == FileManagerVariant::kPlain && TakesZplGraphics(app_.printer.PrtBasName);
}

bool FileStore::templatesOffered() const {
  // Either name matching Hawthorn is enough, so a printer listed as Hawthorn under another model
  // name also gets the template sections.
  return variant_ == FileManagerVariant::kPlain &&
         (app_.printer.PrtBasName == kModelHawthorn || app_.printer.PrtDefName == kModelHawthorn);
}

std::optional<StorageCapacity> FileStore::queryCapacity(int storage) {
  const std::optional<StorageCapacity> capacity = QueryCapacity(channel_, storage);
  // A failed query leaves the previous figure in place, so the next download's room check still
  // has a number to compare with.
  if (capacity) remainingCapacity_ = capacity->remaining;
  return capacity;
}

std::string FileStore::askResolution() {
  if (!channel_.KeyOpenOnce()) return {};
  return KeyGetVal(channel_, kValDpi);
}

FileDownloadStart FileStore::stop() {
  channel_.KeyCloseIfOpen();
  return {};
}

FileDownloadStart FileStore::startDownload(const FileDownloadRequest& request) {
  const bool imageKind = request.kind == StoredFileKind::kImage;
  // Only images may go without a command language; templates and auto templates stop here when
  // none is chosen.
  if (request.language.empty() && !imageKind) {
    app_.messages.ShowErrorBox(text("_Err_Select_PPL"));
    return {};
  }
  // An empty path stops silently for images and templates; an auto template goes on to the
  // existence check.
  if (request.path.empty() && request.kind != StoredFileKind::kAutoTemplate) return {};
  if (!FileExists(request.path)) {
    app_.messages.ShowErrorBox(text("_Err_FileNotExist"));
    return {};
  }
  if (!channel_.KeyOpenOnce()) return {};

  const std::string storedName = StoredNameOf(request.kind, FileNameOf(request.path), request.language);
  image::MonoBitmap bitmap;
  std::optional<Bytes> data;
  if (imageKind) {
    data = imageRecordOf(request, bitmap);
    if (!data) return stop();
    // ZPL graphics skip the room check and the announcement, because the ~DGE command carries the
    // whole image itself.
    if (zplGraphics()) return storeGraphic(storedName, bitmap, request.storage);
  } else {
    data = ReadFileBytes(request.path);
    if (!data) {
      app_.messages.ShowErrorBox(text("_Err_FileNotExist"));
      return stop();
    }
  }
  // The room check uses the figure from the last capacity query. For example, 5000 bytes against
  // 4096 remaining shows "mNoSP" and releases the port.
  if (remainingCapacity_ < static_cast<long long>(data->size())) {
    channel_.KeyCloseIfOpen();
    app_.messages.ShowWarningBox(text("mNoSP"));
    return {};
  }
  // A true result from SendKeyDownload counts as a failed send, and the printer must then answer
  // ready; either failure releases the port and shows the I/O error.
  if (SendKeyDownload(channel_, QuotedFileClass(request.kind), StorageNamePrefix(request.storage) + storedName) ||
      !ReadDownloadReady(channel_)) {
    channel_.KeyCloseIfOpen();
    app_.messages.ShowErrorBox(text("FormGDL_ErrIO"));
    return {};
  }
  // On success the port stays held, so the sender of data can use it.
  FileDownloadStart start;
  start.outcome = FileDownloadStart::Outcome::kTransfer;
  start.data = std::move(*data);
  start.storedName = storedName;
  return start;
}

// Converts the image to the scratch bitmap, checks its width against the
// printer's resolution and makes the image record of it. The message of a
// failed step has been shown when nothing comes back.
std::optional<Bytes> FileStore::imageRecordOf(const FileDownloadRequest& request, image::MonoBitmap& bitmap) {
  const std::string& converted = app_.folders.ConvertedImagePath;
  image::ConversionResult result = image::ConvertToMonoBitmap(request.path, converted, request.scale);
  // The width limit depends on the printer's resolution answer, read on the held port; each later
  // step runs only if the one before it succeeded.
  if (result.ok()) result = image::CheckImageWidth(converted, MaxImageWidth(KeyGetVal(channel_, kValDpi)));
  std::optional<Bytes> file;
  if (result.ok()) file = ReadFileBytes(converted);
  image::MonoBitmapRead read;
  if (file) read = image::ReadMonoBitmap(*file);
  if (!result.ok() || !file || !read.ok()) {
    // If conversion and the width check passed but a read failed, the generic conversion message
    // is shown with the converted file's path. Otherwise the failing step's own message key and
    // detail are shown.
    const std::string detail = result.ok() ? converted : result.detail;
    app_.messages.ShowErrorBox(text(result.ok() ? "_Err_ImageToBitmap" : result.messageKey) +
                               (detail.empty() ? "" : "\r\n" + detail));
    return std::nullopt;
  }
  bitmap = std::move(read.bitmap);
  return image::ImageRecord(bitmap);
}

FileDownloadStart FileStore::storeGraphic(const std::string& storedName, const image::MonoBitmap& bitmap, int storage) {
  if (!channel_.KeyOpen()) return stop();
  const std::string command = ZplGraphicCommand(storedName, bitmap);
  // The ~DGE command goes out through the TSPL write directly, not as a key command, and its
  // result is stored as the last port error.
  const int written = app_.printerLib.TsplWriteData(TextBytes(command));
  app_.printer.LastPortError = written;
  if (written != kPrtOk) {
    channel_.KeyCloseIfOpen();
    app_.messages.ShowErrorBox(text(kErrWriteData));
    return {};
  }
  channel_.clock().sleepMs(kGraphicStoreWaitMs);
  const std::string answer = KeyGetVal(channel_, kValBitmaps);
  FileDownloadStart start;
  start.storedName = storedName;
  // An empty image list after the wait leaves the port held and reports the graphic as
  // unconfirmed.
  if (answer.empty()) {
    start.outcome = FileDownloadStart::Outcome::kGraphicUnconfirmed;
    return start;
  }
  start.outcome = FileDownloadStart::Outcome::kGraphicStored;
  start.images = ParseStoredFiles(answer);
  // The capacity for the request's storage is read again while the port is still held, which also
  // updates the kept remaining figure.
  start.capacity = queryCapacity(storage);
  channel_.KeyCloseIfOpen();
  return start;
}

std::optional<std::vector<StoredFile>> FileStore::listImages() {
  if (!channel_.KeyOpenOnce()) return std::nullopt;
  const std::string answer = KeyGetVal(channel_, kValBitmaps);
  channel_.KeyCloseIfOpen();
  if (answer.empty()) return std::nullopt;
  return ParseStoredFiles(answer);
}

bool FileStore::deleteImages(const std::vector<StoredFile>& images) {
  if (!channel_.KeyOpenOnce()) return false;
  for (const StoredFile& image : images) {
    // A failed write is not the end: the polls find no "OK" and the next
    // list shows what the printer still holds.
    static_cast<void>(SendDelete(channel_, kValBitmaps, StorageNamePrefix(image.storage) + image.name));
    static_cast<void>(AwaitDeleteDone(channel_));
  }
  channel_.KeyCloseIfOpen();
  return true;
}

bool FileStore::imageSelected(const std::optional<StoredFile>& image) {
  if (!channel_.KeyOpenOnce()) return false;
  // With an image selected, the port stays held for the caller's print or delete; without one, it
  // is released before the message.
  if (image) return true;
  channel_.KeyCloseIfOpen();
  app_.messages.ShowInfoBox(text("msgsi"), kCaptionWarn);
  return false;
}

void FileStore::printImage(const std::optional<StoredFile>& image, const std::string& position) {
  if (!imageSelected(image)) return;
  if (zplGraphics()) {
    printGraphic(image->name);
    return;
  }
  // Only the Oak manager sends the print start position before the print command.
  if (variant_ == FileManagerVariant::kOak) static_cast<void>(KeySetValLower(channel_, kValPicStartPos, position));
  static_cast<void>(KeyDoArgs(channel_, kDoPrint, kValBitmaps, image->name));
  channel_.KeyCloseIfOpen();
}

// The ZPL label goes through the print handle on a port of its own. The held
// port is released first and the print port closed after the write: on a
// port only one opener may hold (USB, a serial line) either would otherwise
// shut the other out for the rest of the showing.
void FileStore::printGraphic(const std::string& name) {
  channel_.KeyCloseIfOpen();
  PrinterLib& printers = app_.printerLib;
  const int opened = printers.EscOpenPort(app_.printer.CurPortString);
  app_.printer.LastPortError = opened;
  if (!PortOpened(opened)) {
    channel_.showOpenError(opened);
    return;
  }
  const int written = printers.EscWriteData(TextBytes(ZplGraphicPrintJob(name)));
  app_.printer.LastPortError = written;
  printers.EscClosePort();
  if (written != kPrtOk) app_.messages.ShowErrorBox(text(kErrWriteData));
}

void FileStore::discardPending() {
  // One read of up to kDiscardedReadSize bytes is made and dropped; anything beyond that stays
  // pending, and the read's result is ignored.
  std::array<std::uint8_t, kDiscardedReadSize> pending{};
  std::size_t count = 0;
  static_cast<void>(app_.printerLib.TsplReadData(pending, count));
}

std::optional<std::vector<StoredFile>> FileStore::listTemplates() {
  if (!channel_.KeyOpenOnce()) return std::nullopt;
  const std::string answer = KeyGetVal(channel_, kValLabels);
  // The clearing read follows the labels answer, so whatever else the printer sent does not get
  // mixed into the next command's answer.
  discardPending();
  channel_.KeyCloseIfOpen();
  return ParseStoredFiles(answer);
}

void FileStore::printTemplate(const StoredFile& label) {
  if (!channel_.KeyOpenOnce()) return;
  static_cast<void>(KeyDoArgs(channel_, kDoPrint, kValLabels, StorageNamePrefix(label.storage) + label.name));
  channel_.KeyCloseIfOpen();
}

bool FileStore::deleteTemplates(const std::vector<StoredFile>& labels) {
  if (!channel_.KeyOpenOnce()) return false;
  for (const StoredFile& label : labels) {
    // Templates are deleted without waiting for each deletion to finish, unlike images and fonts.
    static_cast<void>(SendDelete(channel_, kValLabels, StorageNamePrefix(label.storage) + label.name));
  }
  channel_.KeyCloseIfOpen();
  return true;
}

std::optional<AutoTemplate> FileStore::readAutoTemplate() {
  if (!channel_.KeyOpenOnce()) return std::nullopt;
  // Here the clearing read comes before the auto-template query, so leftover input does not become
  // its answer.
  discardPending();
  const std::string answer = KeyGetVal(channel_, kValAutoform);
  std::optional<AutoTemplate> found;
  if (!answer.empty()) {
    AutoTemplate autoTemplate;
    autoTemplate.name = AutoTemplateName(answer);
    autoTemplate.item = AutoTemplateItem(autoTemplate.name);
    // The switch is read only when an auto template was reported; any answer other than "on"
    // counts as off.
    autoTemplate.automatic = KeyGetVal(channel_, kValAutoformSwitch) == "on";
    found = std::move(autoTemplate);
  }
  channel_.KeyCloseIfOpen();
  return found;
}

void FileStore::switchAutomatic(bool on) {
  if (!channel_.KeyOpenOnce()) return;
  static_cast<void>(KeySetValLower(channel_, kValAutoformSwitch, on ? "on" : "off"));
  static_cast<void>(KeyDo(channel_, kDoSaveParam));
  channel_.clock().sleepMs(kSaveBeforeRestartMs);
  channel_.KeyClose();
  static_cast<void>(KeyDo(channel_, kDoResetPrinter));
  // The commands above closed the port and destroyed the printer object; the
  // hold ends with them, so the next operation opens the port again.
  channel_.KeyCloseIfOpen();
}

void FileStore::printAutoTemplate(const std::string& name) {
  if (!channel_.KeyOpenOnce()) return;
  static_cast<void>(KeyDoArgs(channel_, kDoPrint, kValAutoform, name));
  channel_.KeyCloseIfOpen();
}

bool FileStore::deleteAutoTemplate(const std::string& name) {
  if (!channel_.KeyOpenOnce()) return false;
  static_cast<void>(SendDelete(channel_, kValAutoform, name));
  channel_.KeyCloseIfOpen();
  return true;
}

void FileStore::close() {
  app_.printerLib.EscClosePort();
  channel_.KeyCloseIfOpen();
}

}  // namespace vorn
