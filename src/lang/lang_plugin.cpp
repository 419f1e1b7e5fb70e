/*
 * Wraps the optional plug-in library. load() resolves the five exports once, and each wrapper
 * turns its arguments into UTF-16 with PluginText and skips the call when its export is absent.
 * The destructor runs unload(), so the library is released when the object ends.
 */
#include "lang/lang_plugin.h"

#include "core/file_system.h"

namespace vorn {

// The relative path is appended to the folder text. For example, "/opt/app/" gives
// "/opt/app/PrtDll/PrtLangDll.so".
LangPlugin::LangPlugin(std::string exeDir) : path_(std::move(exeDir).append(kRelativePath)) {}

LangPlugin::~LangPlugin() { unload(); }

bool LangPlugin::load() {
  // A second call returns true without reloading, and a missing file returns false without trying
  // to load.
  if (library_ || !FileExists(path_)) return library_ != nullptr;
  library_ = SharedLibrary::Load(path_, nullptr);
  if (!library_) return false;
  init_ = library_->function<NoArgs>("LangInit");
  unInit_ = library_->function<NoArgs>("LangUnInit");
  setLanguageId_ = library_->function<TextArg>("LangSetLanguageID");
  setFullName_ = library_->function<TextArg>("LangSetLanguageFN_FullName");
  readIni_ = library_->function<ReadIni>("LangReadIni");
  // LangInit runs only after every export has been looked up; load() still returns true when
  // LangInit is absent.
  if (init_) init_();
  return true;
}

void LangPlugin::unload() {
  if (!library_) return;
  if (unInit_) unInit_();
  // The pointers are cleared before library_.reset(), so no wrapper can call into a released
  // library.
  init_ = unInit_ = nullptr;
  setLanguageId_ = setFullName_ = nullptr;
  readIni_ = nullptr;
  library_.reset();
}

void LangPlugin::LangSetLanguageID(std::string_view languageId) const {
  if (!setLanguageId_) return;
  const std::u16string argument = PluginText(languageId);
  setLanguageId_(argument.c_str());
}

void LangPlugin::LangSetLanguageFN_FullName(std::string_view catalogueFullPath) const {
  if (!setFullName_) return;
  const std::u16string argument = PluginText(catalogueFullPath);
  setFullName_(argument.c_str());
}

std::optional<std::string> LangPlugin::LangReadIni(std::string_view fileName, std::string_view section,
                                                   std::string_view key) const {
  if (!readIni_) return std::nullopt;
  const std::u16string file = PluginText(fileName);
  const std::u16string sectionText = PluginText(section);
  // The key goes into a writable buffer because the export takes a non-const key pointer.
  PluginTextBuffer keyBuffer(key);
  PluginTextBuffer output;
  readIni_(file.c_str(), sectionText.c_str(), keyBuffer.data(), output.data(), PluginTextBuffer::kCapacity);
  return output.text();
}

}  // namespace vorn
