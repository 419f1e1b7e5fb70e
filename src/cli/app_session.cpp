/*
 * Runs the desktop program's start-up and printer selection without a window for one vornctl
 * command. The constructor makes a scratch per-user folder, queues "yes" answers when asked to,
 * builds the App on that folder, and runs the start-up and window events in the window's order. It
 * then makes the PrinterSelection; the destructor undoes these steps in reverse and removes the
 * scratch folder. select checks the data folder and fills the selected row from the printer list
 * before PrepareAction. The box methods read the ScriptedMessageBoxes record of shown boxes.
 */
#include "cli/app_session.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/startup.h"
#include "cli/listed_model.h"
#include "config/folders.h"
#include "core/file_system.h"

namespace vorn::cli {

namespace {

namespace fs = std::filesystem;

// The language the session's texts come in (English).
constexpr int kEnglishLanguageId = 1033;
// The questions a run may ask: a confirmation, and front learning's second.
constexpr int kYesAnswers = 4;

// The POSIX mkdtemp replaces the six X's in place and creates the folder. Any failure gives an
// empty string, which the session treats as having no scratch folder.
std::string ScratchFolder() {
  std::error_code failed;
  std::string pattern = (fs::temp_directory_path(failed) / "vornctl-XXXXXX").string();
  if (failed || ::mkdtemp(pattern.data()) == nullptr) return {};
  return WithTrailingSlash(pattern);
}

// The program folder of the data files folder ("…/files/").
std::string ExeDirOf(const std::string& filesDir) {
  // Trailing slashes are stripped first so parent_path goes one level up: "/opt/v/files/" gives
  // "/opt/v/".
  std::string folder = filesDir;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return WithTrailingSlash(fs::path(folder).parent_path().string());
}

// The printer-list port type of a port string the list would store.
std::string PortTypeOf(const std::string& port) {
  // A prefix test in this order, e.g. "USB001" gives "USB"; a port matching none gives an empty
  // type.
  for (const char* type : {"USB", "COM", "LPT", "NET"}) {
    if (port.starts_with(type)) return type;
  }
  return {};
}

}  // namespace

AppSession::AppSession(VornctlContext& context, bool answerYes)
    : context_(context), answerYes_(answerYes), scratch_(ScratchFolder()) {
  if (answerYes_) {
    // One call per question the run may ask, kYesAnswers in all; without --yes none is made.
    for (int i = 0; i < kYesAnswers; ++i) boxes_.answerQuestions({true});
  }
  // Without a scratch folder, the per-user paths point at a folder that does not exist rather than
  // at a real user folder.
  const std::string perUser = scratch_.empty() ? std::string("/nonexistent/") : scratch_;
  // Installed, what the program writes goes to the scratch per-user folder
  // too, never into the read-only program folder.
  app_ = std::make_unique<App>(
      AppPaths{ExeDirOf(context.filesDir), perUser + "root/", perUser + "local/", context.installed}, boxes_,
      context.clock, &context.transports);
  // The system language lookup is replaced, so the texts are English on any machine.
  app_->systemLanguageId = [] { return kEnglishLanguageId; };
  const std::vector<std::string> arguments = {"vornctl", "-EN"};
  // Start-up, creation and first show run in the window's order, and the selection is made only
  // after all three.
  RunStartup(*app_, arguments);
  OnMainWindowCreated(*app_, arguments);
  OnMainWindowFirstShown(*app_);
  selection_ = std::make_unique<PrinterSelection>(*app_, AttachedDevicesCheck(*app_));
}

AppSession::~AppSession() {
  // The selection goes first, then the window-destroyed event while app_ still exists, then the
  // App; the scratch folder is removed last.
  selection_.reset();
  OnMainWindowDestroyed(*app_);
  app_.reset();
  if (!scratch_.empty()) {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }
}

bool AppSession::select(const std::string& port, const std::string& model) {
  // The program finds its data files in "files/" of its folder; a --files
  // folder of another name cannot be the program's.
  if (Folders::ForExeDir(ExeDirOf(context_.filesDir)).FilesDir != WithTrailingSlash(context_.filesDir)) {
    std::fprintf(context_.err,
                 "vornctl: this command reads the program's data files, which live in a folder named "
                 "files/; %s is not one\n",
                 context_.filesDir.c_str());
    return false;
  }
  const std::optional<PrinterEntry> listed = ListedEntry(context_, port);
  // The row starts from the model option, the type read from the port text, the port and version
  // "0". A listed port overrides the type and version, and supplies its model only when --model
  // was empty.
  SelectedRow row{model, PortTypeOf(port), port, "0"};
  if (listed) {
    row.portType = listed->portType;
    row.version = listed->version;
    if (row.name.empty()) row.name = listed->name;
  }
  if (row.name.empty()) {
    std::fprintf(context_.err, "vornctl: %s is not in the printer list; name its model with --model NAME\n",
                 port.c_str());
    return false;
  }
  const auto [proceed, message] = selection_->PrepareAction(row);
  if (!proceed) {
    std::fprintf(context_.err, "vornctl: %s: %s\n", port.c_str(), message.c_str());
    return false;
  }
  return true;
}

bool AppSession::questionRefused() const {
  // With --yes, questions were answered "yes", so none counts as refused.
  if (answerYes_) return false;
  for (const ScriptedMessageBoxes::Shown& box : boxes_.shown()) {
    if (box.kind == ScriptedMessageBoxes::Kind::Question) return true;
  }
  return false;
}

bool AppSession::errorShown() const {
  for (const ScriptedMessageBoxes::Shown& box : boxes_.shown()) {
    if (box.kind == ScriptedMessageBoxes::Kind::Error) return true;
  }
  return false;
}

void AppSession::printBoxes() {
  const std::vector<ScriptedMessageBoxes::Shown>& shown = boxes_.shown();
  // printedBoxes_ persists across calls, so each box is printed at most once.
  for (; printedBoxes_ < shown.size(); ++printedBoxes_) {
    const ScriptedMessageBoxes::Shown& box = shown[printedBoxes_];
    if (box.kind == ScriptedMessageBoxes::Kind::Question) continue;
    std::string text = box.text;
    for (char& c : text) {
      // CR and LF become blanks so each box fits on one output line.
      if (c == '\r' || c == '\n') c = ' ';
    }
    std::FILE* stream = box.kind == ScriptedMessageBoxes::Kind::Error ? context_.err : context_.out;
    // Only the error stream gets the "vornctl: " prefix.
    std::fprintf(stream, "%s%s\n", stream == context_.err ? "vornctl: " : "", text.c_str());
  }
}

}  // namespace vorn::cli
