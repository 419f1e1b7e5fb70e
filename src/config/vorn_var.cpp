#include "config/vorn_var.h"

#include <fstream>

#include "config/folders.h"
#include "config/option_file.h"
#include "core/file_system.h"

namespace vorn {

TVornVar::TVornVar(IniFiles& ini, const std::string& exeDir, const std::string& localAppData, bool factoryMode,
                   unsigned char keyRecordMode)
    : OptionFilePath(exeDir + "files/" + kOptionFileName),
      FactoryMode(factoryMode),
      KeyRecordMode(keyRecordMode),
      ini_(ini),
      localAppData_(localAppData) {
  ToolType = ReadOptionValue(kOptionSection, "ToolType");
  OemCo = ReadOptionValue(kOptionSection, "OemCo");
}

std::string TVornVar::ReadOptionValue(const std::string& section, const std::string& key) {
  return ini_.ReadIniValue(OptionFilePath, section, key);
}

void TVornVar::EnsureSysPmFile() {
  if (SysPmIniPath.empty() || FileExists(SysPmIniPath)) {
    return;
  }
  // Opening for append creates the file without touching one that appeared meanwhile.
  std::ofstream create(SysPmIniPath, std::ios::app);
}

bool TVornVar::WriteSysPmValue(const std::string& section, const std::string& key, const std::string& value) {
  EnsureSysPmFile();
  return ini_.WriteIniValue(SysPmIniPath, section, key, value);
}

std::string TVornVar::ReadSysPmValue(const std::string& section, const std::string& key) {
  return ini_.ReadIniValue(SysPmIniPath, section, key);
}

void TVornVar::InitToolLangSetting() {
  if (!FileExists(SysPmIniPath)) {
    return;
  }
  if (!ini_.IniKeyExistsIgnoreCase(SysPmIniPath, SettingsSection, LanguageKey)) {
    // A key that cannot be added reads as empty all the same.
    static_cast<void>(ini_.WriteIniValue(SysPmIniPath, SettingsSection, LanguageKey, ""));
  }
  ToolLang = ini_.ReadIniValue(SysPmIniPath, SettingsSection, LanguageKey);
}

void TVornVar::PrepareUserData(const std::string& editionFolderCode) {
  UserDataDir = MakeUserDataDir(localAppData_, editionFolderCode);
  // The settings file's own write reports a folder that could not be made.
  static_cast<void>(CreateFolders(UserDataDir));
  SysPmIniPath = UserDataDir + kSysPmFileName;
  EnsureSysPmFile();
  InitToolLangSetting();
}

}  // namespace vorn
