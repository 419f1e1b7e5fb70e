#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/data_files.h"
#include "config/vorn_var.h"
#include "models/commands_plugin.h"
#include "models/company_model_list.h"
#include "models/protocol_lists.h"
#include "models/text_lookup.h"

namespace vorn {

inline constexpr const char* kPrinterMapFileName = "PrinterMap.ini";
inline constexpr const char* kPrinterMapSection = "Map";

struct EditionData;

// What creating an edition needs from the running program.
struct EditionContext {
  TVornVar& vornVar;
  // Common texts (the caption suffix of an edition is one).
  TextLookup commonText;
  bool realMarkerExists = false;
  bool debugMarkerExists = false;
  bool programmerSwitch = false;
};

// Placement of the printer manager's OK and Close buttons when its
// connection-test button is hidden (style 2).
struct OkClosePlacement {
  int okLeft = 0;
  int closeLeft = 0;
};

// The OEM edition in force: caption, offered models, name aliases, protocol
// overrides, interface languages, printer-manager style and per-user folder.
// TOemClass itself is the default edition; TOemEdition carries the data of
// one reseller edition.
class TOemClass {
 public:
  virtual ~TOemClass() = default;

  // Run once right after creation; the default edition has nothing to set.
  virtual void InitEdition(const EditionContext& context);
  // Text put after the caption; the default edition has none.
  virtual std::string CaptionSuffix(const TextLookup& commonText) const;
  // The edition's class name, for the log and diagnostics.
  virtual std::string_view className() const { return "TOemClass"; }

  // Fixes the per-user folder: the edition's folder under the local
  // application data folder when it has an identifier and a folder code, the
  // common folder otherwise (see TVornVar::PrepareUserData); creates it and the
  // per-user settings file.
  void MakeUserDataDir(TVornVar& vornVar);

  // First alias whose name equals `name` exactly.
  std::pair<bool, std::string> FindAlias(std::string_view name) const;

  // The main window's caption. `langText` reads the catalogue by key,
  // `commonText` gives common texts; `catalogueVersion` is the catalogue's
  // [Global] "_Version", used when the edition has no version of its own.
  std::string MainWindowCaption(const TextLookup& langText, const TextLookup& commonText,
                                std::string_view catalogueVersion) const;

  // The models the printer manager offers: the names of the company model list
  // (ReadCompanyModelList; sources 0 and 2), then the edition's own list
  // (sources 1 and 2).
  std::vector<std::string> OfferedModels(const std::string& companyListPath) const;

  // The printer-library model name of `name` (see the algorithm in the .cpp).
  std::string MapModelName(std::string_view name, std::string_view fallback, FilesIni& files,
                           const CommandsPlugin* plugin) const;

  // Whether the interface-language choice offers `languageId` (2052, 1033,
  // 1042, 7, 1040, 1036); never when the language row is hidden.
  [[nodiscard]] bool languageEnabled(int languageId) const;

  // Style 2: the connection-test button is hidden.
  [[nodiscard]] bool hidesConnectionTest() const { return PrinterManagerStyle == 2; }

  // Fields, in the order of the edition's record.
  std::string ToolType;
  std::string OemCo;
  ProtocolOverrides Protocols;
  bool HasOwnVersion = false;
  std::string OwnVersion;
  int CaptionMode = 0;
  std::string BrandCaption;
  std::string CaptionSuffixText;
  int ModelListSource = 0;
  std::vector<std::string> EditionModels;
  int AliasMode = 0;
  std::vector<std::pair<std::string, std::string>> EditionAliases;
  std::string PathSeparator = "\\";
  std::string EditionId;
  std::string EditionFolderCode;
  std::string UserDataDir;
  bool LanguageRowVisible = false;
  bool Offer2052 = false;
  bool Offer1033 = false;
  bool Offer1042 = false;
  bool Offer7 = false;
  bool Offer1040 = false;
  bool Offer1036 = false;
  bool LanguageIdRowVisible = true;
  int PrinterManagerStyle = 0;
  // The catalogue key of the caption's title text when the edition has its own
  // (empty: "FormMain_Label_Caption").
  std::string TitleTextKey;
};

// A reseller edition: the default edition filled from one row of the
// edition table.
class TOemEdition : public TOemClass {
 public:
  explicit TOemEdition(const EditionData& data) : data_(data) {}

  void InitEdition(const EditionContext& context) override;
  std::string CaptionSuffix(const TextLookup& commonText) const override;
  std::string_view className() const override;

 private:
  const EditionData& data_;
};

// Creates the edition named by the option file's "ToolType" and "OemCo"
// (compared exactly), runs InitEdition and fixes the per-user folder. Any
// combination outside the edition table gives the default edition.
std::unique_ptr<TOemClass> CreateEdition(std::string_view toolType, std::string_view oemCo,
                                         const EditionContext& context);

// Printer-manager style 2: OK and Close spread evenly over the panel.
OkClosePlacement SpreadOkAndClose(int panelWidth, int okWidth, int closeWidth);

}  // namespace vorn
