/*
 * Builds and owns the program's global state. The constructor wires the members in declaration
 * order, and several lambdas capture `this` so that message captions, the debug check and language
 * detection read later state. The global objects are created lazily in a fixed order and released
 * in the reverse order. Text lookups go through `files` using the configured language file and the
 * current `language`.
 */
#include "app/app.h"

#include "app/usb_identity_check.h"
#include "config/option_file.h"
#include "lang/lang_text.h"
#include "lang/language_detection.h"
#include "lang/language_hook.h"
#include "lang/system_language.h"
#include "models/type_list.h"

namespace vorn {

App::App(const AppPaths& appPaths, MessageBoxes& boxes, Clock& appClock, TransportFactory* transports)
    : paths(appPaths),
      folders(Folders::For(appPaths)),
      clock(appClock),
      markers(MarkerFiles::For(appPaths)),
      files(ini, folders.FilesDir),
      log(modes, markers, appPaths.systemRoot, appClock),
      messages(
          boxes, [this](std::string_view key) { return captionText(key); }, [this] { return log.IsDebugMode(); }),
      systemLanguageId([] { return SystemLanguageId(ProcessEnvironment); }),
      detectLanguage([this] { DetectLanguage(language, files, config.LanguageFileName, systemLanguageId()); }),
      langPlugin(appPaths.exeDir),
      comPorts(ini, MakeUserDataDir(appPaths.localAppData, "") + "ComPorts.ini"),
      systemTransports(comPorts, appClock),
      attachedUsbDevices(AttachedUsbIdentities),
      printerLib(transports ? *transports : systemTransports, printer, appClock),
      devNewPrt(printerLib),
      commandsPlugin(appPaths.exeDir) {
  // `LanguageHook` gets a pointer to `langPlugin`, which the initialiser list has already built.
  files.addHook(std::make_unique<LanguageHook>(config.ToolType, config.OemCo, &langPlugin));
  files.addHook(std::make_unique<TypeListHook>());
}

// Releases the owned global objects in shutdown order before the other members are destroyed.
App::~App() { freeGlobalObjects(); }

// Each object is built only while its pointer is empty, so calling this again keeps the existing
// objects.
void App::createGlobalObjects(const std::vector<std::string>& arguments) {
  if (!constVar) {
    constVar = std::make_unique<TConstVar>();
  }
  if (!constLangV) {
    constLangV = std::make_unique<TConstLangV>(ini, paths.exeDir, ReadToolType(ini, paths.exeDir, modes.ToolKind),
                                               arguments, systemLanguageId());
  }
  if (!globalVar) {
    globalVar = std::make_unique<TGlobalVar>(markers, paths.systemRoot, clock);
  }
  if (!vornVar) {
    vornVar = std::make_unique<TVornVar>(ini, paths.exeDir, paths.localAppData, modes.FactoryMode, modes.KeyRecordMode);
  }
}

// An empty pointer's reset does nothing, so a second call, such as the one in the destructor,
// frees nothing more.
void App::freeGlobalObjects() {
  ftnVar.reset();
  edition.reset();
  vornVar.reset();
  globalVar.reset();
  constLangV.reset();
  constVar.reset();
}

std::string App::ReadLangText(std::string_view key) {
  return vorn::ReadLangText(files, config.LanguageFileName, language, key);
}

void App::loadCommonTexts() {
  texts.LoadCommonTexts(files, &langPlugin, config.LanguageFileName, language);
  texts.LoadMainWindowTexts(files, config.LanguageFileName, language);
}

// Gives false when no edition exists or when the id is not decimal. For example, "abc" gives
// false, while "1033" is checked as 1033.
bool App::languageEnabled(std::string_view languageId) const {
  const std::optional<int> id = DecimalNumber(languageId);
  return edition && id && edition->languageEnabled(*id);
}

std::string App::mainWindowCaption() {
  const TextLookup langText = [this](std::string_view key) { return ReadLangText(key); };
  const TextLookup commonText = [this](std::string_view key) { return texts.text(key); };
  const std::string version = files.ReadFilesIni(config.LanguageFileName, "Global", "_Version");
  // Without an edition the version is not used, and the caption is the plain catalogue text.
  return edition ? edition->MainWindowCaption(langText, commonText, version) : langText("FormMain_Label_Caption");
}

// Until `constLangV` exists, message captions are empty.
std::string App::captionText(std::string_view key) { return constLangV ? constLangV->text(key) : ""; }

}  // namespace vorn
