#include "app/startup.h"

#include "core/command_line.h"
#include "core/file_system.h"
#include "core/time_format.h"

namespace vorn {

namespace {

// The language forced while debug mode is on.
constexpr const char* kDebugLanguageId = "1028";

void askRunModes(App& app) {
  if (!app.markers.debugMarkerExists()) {
    return;
  }
  // No texts are loaded yet, so these questions carry an empty caption.
  if (app.messages.AskOkCancel("Ener DMode?")) {
    app.modes.DebugMode = true;
  }
  const bool factory = app.messages.AskOkCancel("Ener Factory Mode?");
  app.modes.FactoryMode = factory;
  app.modes.KeyRecordMode = factory ? 0 : 1;
}

}  // namespace

void RunStartup(App& app, const std::vector<std::string>& arguments) {
  app.modes.ToolKind = kToolKindLabel;
  askRunModes(app);
  if (HasProgrammerSwitch(arguments)) {
    app.modes.ProgrammerSwitch = true;
  }
  app.PgmOrCdrDir = app.paths.exeDir + "PgmOrCdr/";
  CreateFolders(app.PgmOrCdrDir);
  app.createGlobalObjects(arguments);
}

void OnMainWindowCreated(App& app, const std::vector<std::string>& arguments) {
  app.log.DebugLog("");
  app.log.DebugLog("运行时间:" + FormatStartTime(app.clock.now()));

  app.language.LanguageID = CommandLineLanguageId(arguments);
  if (app.log.IsDebugMode()) {
    app.language.LanguageID = kDebugLanguageId;
  }
  app.langPlugin.load();
}

void OnMainWindowDestroyed(App& app) { app.langPlugin.unload(); }

void OnMainWindowFirstShown(App& app) {
  app.config.fixFileNames(app.folders);
  LoadStartupConfig(app.config, app.files, app.folders, app.log, app.detectLanguage);
  app.langPlugin.LangSetLanguageID(app.language.LanguageID);
  const std::string catalogue = app.files.pathOf(app.config.LanguageFileName);
  if (FileExists(catalogue)) {
    app.langPlugin.LangSetLanguageFN_FullName(catalogue);
  }
  app.loadCommonTexts();
  app.vornVar->PrepareUserData("");
}

}  // namespace vorn
