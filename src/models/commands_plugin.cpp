/*
 * Wraps an optional shared library at a fixed path under the program folder. LoadCommandsPlugin
 * resolves each export into exports_. Every public method then forwards to its export only when
 * that pointer is non-null, and otherwise returns a neutral value: 0, false or (false, ""). Text
 * reaches the library as UTF-16, through PluginText for one-way setters and PluginTextBuffer where
 * the library also writes an output. Load must run before the forwarding calls can have any
 * effect, and the destructor unloads.
 */
#include "models/commands_plugin.h"

#include "core/file_system.h"

namespace vorn {

// exeDir is extended in place and moved into path_, so without a trailing separator the folder and
// kRelativePath run together.
CommandsPlugin::CommandsPlugin(std::string exeDir) : path_(std::move(exeDir).append(kRelativePath)) {}

// Gives the library its uninit call even when the owner never unloads explicitly.
CommandsPlugin::~CommandsPlugin() { UnloadCommandsPlugin(); }

bool CommandsPlugin::LoadCommandsPlugin() {
  // An existing library returns true without reloading. A missing file returns false and leaves
  // loadError_ as it was, including a message from an earlier failed load.
  if (library_ || !FileExists(path_)) return library_ != nullptr;
  library_ = SharedLibrary::Load(path_, &loadError_);
  if (!library_) return false;
  const SharedLibrary& lib = *library_;
  // Any lookup may yield null; each wrapper tests its pointer, so a library exporting only some
  // names still works.
  exports_.init = lib.function<NoArgs>("CmdsInit");
  exports_.unInit = lib.function<NoArgs>("CmdsUnInit");
  exports_.setIsDebug = lib.function<IntArg>("Cmds_SetIsDebug");
  exports_.setBaseDbgPath = lib.function<TextArg>("Cmds_SetBaseDbgPath");
  exports_.setLogFile = lib.function<TextArg>("Cmds_SetLogFile");
  exports_.setToolType = lib.function<TextArg>("Cmds_SetToolType");
  exports_.setOemCo = lib.function<TextArg>("Cmds_SetOemCo");
  exports_.trySetAppToReady = lib.function<NoArgs>("Cmds_TrySetAppToReady");
  exports_.getAppIsReady = lib.function<BoolResult>("Cmds_GetAppIsReady");
  exports_.setPrinterDefName = lib.function<TextArg>("Cmds_SetPrinterDefName");
  exports_.setPrinterBasName = lib.function<TextArg>("Cmds_SetPrinterBasName");
  exports_.doAfterInitParaSetPermission = lib.function<NoArgs>("Cmds_DoAfterInitPara_SetPermission");
  exports_.transformPrtName = lib.function<Translate>("Cmds_TransformPrtName");
  exports_.transformPrtMapModel = lib.function<Translate>("Cmds_TransformPrtMapModel");
  exports_.getPermissionByNo = lib.function<Permission>("Cmds_GetPermissionByNo");
  // Init runs only once every export is resolved, and true is returned whether or not CmdsInit
  // exists.
  if (exports_.init) exports_.init();
  return true;
}

void CommandsPlugin::UnloadCommandsPlugin() {
  if (!library_) return;
  if (exports_.unInit) exports_.unInit();
  // Pointers are cleared before the library is released, so no wrapper can call into unloaded
  // code; a later load resolves them afresh.
  exports_ = Exports{};
  library_.reset();
}

int CommandsPlugin::GetFunctionValue(std::string_view code) const {
  if (!exports_.getPermissionByNo) return 0;
  PluginTextBuffer input(code);
  PluginTextBuffer output;
  bool supported = false;
  // The plug-in fills the supported flag and the output text, but both are discarded; only the
  // integer return reaches the caller.
  return exports_.getPermissionByNo(input.data(), &supported, output.data());
}

std::pair<bool, std::string> CommandsPlugin::PluginTransformName(std::string_view name) const {
  return translate(exports_.transformPrtName, name);
}

std::pair<bool, std::string> CommandsPlugin::PluginMapModel(std::string_view name) const {
  return translate(exports_.transformPrtMapModel, name);
}

std::pair<bool, std::string> CommandsPlugin::translate(Translate* function, std::string_view name) const {
  if (!function) return {false, std::string()};
  PluginTextBuffer input(name);
  PluginTextBuffer output;
  const bool found = function(input.data(), output.data());
  // The output text is returned even when found is false, so callers should read the flag first.
  return {found, output.text()};
}

void CommandsPlugin::callText(TextArg* function, std::string_view text) const {
  if (!function) return;
  const std::u16string argument = PluginText(text);
  // The UTF-16 copy lives only until this call returns, which is as long as the pointer stays
  // valid.
  function(argument.c_str());
}

void CommandsPlugin::Cmds_SetIsDebug(bool debugMode) const {
  if (exports_.setIsDebug) exports_.setIsDebug(debugMode ? 1 : 0);
}
void CommandsPlugin::Cmds_SetBaseDbgPath(std::string_view logFolder) const {
  callText(exports_.setBaseDbgPath, logFolder);
}
void CommandsPlugin::Cmds_SetLogFile(std::string_view logFile) const { callText(exports_.setLogFile, logFile); }
void CommandsPlugin::Cmds_SetToolType(std::string_view toolType) const { callText(exports_.setToolType, toolType); }
void CommandsPlugin::Cmds_SetOemCo(std::string_view oemCo) const { callText(exports_.setOemCo, oemCo); }
void CommandsPlugin::Cmds_TrySetAppToReady() const {
  if (exports_.trySetAppToReady) exports_.trySetAppToReady();
}
// Short-circuiting keeps a missing export from being called and yields false.
bool CommandsPlugin::Cmds_GetAppIsReady() const { return exports_.getAppIsReady && exports_.getAppIsReady(); }
void CommandsPlugin::Cmds_SetPrinterDefName(std::string_view prtDefName) const {
  callText(exports_.setPrinterDefName, prtDefName);
}
void CommandsPlugin::Cmds_SetPrinterBasName(std::string_view prtBasName) const {
  callText(exports_.setPrinterBasName, prtBasName);
}
void CommandsPlugin::Cmds_DoAfterInitPara_SetPermission() const {
  if (exports_.doAfterInitParaSetPermission) exports_.doAfterInitParaSetPermission();
}

}  // namespace vorn
