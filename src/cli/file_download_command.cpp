/*
 * Parses and runs image, template and autoform downloads. RunFileDownload checks the file's name
 * and derives its stored name. It then converts an image to a one-bit bitmap, or reads any other
 * file as it is, and opens a protocol session, where an image wider than the printer allows is
 * refused. Images for models that take ZPL graphics go to storeGraphic, which writes a ZPL command
 * and then looks for the name in the printer's image list. Every other file goes to sendFile,
 * which checks the room, announces the prefixed name and sends the frames with a WorkerSender.
 */
#include "cli/file_download_command.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/file_store.h"
#include "app/stored_files.h"
#include "app/stored_names.h"
#include "cli/download_checks.h"
#include "cli/listed_model.h"
#include "cli/protocol_session.h"
#include "cli/storage_option.h"
#include "cli/transfer_report.h"
#include "core/bytes.h"
#include "core/file_system.h"
#include "core/text_helpers.h"
#include "image/image_conversion.h"
#include "image/image_record.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/stored_files.h"
#include "transfer/worker_sender.h"

namespace vorn::cli {

namespace {

// The template languages in the file manager's spelling; TemplateLanguage returns this spelling
// whatever case was typed.
constexpr std::string_view kLanguages[] = {"ZPL", "DPL", "EPL", "TSPL"};
// The printer stores a ZPL graphic before it lists it.
constexpr int kGraphicStoreWaitMs = 1000;

struct FileRequest {
  StoredFileKind kind = StoredFileKind::kImage;
  std::string file;
  double scale = 1.0;
  // The file manager's preselected command language.
  std::string language = "ZPL";
  StorageChoice storage = StorageChoice::Flash;
  bool fast = false;
  std::string model;
};

int usageError(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl --help)\n", message.c_str());
  return kExitUsage;
}

int printerError(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s\n", message.c_str());
  return kExitPrinterError;
}

// Only the scales the file manager offers pass, compared as numbers: "2" and "2.0" both give 2.0,
// "1.25" is refused, and "2x" is refused because strtod stops before the end.
std::optional<double> offeredScale(const std::string& value) {
  char* end = nullptr;
  const double scale = std::strtod(value.c_str(), &end);
  for (const double offered : {1.0, 1.5, 2.0, 2.5, 3.0}) {
    if (!value.empty() && *end == '\0' && scale == offered) return scale;
  }
  return std::nullopt;
}

// words is taken by value because TakeStorageOption takes the storage option out of it before the
// positional words are read.
std::optional<FileRequest> parse(std::vector<std::string> words, VornctlContext& context, int& exitCode) {
  exitCode = kExitUsage;
  const auto storage = TakeStorageOption(words);
  FileRequest request;
  // Any kind word other than image or template means autoform, the only other word IsFileDownload
  // lets through.
  request.kind = words[1] == "image"      ? StoredFileKind::kImage
                 : words[1] == "template" ? StoredFileKind::kTemplate
                                          : StoredFileKind::kAutoTemplate;
  // A storage option that TakeStorageOption rejects, a missing FILE, or an option in FILE's place
  // ends in a usage error.
  if (!storage || words.size() < 3 || words[2].starts_with("--")) {
    usageError(context, "download " + words[1] + " needs a FILE and takes --storage ram|flash once");
    return std::nullopt;
  }
  request.storage = *storage;
  request.file = words[2];
  const bool image = request.kind == StoredFileKind::kImage;
  for (std::size_t i = 3; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    // --scale is taken only for images and --language only for templates and autoforms, while
    // --model is taken for any kind. Any other word, or a value that fails its check, refuses the
    // whole command.
    if (word == "--fast") {
      request.fast = true;
    } else if (word == "--scale" && image && hasValue && offeredScale(words[i + 1])) {
      request.scale = *offeredScale(words[++i]);
    } else if (word == "--language" && !image && hasValue && TemplateLanguage(words[i + 1])) {
      request.language = *TemplateLanguage(words[++i]);
    } else if (word == "--model" && hasValue) {
      request.model = words[++i];
    } else {
      usageError(context, "download " + words[1] + ": cannot use '" + word + "'" +
                              (hasValue && word.starts_with("--") ? " " + words[i + 1] : ""));
      return std::nullopt;
    }
  }
  return request;
}

// Sends the image as a ZPL graphic, as the file manager does for the models
// that take images that way, and looks for it in the printer's image list.
int storeGraphic(ProtocolSession& session, VornctlContext& context, const std::string& storedName,
                 const image::MonoBitmap& bitmap) {
  // The graphic goes out as ZPL text through the printer library's write, not through the key
  // channel's download.
  const int written = session.printers().TsplWriteData(TextBytes(ZplGraphicCommand(storedName, bitmap)));
  session.selected().LastPortError = written;
  if (written != kPrtOk) return session.fail("sending the graphic " + storedName, written);
  // After the wait, the image list is read over the key channel, which is closed before the result
  // is judged.
  context.clock.sleepMs(kGraphicStoreWaitMs);
  const std::vector<StoredFile> images = ParseStoredFiles(KeyGetVal(session.channel(), kValBitmaps));
  session.channel().KeyCloseIfOpen();
  const bool listed = std::any_of(images.begin(), images.end(), [&](const StoredFile& file) {
    // Success needs a flash entry with exactly the stored name; the --storage choice plays no part
    // on this path.
    return file.storage == kStorageFlash && file.name == storedName;
  });
  if (!listed) return printerError(context, storedName + ": the printer does not list the graphic it was sent");
  context.report.set("stored_name", storedName);
  context.report.set("storage", "flash");
  context.report.set("zpl_graphic", true);
  std::fprintf(context.out, "stored %s as a ZPL graphic (%u x %u dots)\n", storedName.c_str(), bitmap.width,
               bitmap.height);
  return kExitOk;
}

int sendFile(ProtocolSession& session, VornctlContext& context, const FileRequest& request,
             const std::string& storedName, Bytes data) {
  KeyChannel& channel = session.channel();
  // The storage is turned into the printer's numeric code for the name prefix, while the room
  // check takes the choice itself.
  const int storage = request.storage == StorageChoice::Ram ? kStorageRam : kStorageFlash;
  if (const auto refused = RoomRefusal(channel, request.storage, storedName, data.size())) {
    channel.KeyCloseIfOpen();
    return printerError(context, *refused);
  }
  // The printer's storage prefix goes before the stored name, and this prefixed name is both
  // announced and reported.
  const std::string prefixed = StorageNamePrefix(storage) + storedName;
  if (SendKeyDownload(channel, QuotedFileClass(request.kind), prefixed)) {
    const int exitCode = session.failWithLastError("announcing " + prefixed);
    channel.KeyCloseIfOpen();
    return exitCode;
  }
  if (!AnnouncementAnswered(session, context)) {
    channel.KeyCloseIfOpen();
    return session.failWithLastError("waiting for the printer's OK to " + prefixed);
  }
  CliObserver observer(context);
  WorkerSender sender(channel, observer);
  // The size is read before data is moved into the job, because data is moved-from after that.
  const std::size_t size = data.size();
  sender.start(WorkerJob{.file = std::move(data),
                         .storedClass = StoredClass::kBitmaps,
                         .ramStorage = request.storage == StorageChoice::Ram,
                         .fast = request.fast});
  sender.wait();
  observer.endLine();
  if (observer.failure()) return TransferFailed(session, context, *observer.failure());
  context.report.set("stored_name", prefixed);
  context.report.set("storage", StorageWord(request.storage));
  context.report.set("zpl_graphic", false);
  observer.report(size, sender.frameCount());
  std::fprintf(context.out, "stored %s (%zu bytes, %u frames)\n", prefixed.c_str(), size, sender.frameCount());
  if (const auto& after = observer.success()->capacity) {
    std::fprintf(context.out, "capacity: %lld used, %lld remaining\n", after->used, after->remaining);
  }
  return kExitOk;
}

}  // namespace

std::optional<std::string> TemplateLanguage(const std::string& word) {
  for (const std::string_view language : kLanguages) {
    // Both sides are lowered, so "tspl" and "Tspl" both give "TSPL".
    if (AsciiLower(language) == AsciiLower(word)) return std::string(language);
  }
  return std::nullopt;
}

bool IsFileDownload(const std::vector<std::string>& words) {
  return words.size() >= 2 && (words[1] == "image" || words[1] == "template" || words[1] == "autoform");
}

int RunFileDownload(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  int exitCode = kExitOk;
  const auto request = parse(words, context, exitCode);
  if (!request) return exitCode;
  const std::string fileName = FileNameOf(request->file);
  // The name check runs before any conversion or port work, so a refused name fails at once.
  if (const auto refused = StoredNameRefusal(fileName)) return printerError(context, *refused);
  const std::string storedName = StoredNameOf(request->kind, fileName, request->language);

  Bytes data;
  image::MonoBitmap bitmap;
  if (request->kind == StoredFileKind::kImage) {
    image::MonoConversion conversion = image::ConvertImageToMono(request->file, request->scale);
    if (!conversion.ok()) {
      // A conversion failure shows its detail when there is one, otherwise the file and the
      // message key.
      return printerError(context, conversion.result.detail.empty()
                                       ? request->file + ": " + conversion.result.messageKey
                                       : conversion.result.detail);
    }
    bitmap = std::move(conversion.bitmap);
    // The image is sent as its record, while the bitmap is kept for the width check and a possible
    // ZPL graphic.
    data = image::ImageRecord(bitmap);
  } else {
    std::optional<Bytes> file = ReadFileBytes(request->file);
    if (!file) return printerError(context, "cannot read " + request->file);
    data = std::move(*file);
  }

  context.report.set("file", request->file);
  if (request->kind == StoredFileKind::kImage) {
    context.report.set("width", bitmap.width);
    context.report.set("height", bitmap.height);
  }
  ProtocolSession session(port, context);
  if (session.created() != kPrtOk) return session.fail("creating the printer object", session.created());
  if (!session.channel().KeyOpenOnce()) return session.failWithLastError("opening the port");
  if (request->kind == StoredFileKind::kImage) {
    // The widest image the printer takes is derived from its DPI answer; the channel stays open
    // for the download that follows.
    const std::uint32_t widest = MaxImageWidth(KeyGetVal(session.channel(), kValDpi));
    if (bitmap.width > widest) {
      session.channel().KeyCloseIfOpen();
      return printerError(context, request->file + ": " + std::to_string(bitmap.width) +
                                       " dots wide, but the printer prints at most " + std::to_string(widest));
    }
    // A --model word wins; otherwise the model is looked up from the printer list for this port.
    const std::string model = request->model.empty() ? ListedModel(context, port) : request->model;
    if (TakesZplGraphics(model)) return storeGraphic(session, context, storedName, bitmap);
  }
  // Templates, autoforms and images for other models all go through the record download.
  return sendFile(session, context, *request, storedName, std::move(data));
}

}  // namespace vorn::cli
