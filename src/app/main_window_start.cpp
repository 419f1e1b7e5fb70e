/*
 * Decisions made when the main window is first shown: the offered model names, the starting
 * command language, a one-time printer library check, which system option rows are visible, and a
 * debug-mode test text.
 */
#include "app/main_window_start.h"

#include "app/printer_manage.h"
#include "device/protocol_type.h"
#include "models/product_data.h"

namespace vorn {

std::vector<std::string> RebuildModelNames(App& app) {
  std::vector<std::string> names = OfferedModelNames(app);
  if (app.modes.DebugMode) {
    std::string joined;
    for (const std::string& name : names) joined.append(joined.empty() ? "" : ",").append(name);
    app.messages.ShowInfoBox("Test_PrtList____x:" + joined);
  }
  return names;
}

std::string InitProtocolType(App& app) {
  SetProtocolType(app.printer, kProtocolTspl);
  return "TSPL,InitProtocolType";
}

void CheckPrinterLibraryAtStart(App& app) {
  const std::string& map = app.config.PrinterMapFilePath;
  bool mapsToPine = false;
  for (const std::string& key : app.ini.ReadSectionKeys(map, "Map")) {
    // Every key of the "Map" section is read; one value equal to the Pine name is enough.
    if (app.ini.ReadIniValue(map, "Map", key) == kModelPine) mapsToPine = true;
  }
  if (!mapsToPine) return;
  // Without the plug-in's mapping the name stays as it is (as in the model
  // mapping), rather than an empty model that no library knows.
  const std::string model =
      app.commandsPlugin.hasMapModel() ? app.commandsPlugin.PluginMapModel(kModelPine).second : std::string(kModelPine);
  // A nonzero result is shown in an info box; the printer object is destroyed either way.
  if (app.printerLib.TsplCreatePrinter(model) != 0) {
    app.messages.ShowInfoBox("TSPL ERR(CRT ERR)(ERRNO:20200628_101601)");
  }
  app.printerLib.TsplDestroyPrinter();
}

std::array<bool, kSystemOptionRowCount> SystemOptionRowsShown(const App& app) {
  const bool realMarker = app.markers.realMarkerExists();
  const bool languageRow = app.edition && app.edition->LanguageRowVisible;
  // Without an edition the language-id row is shown but the language row is not; the base-name,
  // VID/PID button, map and protocol rows follow the real marker, the language buttons always
  // show, and the other five rows never do.
  const bool languageIdRow = !app.edition || app.edition->LanguageIdRowVisible;
  return {realMarker, false, false,      languageRow, languageIdRow, false,
          false,      false, realMarker, realMarker,  realMarker,    true};
}

void ShowStartTestText(App& app) {
  if (!app.modes.DebugMode) return;
  const std::string model(kStartTestModelName);
  app.messages.ShowInfoBox("Test:\r\nIntKey:" + model + "\r\n" + model + "支持两种指令集:ZPL 和 CPCL.");
}

}  // namespace vorn
