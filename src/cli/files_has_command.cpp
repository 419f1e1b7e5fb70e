/*
 * Answers whether the printer already holds the file that a download of FILE would store. parse
 * turns the words into a class and the stored name. RunFilesHas then reads that class's list over
 * one protocol session and matches the entries by storage and exact name. The answer goes both to
 * the output line and to the report's "present" field, and nothing is written to the printer's
 * storage.
 */
#include "cli/files_has_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/stored_files.h"
#include "app/stored_names.h"
#include "cli/file_download_command.h"
#include "cli/protocol_session.h"
#include "cli/storage_option.h"
#include "core/file_system.h"
#include "protocol/key_commands.h"
#include "transfer/stored_files.h"

namespace vorn::cli {

namespace {

struct HasRequest {
  std::string fileClass;
  std::string storedName;
  StorageChoice storage = StorageChoice::Flash;
};

// Takes the words by value because TakeStorageOption removes the option from the vector it is
// given. After that the words are files, has, kind and FILE, optionally followed by --language
// LANG.
std::optional<HasRequest> parse(std::vector<std::string> words) {
  const auto storage = TakeStorageOption(words);
  if (!storage || words.size() < 4) return std::nullopt;
  const std::string& kind = words[2];
  const std::string fileName = FileNameOf(words[3]);
  std::string language = "ZPL";
  // --language is accepted only for a template and only as the last two words. For example, "files
  // has template card --language DPL" has six words and picks DPL, while the same words with font
  // are a usage error.
  if (words.size() == 6 && words[4] == "--language" && kind == "template") {
    const auto offered = TemplateLanguage(words[5]);
    if (!offered) return std::nullopt;
    language = *offered;
  } else if (words.size() != 4) {
    return std::nullopt;
  }
  HasRequest request;
  request.storage = *storage;
  if (kind == "font") {
    request.fileClass = "fonts";
    request.storedName = fileName;
  } else if (kind == "image" || kind == "template") {
    const StoredFileKind fileKind = kind == "image" ? StoredFileKind::kImage : StoredFileKind::kTemplate;
    request.fileClass = std::string(StoredFileClass(fileKind));
    request.storedName = StoredNameOf(fileKind, fileName, language);
  } else {
    return std::nullopt;
  }
  return request;
}

}  // namespace

int RunFilesHas(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const auto request = parse(words);
  if (!request) {
    std::fprintf(context.err,
                 "vornctl: files has needs font, image or template and a FILE, and takes --storage ram|flash "
                 "and, for a template, --language ZPL|DPL|EPL|TSPL (see vornctl --help)\n");
    return kExitUsage;
  }
  const char* storage = StorageWord(request->storage);
  context.report.set("class", request->fileClass);
  context.report.set("storage", storage);
  context.report.set("name", request->storedName);
  ProtocolSession session(port, context);
  if (!session.openChannel()) return session.openFailure();
  const std::string answer = KeyGetVal(session.channel(), "\"" + request->fileClass + "\"");
  const int result = session.selected().LastPortError;
  session.channel().KeyClose();
  if (result != kPrtOk) return session.fail("reading the list of " + request->fileClass, result);
  // One list answer holds entries of both storages, so each entry's storage code must equal the
  // requested one as well as its name.
  const int wanted = request->storage == StorageChoice::Ram ? kStorageRam : kStorageFlash;
  const std::vector<StoredFile> files = ParseStoredFiles(answer);
  const bool present = std::any_of(files.begin(), files.end(), [&](const StoredFile& file) {
    return file.storage == wanted && file.name == request->storedName;
  });
  context.report.set("present", present);
  std::fprintf(context.out, "%s %s: %s\n", storage, request->storedName.c_str(), present ? "stored" : "not stored");
  return kExitOk;
}

}  // namespace vorn::cli
