/*
 * Lists stored files for one class or for all four. RunFilesList checks the optional class word,
 * opens one protocol channel and asks each class's list in turn. Each answer goes to printEntries,
 * which writes the lines and fills one shared JSON array. The array goes into the report only
 * after every list has been read.
 */
#include "cli/files_list_command.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "app/stored_files.h"
#include "cli/protocol_session.h"
#include "protocol/key_commands.h"
#include "transfer/stored_files.h"

namespace vorn::cli {

namespace {

// When no class is named, the classes are asked and printed in this order.
constexpr std::array<std::string_view, 4> kClasses = {"fonts", "bitmaps", "labels", "autoform"};

// One printed line per entry of a list answer ("E_simhei.ttf,R:LOGO.GRF"),
// and one entry of the report's "files".
void printEntries(const std::string& answer, const std::string& fileClass, const std::string& prefix, JsonValue& files,
                  VornctlContext& context) {
  for (const StoredFile& file : ParseStoredFiles(answer)) {
    const char* storage = file.storage == kStorageRam ? "ram" : "flash";
    std::fprintf(context.out, "%s%s %s\n", prefix.c_str(), storage, file.name.c_str());
    files.push(JsonValue::object().set("storage", storage).set("class", fileClass).set("name", file.name));
  }
}

}  // namespace

bool IsStoredFileClass(const std::string& word) {
  return std::find(kClasses.begin(), kClasses.end(), word) != kClasses.end();
}

int RunFilesList(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // The words are files, list and at most one class. A fourth word or an unknown class is a usage
  // error.
  if (words.size() > 3 || (words.size() == 3 && !IsStoredFileClass(words[2]))) {
    std::fprintf(context.err,
                 "vornctl: files list takes one of fonts, bitmaps, labels, autoform (see vornctl --help)\n");
    return kExitUsage;
  }
  std::vector<std::string> classes(kClasses.begin(), kClasses.end());
  if (words.size() == 3) {
    classes = {words[2]};
  }
  ProtocolSession session(port, context);
  if (!session.openChannel()) {
    return session.openFailure();
  }
  JsonValue files = JsonValue::array();
  for (const auto& fileClass : classes) {
    const std::string answer = KeyGetVal(session.channel(), "\"" + fileClass + "\"");
    const int result = session.selected().LastPortError;
    // The first failed read ends the command, so later classes are not asked and no files array is
    // reported.
    if (result != kPrtOk) {
      session.channel().KeyClose();
      return session.fail("reading the list of " + fileClass, result);
    }
    printEntries(answer, fileClass, classes.size() == 1 ? std::string() : fileClass + " ", files, context);
  }
  session.channel().KeyClose();
  context.report.set("files", std::move(files));
  return kExitOk;
}

}  // namespace vorn::cli
