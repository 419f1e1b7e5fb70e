#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/shared_library.h"

namespace vorn {

// The optional commands plug-in "PrtDll/PrtCommandsDll.so" beside the program:
// printer-name translations (aliases and model mapping) and per-model function
// values by ten-digit code. The program tells it the tool type, edition, debug
// settings and the selected printer. Every call whose export is absent (or the
// whole library) is skipped; nothing is reported.
class CommandsPlugin {
 public:
  static constexpr const char* kRelativePath = "PrtDll/PrtCommandsDll.so";

  // `exeDir` is the program folder, ending with "/".
  explicit CommandsPlugin(std::string exeDir);
  ~CommandsPlugin();
  CommandsPlugin(const CommandsPlugin&) = delete;
  CommandsPlugin& operator=(const CommandsPlugin&) = delete;

  // Loads the library when the file exists, looks up the exports, then calls
  // "CmdsInit". True when the library loaded; a missing plug-in is normal.
  bool LoadCommandsPlugin();
  // Calls "CmdsUnInit" and releases the library.
  void UnloadCommandsPlugin();
  [[nodiscard]] bool isLoaded() const { return library_ != nullptr; }
  // The loader's reason when the file exists but did not load.
  const std::string& loadError() const { return loadError_; }

  // The plug-in's answer for a function code; 0 without the plug-in or export.
  [[nodiscard]] int GetFunctionValue(std::string_view code) const;
  // Alias of a printer name: (found, text); (false, "") without the export.
  std::pair<bool, std::string> PluginTransformName(std::string_view name) const;
  // Mapped model of a model name: (found, text); (false, "") without the export.
  std::pair<bool, std::string> PluginMapModel(std::string_view name) const;
  [[nodiscard]] bool hasMapModel() const { return exports_.transformPrtMapModel != nullptr; }

  // The first-show setters, called in this order by the main window.
  void Cmds_SetIsDebug(bool debugMode) const;
  void Cmds_SetBaseDbgPath(std::string_view logFolder) const;
  void Cmds_SetLogFile(std::string_view logFile) const;
  void Cmds_SetToolType(std::string_view toolType) const;
  void Cmds_SetOemCo(std::string_view oemCo) const;
  void Cmds_TrySetAppToReady() const;
  // The plug-in's readiness (false without the export); kept, not used further.
  [[nodiscard]] bool Cmds_GetAppIsReady() const;

  // The selection setters, called on every printer selection in this order.
  void Cmds_SetPrinterDefName(std::string_view prtDefName) const;
  void Cmds_SetPrinterBasName(std::string_view prtBasName) const;
  void Cmds_DoAfterInitPara_SetPermission() const;

 private:
  using NoArgs = void();
  using IntArg = void(int);
  using TextArg = void(const char16_t*);
  using BoolResult = bool();
  using Translate = bool(char16_t* input, char16_t* output);
  using Permission = int(char16_t* code, bool* supported, char16_t* output);

  struct Exports {
    NoArgs* init = nullptr;
    NoArgs* unInit = nullptr;
    IntArg* setIsDebug = nullptr;
    TextArg* setBaseDbgPath = nullptr;
    TextArg* setLogFile = nullptr;
    TextArg* setToolType = nullptr;
    TextArg* setOemCo = nullptr;
    NoArgs* trySetAppToReady = nullptr;
    BoolResult* getAppIsReady = nullptr;
    TextArg* setPrinterDefName = nullptr;
    TextArg* setPrinterBasName = nullptr;
    NoArgs* doAfterInitParaSetPermission = nullptr;
    Translate* transformPrtName = nullptr;
    Translate* transformPrtMapModel = nullptr;
    Permission* getPermissionByNo = nullptr;
  };

  void callText(TextArg* function, std::string_view text) const;
  std::pair<bool, std::string> translate(Translate* function, std::string_view name) const;

  std::string path_;
  std::unique_ptr<SharedLibrary> library_;
  std::string loadError_;
  Exports exports_;
};

}  // namespace vorn
