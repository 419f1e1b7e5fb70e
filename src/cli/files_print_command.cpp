/*
 * Prints a stored image or template on the printer. The words are checked, one session is opened,
 * the name is built, and a single print command is sent with the quoted class and that name. Fonts
 * are refused.
 */
#include "cli/files_print_command.h"

#include <cstdio>

#include "app/stored_files.h"
#include "cli/files_list_command.h"
#include "cli/protocol_session.h"
#include "cli/storage_option.h"
#include "protocol/command_builders.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn::cli {

int RunFilesPrint(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  std::vector<std::string> rest(words.begin() + 2, words.end());
  const auto storage = TakeStorageOption(rest);
  if (!storage || rest.size() != 2 || rest[0] == "fonts" || !IsStoredFileClass(rest[0]) || rest[1].empty() ||
      !IsSendableValue(rest[1])) {
    std::fprintf(context.err,
                 "vornctl: files print needs a class (bitmaps, labels, autoform) and a file name, "
                 "and takes only --storage ram|flash (see vornctl --help)\n");
    return kExitUsage;
  }
  ProtocolSession session(port, context);
  if (session.created() != kPrtOk) {
    return session.openFailure();
  }
  // Only labels get the storage prefix. For bitmaps and autoform the storage option is accepted
  // but not used, so the report's storage is null for them.
  const std::string name =
      rest[0] == "labels" ? StorageNamePrefix(*storage == StorageChoice::Ram ? kStorageRam : kStorageFlash) + rest[1]
                          : rest[1];
  context.report.set("class", rest[0]);
  context.report.set("storage", rest[0] == "labels" ? JsonValue(StorageWord(*storage)) : JsonValue());
  context.report.set("name", name);
  const bool failed = KeyDoArgs(session.channel(), kDoPrint, "\"" + rest[0] + "\"", name);
  const int result = session.selected().LastPortError;
  session.channel().KeyClose();
  if (failed) {
    return session.fail("printing " + name, result);
  }
  return kExitOk;
}

}  // namespace vorn::cli
