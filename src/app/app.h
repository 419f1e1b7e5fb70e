#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/data_files.h"
#include "config/folders.h"
#include "config/ini_file_access.h"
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
#include "device/com_registry.h"
#include "device/dev_new_prt.h"
#include "device/printer_lib.h"
#include "device/system_transports.h"
#include "lang/common_texts.h"
#include "lang/const_lang_v.h"
#include "lang/lang_plugin.h"
#include "lang/language_state.h"
#include "models/commands_plugin.h"
#include "models/ftn_tables.h"
#include "models/oem_class.h"
#include "models/protocol_lists.h"
#include "params/feature_flags.h"

namespace vorn {

// The one object that owns the program's global state. Code that needs a part
// of it receives that part by reference. Members are declared in the order they
// come into being; the global objects are created by the start-up sequence and
// freed in the shutdown order.
class App {
 public:
  // `transports` opens the printer ports; the system's transports (TCP, serial,
  // parallel, USB) when none is given.
  App(const AppPaths& paths, MessageBoxes& boxes, Clock& clock, TransportFactory* transports = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates TConstVar, TConstLangV, TGlobalVar and TVornVar in that order, each
  // only when it does not exist yet. `arguments` (program path at index 0)
  // give TConstLangV its language switch.
  void createGlobalObjects(const std::vector<std::string>& arguments = {});
  // Frees the objects owned beside TVornVar (edition, function lists), then
  // TVornVar, TGlobalVar, TConstLangV and TConstVar in that order.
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
  // The system's default interface language as a numeric id; the process
  // locale unless a test sets another.
  std::function<int()> systemLanguageId;
  // The language choice of the catalogue, run by LoadStartupConfig.
  std::function<void()> detectLanguage;
  LangPlugin langPlugin;
  // COM numbers of serial lines, shared with vornctl through the common
  // per-user folder.
  ComPortRegistry comPorts;
  SystemTransportFactory systemTransports;
  // The identity texts of the attached USB devices, for the USB identity
  // check: the system's enumeration, or demo mode's printers.
  std::function<std::vector<std::string>()> attachedUsbDevices;
  PrinterLib printerLib;
  // The device object of the selected printer.
  TDevNewPrt devNewPrt;
  // The common texts of the current language, valid from the main window's
  // first showing on.
  CommonTexts texts;

  // The catalogue's text of `key` in the current language (value hooks and
  // language plug-in included).
  std::string ReadLangText(std::string_view key);
  // Loads the numbered common texts and the main window's set again.
  void loadCommonTexts();

  std::unique_ptr<TConstVar> constVar;
  std::unique_ptr<TConstLangV> constLangV;
  std::unique_ptr<TGlobalVar> globalVar;
  std::unique_ptr<TVornVar> vornVar;
  // Owned beside TVornVar, created when the main window is first shown: the
  // OEM edition and the second function-number table.
  std::unique_ptr<TOemClass> edition;
  std::unique_ptr<TFTNVar> ftnVar;
  // The first function-number table and the combined command-language lists,
  // loaded when the main window is first shown.
  FtnNumberTable ftnNumbers;
  ProtocolLists protocolLists;
  CommandsPlugin commandsPlugin;
  // The model feature values of the selected printer, computed on every selection.
  FeatureFlags featureFlags;
  // The plug-in's readiness after the first-show setters; kept, not used further.
  bool commandsPluginReady = false;

  // The edition offers the interface language `languageId` (no edition yet:
  // none is offered).
  [[nodiscard]] bool languageEnabled(std::string_view languageId) const;
  // The main window's caption in the current language.
  std::string mainWindowCaption();

 private:
  std::string captionText(std::string_view key);
};

}  // namespace vorn
