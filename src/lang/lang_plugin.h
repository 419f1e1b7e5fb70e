#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/shared_library.h"

namespace vorn {

// The optional language plug-in "PrtDll/PrtLangDll.so" beside the program: it
// serves the texts of some languages. Texts cross as zero-terminated UTF-16.
// A missing file, a library that does not load or a missing export disables
// exactly the calls concerned.
class LangPlugin {
 public:
  static constexpr const char* kRelativePath = "PrtDll/PrtLangDll.so";

  // `exeDir` is the program folder, ending with "/".
  explicit LangPlugin(std::string exeDir);
  ~LangPlugin();
  LangPlugin(const LangPlugin&) = delete;
  LangPlugin& operator=(const LangPlugin&) = delete;

  // Loads the library when the file exists, looks up the exports, then calls
  // "LangInit". True when the library loaded; a missing plug-in is normal.
  bool load();
  // Calls "LangUnInit" and releases the library.
  void unload();
  [[nodiscard]] bool isLoaded() const { return library_ != nullptr; }

  void LangSetLanguageID(std::string_view languageId) const;
  void LangSetLanguageFN_FullName(std::string_view catalogueFullPath) const;
  [[nodiscard]] bool hasLangReadIni() const { return readIni_ != nullptr; }
  // The plug-in's text for a catalogue read, at most 254 characters; nothing
  // when the plug-in does not export "LangReadIni".
  std::optional<std::string> LangReadIni(std::string_view fileName, std::string_view section,
                                         std::string_view key) const;

 private:
  using NoArgs = void();
  using TextArg = void(const char16_t*);
  using ReadIni = void(const char16_t* fileName, const char16_t* section, char16_t* key, char16_t* output, int size);

  std::string path_;
  std::unique_ptr<SharedLibrary> library_;
  NoArgs* init_ = nullptr;
  NoArgs* unInit_ = nullptr;
  TextArg* setLanguageId_ = nullptr;
  TextArg* setFullName_ = nullptr;
  ReadIni* readIni_ = nullptr;
};

}  // namespace vorn
