#pragma once

#include <string>

#include "config/ini_file_access.h"

namespace vorn {

inline constexpr const char* kSysPmFileName = "PrtConfig_SysPm.ini";
inline constexpr const char* kSysPmSection = "SysPm";
inline constexpr const char* kToolLangKey = "ToolLang";

// The configuration object: the option file, the per-user settings file
// "PrtConfig_SysPm.ini" and the interface language stored there.
class TVornVar {
 public:
  TVornVar(IniFiles& ini, const std::string& exeDir, const std::string& localAppData, bool factoryMode,
           unsigned char keyRecordMode);

  std::string ReadOptionValue(const std::string& section, const std::string& key);

  // Creates the settings file as an empty file when it does not exist.
  void EnsureSysPmFile();
  // False when the value could not be stored (the file is left as it was).
  [[nodiscard]] bool WriteSysPmValue(const std::string& section, const std::string& key, const std::string& value);
  std::string ReadSysPmValue(const std::string& section, const std::string& key);

  // Makes sure [SysPm] "ToolLang" exists (written empty when missing) and reads
  // it into ToolLang. The presence test ignores case as the reader does, so a
  // key stored as "toollang" keeps its value.
  void InitToolLangSetting();

  // Fixes the per-user folder of the edition (its folder code, empty for the
  // default edition), creates it and the settings file, and reads ToolLang. The
  // last steps of creating the edition.
  void PrepareUserData(const std::string& editionFolderCode);

  const std::string OptionFilePath;
  const std::string SettingsSection = kSysPmSection;
  const std::string LanguageKey = kToolLangKey;
  std::string UserDataDir;
  std::string SysPmIniPath;
  std::string ToolLang;
  std::string ToolType;
  std::string OemCo;
  const bool FactoryMode;
  const unsigned char KeyRecordMode;

 private:
  IniFiles& ini_;
  std::string localAppData_;
};

}  // namespace vorn
