#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/files_ini.h"
#include "config/folders.h"
#include "config/ini_files.h"
#include "config/startup_config.h"
#include "config/vorn_var.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/const_var.h"
#include "core/diagnostic_log.h"
#include "core/global_var.h"
#include "core/marker_files.h"
#include "core/message_boxes.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/selected_printer.h"
#include "lang/const_lang_v.h"
#include "lang/language_state.h"

namespace vorn {

// The one object that owns the program's global state. Code that needs a part
// of it receives that part by reference. Members are declared in the order they
// come into being; the global objects are created by the start-up sequence and
// freed in the shutdown order.
class App {
 public:
  App(const AppPaths& paths, MessageBoxes& boxes, Clock& clock);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates TConstVar, TConstLangV, TGlobalVar and TVornVar in that order, each
  // only when it does not exist yet.
  void createGlobalObjects();
  // Frees TVornVar, TGlobalVar, TConstLangV and TConstVar in that order.
  void freeGlobalObjects();

  const AppPaths paths;
  const Folders folders;
  Clock& clock;
  RunModes modes;
  const MarkerFiles markers;
  SelectedPrinter printer;
  IniFiles ini;
  FilesIni files;
  DiagnosticLog log;
  MessageHelpers messages;
  LanguageState language;
  StartupConfig config;
  std::string PgmOrCdrDir;
  // The language choice of the catalogue, run by LoadStartupConfig; empty
  // until a catalogue-backed detection is installed.
  std::function<void()> detectLanguage;

  std::unique_ptr<TConstVar> constVar;
  std::unique_ptr<TConstLangV> constLangV;
  std::unique_ptr<TGlobalVar> globalVar;
  std::unique_ptr<TVornVar> vornVar;

 private:
  std::string captionText(std::string_view key);
};

}  // namespace vorn
