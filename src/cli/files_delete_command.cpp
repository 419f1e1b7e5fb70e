/*
 * Handles "files delete": it checks the class and name words, opens a protocol session, builds the
 * stored name from the storage prefix and the given name, sends the delete and waits for the
 * printer's confirmation. Class, storage and name go into the report before anything is sent, so a
 * failed delete still records what it aimed at.
 */
#include "cli/files_delete_command.h"

#include <cstdio>

#include "app/stored_files.h"
#include "cli/files_list_command.h"
#include "cli/protocol_session.h"
#include "cli/storage_option.h"
#include "protocol/command_builders.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn::cli {

int RunFilesDelete(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // Drops the two command words. Once the storage option is taken out, exactly a class and a file
  // name must be left.
  std::vector<std::string> rest(words.begin() + 2, words.end());
  const auto storage = TakeStorageOption(rest);
  if (!storage || rest.size() != 2 || !IsStoredFileClass(rest[0]) || rest[1].empty() || !IsSendableValue(rest[1])) {
    std::fprintf(context.err,
                 "vornctl: files delete needs a class (fonts, bitmaps, labels, autoform) and a file name, "
                 "and takes only --storage ram|flash (see vornctl --help)\n");
    return kExitUsage;
  }
  ProtocolSession session(port, context);
  if (session.created() != kPrtOk) {
    return session.openFailure();
  }
  const std::string name = StorageNamePrefix(*storage == StorageChoice::Ram ? kStorageRam : kStorageFlash) + rest[1];
  context.report.set("class", rest[0]);
  context.report.set("storage", StorageWord(*storage));
  context.report.set("name", name);
  // SendDelete returns true when sending fails, so the channel is closed here before the session
  // reports the last error.
  if (SendDelete(session.channel(), "\"" + rest[0] + "\"", name)) {
    session.channel().KeyClose();
    return session.failWithLastError("deleting " + name);
  }
  const bool deleted = AwaitDeleteDone(session.channel());
  // The port error is read before KeyClose, so the value reported is the one the wait for "OK"
  // left behind.
  const int result = session.selected().LastPortError;
  session.channel().KeyClose();
  if (!deleted) {
    return session.fail("deleting " + name + " (no \"OK\" from the printer)", result);
  }
  return kExitOk;
}

}  // namespace vorn::cli
