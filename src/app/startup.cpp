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

// The commands plug-in learns the debug settings, the tool type and the
// edition, in this order, and is asked to get ready.
void informCommandsPlugin(App& app) {
  const CommandsPlugin& plugin = app.commandsPlugin;
  plugin.Cmds_SetIsDebug(app.log.IsDebugMode());
  plugin.Cmds_SetBaseDbgPath(app.log.LogFolder());
  plugin.Cmds_SetLogFile(app.log.LogFile());
  plugin.Cmds_SetToolType(app.config.ToolType);
  plugin.Cmds_SetOemCo(app.config.OemCo);
  plugin.Cmds_TrySetAppToReady();
  app.commandsPluginReady = plugin.Cmds_GetAppIsReady();
}

// Both function-number tables and the edition consistency check.
void loadFunctionLists(App& app) {
  app.ftnNumbers.Load(app.files);
  app.ftnVar = std::make_unique<TFTNVar>();
  app.ftnVar->Build(app.files, app.config.ToolType, app.config.OemCo);
  app.ftnVar->CheckFtnConsistency(app.files, app.config.OemCo,
                                  [&app](const std::string& text) { app.messages.ShowTextWindow(text); });
}

}  // namespace

void RunStartup(App& app, const std::vector<std::string>& arguments) {
  app.modes.ToolKind = kToolKindLabel;
  askRunModes(app);
  if (HasProgrammerSwitch(arguments)) {
    app.modes.ProgrammerSwitch = true;
  }
  app.PgmOrCdrDir = app.folders.PgmOrCdrDir;
  // Whatever later writes into the folder reports a folder that could not be made.
  static_cast<void>(CreateFolders(app.PgmOrCdrDir));
  // Without its copy an installed program starts with an empty list, which
  // its first saved printer then creates.
  static_cast<void>(PreparePrinterList(app.folders));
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
  app.commandsPlugin.LoadCommandsPlugin();
}

void OnMainWindowDestroyed(App& app) {
  app.commandsPlugin.UnloadCommandsPlugin();
  app.langPlugin.unload();
}

void OnMainWindowFirstShown(App& app) {
  app.config.fixFileNames(app.folders);
  LoadStartupConfig(app.config, app.files, app.folders, app.log, app.detectLanguage);
  informCommandsPlugin(app);
  loadFunctionLists(app);

  app.langPlugin.LangSetLanguageID(app.language.LanguageID);
  const std::string catalogue = app.files.pathOf(app.config.LanguageFileName);
  if (FileExists(catalogue)) {
    app.langPlugin.LangSetLanguageFN_FullName(catalogue);
  }
  app.loadCommonTexts();

  const EditionContext context{*app.vornVar, [&app](std::string_view key) { return app.texts.text(key); },
                               app.markers.realMarkerExists(), app.markers.debugMarkerExists(),
                               app.modes.ProgrammerSwitch};
  app.edition = CreateEdition(app.config.ToolType, app.config.OemCo, context);
  app.protocolLists = ProtocolLists::Load(app.files, app.edition->Protocols);
}

}  // namespace vorn
