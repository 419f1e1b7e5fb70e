/*
 * Builds and queries the OEM edition in force. CreateEdition picks the first edition-table row
 * matching tool type and OEM company, or the default TOemClass. It then runs InitEdition, stores
 * the caption suffix and fixes the per-user folder, in that order. MakeUserDataDir must follow
 * InitEdition, which sets the EditionId and EditionFolderCode it reads. The filled fields then
 * drive the caption, offered models, model-name mapping and language choices; TOemEdition keeps a
 * reference to its table row for the suffix and class name.
 */
#include "models/oem_class.h"

#include "core/text_helpers.h"
#include "models/ftn_objects.h"
#include "models/oem_editions.h"
#include "models/product_data.h"

namespace vorn {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// An empty text counts as blank too, since find_first_not_of then gives npos.
bool isBlank(std::string_view text) { return text.find_first_not_of(kBlanks) == std::string_view::npos; }

// The names of a model list text, in order.
std::vector<std::string> namesOf(std::string_view list) {
  // Splits on commas and drops empty pieces without trimming spaces: ",a,b," gives "a" and "b",
  // and an empty text gives nothing.
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    if (end > start) {
      names.emplace_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  return names;
}

// Asks InList whether the decimal form of the id, e.g. "7", is in the languages text.
bool offers(std::string_view languages, int id) { return InList(std::to_string(id), languages); }

}  // namespace

void TOemClass::InitEdition(const EditionContext&) {}

std::string TOemClass::CaptionSuffix(const TextLookup&) const { return {}; }

void TOemClass::MakeUserDataDir(TVornVar& vornVar) {
  // Both the identifier and the folder code must hold a non-blank character; otherwise the common
  // folder is prepared and UserDataDir stays empty.
  const bool ownFolder = !isBlank(EditionId) && !isBlank(EditionFolderCode);
  vornVar.PrepareUserData(ownFolder ? EditionFolderCode : std::string());
  UserDataDir = ownFolder ? vornVar.UserDataDir : std::string();
}

std::pair<bool, std::string> TOemClass::FindAlias(std::string_view name) const {
  for (const auto& [alias, model] : EditionAliases) {
    if (alias == name) {
      return {true, model};
    }
  }
  return {false, ""};
}

std::string TOemClass::MainWindowCaption(const TextLookup& langText, const TextLookup& commonText,
                                         std::string_view catalogueVersion) const {
  const std::string version = HasOwnVersion ? OwnVersion : std::string(catalogueVersion);
  // Any caption mode other than 1 gives the plain caption: the catalogue title, two spaces and the
  // version.
  if (CaptionMode != 1) {
    return langText("FormMain_Label_Caption").append("  ").append(version);
  }
  std::string caption;
  if (!BrandCaption.empty()) {
    caption.append(BrandCaption).append(" ");
  }
  // E.g. brand "B", title "T", suffix "--S" and version "2" give "B T--S  2".
  caption.append(TitleTextKey.empty() ? langText("FormMain_Label_Caption") : commonText(TitleTextKey));
  caption.append(CaptionSuffixText);
  return caption.append("  ").append(version);
}

std::vector<std::string> TOemClass::OfferedModels(const std::string& companyListPath) const {
  std::vector<std::string> models;
  // Source 0 gives the company list only, 1 the edition's list only, 2 both in that order, and any
  // other value nothing.
  if (ModelListSource == 0 || ModelListSource == 2) {
    models = ReadCompanyModelList(companyListPath);
  }
  if (ModelListSource == 1 || ModelListSource == 2) {
    models.insert(models.end(), EditionModels.begin(), EditionModels.end());
  }
  return models;
}

// The printer-library model name of a model:
// 1. except with alias mode 1, the printer map's entry for the name;
// 2. with alias mode 1 or 2 and no entry yet, the edition's aliases, then the
//    common three-name table (the name itself when neither has it);
// 3. still nothing: the tool's alias table (in alias mode 0 the result is
//    still empty here when the map had no entry);
// 4. the commands plug-in's model mapping replaces the result with whatever
//    it leaves in its output. Without the plug-in or its mapping export the
//    result stays as it is (not emptied, so the map's entry is not lost);
// 5. an empty result of the Label and Mobile tools becomes the fallback.
std::string TOemClass::MapModelName(std::string_view name, std::string_view fallback, FilesIni& files,
                                    const CommandsPlugin* plugin) const {
  std::string result;
  bool found = false;
  if (AliasMode != 1) {
    result = files.ReadFilesIni(kPrinterMapFileName, kPrinterMapSection, name);
    found = !result.empty();
  }
  // Mode 2 reaches here only when the map gave nothing. The name itself stands unless an edition
  // alias maps it, and the common table is consulted only when the edition has no alias for it.
  if ((AliasMode == 1 || AliasMode == 2) && !found) {
    const auto [aliased, model] = FindAlias(name);
    found = aliased;
    result = aliased ? model : std::string(name);
    for (const auto& alias : EditionCommonAliases()) {
      if (found) {
        break;
      }
      if (alias.name == name) {
        result = alias.model;
        found = true;
      }
    }
  }
  if (!found) {
    // Here result is either the name itself (modes 1 and 2) or empty (mode 0 without a map entry).
    const auto [aliased, model] = TASetFtnA::MapModelAlias(result);
    if (aliased) {
      result = model;
    }
  }
  // The plug-in's output replaces the result even when empty; only the Label and Mobile tools then
  // get the fallback below.
  if (plugin != nullptr && plugin->isLoaded() && plugin->hasMapModel()) {
    result = plugin->PluginMapModel(result).second;
  }
  if ((ToolType == "Label" || ToolType == "Mobile") && result.empty()) {
    result = fallback;
  }
  return result;
}

bool TOemClass::languageEnabled(int languageId) const {
  if (!LanguageRowVisible) {
    return false;
  }
  // Ids outside these six are never offered.
  switch (languageId) {
    case 2052:
      return Offer2052;
    case 1033:
      return Offer1033;
    case 1042:
      return Offer1042;
    case 7:
      return Offer7;
    case 1040:
      return Offer1040;
    case 1036:
      return Offer1036;
    default:
      return false;
  }
}

void TOemEdition::InitEdition(const EditionContext& context) {
  const EditionData& d = data_;
  // All four command languages share the edition's one protocol mode, each with its own model
  // list.
  Protocols = ProtocolOverrides{
      .tspl = {d.protocolMode, std::string(d.tsplModels)},
      .esc = {d.protocolMode, std::string(d.escModels)},
      .cpcl = {d.protocolMode, std::string(d.cpclModels)},
      .zpl = {d.protocolMode, std::string(d.zplModels)},
  };
  HasOwnVersion = !d.ownVersion.empty();
  OwnVersion = d.ownVersion;
  CaptionMode = d.captionMode;
  BrandCaption = d.brandCaption;
  TitleTextKey = d.titleTextKey;
  ModelListSource = d.modelListSource;
  EditionModels = namesOf(d.models);
  // An edition with marker None never adds its marker models.
  const bool markerPresent = (d.marker == EditionMarker::Real && context.realMarkerExists) ||
                             (d.marker == EditionMarker::Debug && context.debugMarkerExists);
  if (markerPresent) {
    for (auto& model : namesOf(d.markerModels)) {
      EditionModels.push_back(std::move(model));
    }
  }
  if (context.programmerSwitch) {
    for (auto& model : namesOf(d.programmerModels)) {
      EditionModels.push_back(std::move(model));
    }
  }
  AliasMode = d.aliasMode;
  for (const auto& pair : namesOf(d.aliases)) {
    const std::size_t equals = pair.find('=');
    // Each "name=model" splits at the first "="; a piece without "=" gets an empty model.
    EditionAliases.emplace_back(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
  }
  // Any non-empty languages text shows the row, even one naming none of the six ids.
  LanguageRowVisible = !d.languages.empty();
  Offer2052 = offers(d.languages, 2052);
  Offer1033 = offers(d.languages, 1033);
  Offer1042 = offers(d.languages, 1042);
  Offer7 = offers(d.languages, 7);
  Offer1040 = offers(d.languages, 1040);
  Offer1036 = offers(d.languages, 1036);
  PrinterManagerStyle = d.hideConnectionTest ? 2 : 0;
  EditionId = d.identifier;
  EditionFolderCode = d.folderCode;
}

std::string TOemEdition::CaptionSuffix(const TextLookup& commonText) const {
  if (data_.captionSuffixKey.empty()) {
    return {};
  }
  return std::string("--").append(commonText(data_.captionSuffixKey));
}

std::string_view TOemEdition::className() const { return data_.className; }

std::unique_ptr<TOemClass> CreateEdition(std::string_view toolType, std::string_view oemCo,
                                         const EditionContext& context) {
  std::unique_ptr<TOemClass> edition;
  for (const auto& data : EditionTable()) {
    // Exact comparison; the first matching row wins, so table order decides between rows with the
    // same pair.
    if (data.toolType == toolType && data.oemCo == oemCo) {
      edition = std::make_unique<TOemEdition>(data);
      break;
    }
  }
  if (!edition) {
    edition = std::make_unique<TOemClass>();
  }
  edition->ToolType = toolType;
  edition->OemCo = oemCo;
  // Cleared before InitEdition, so the default edition ends with no protocol overrides and an
  // edition sets its own.
  edition->Protocols = {};
  edition->InitEdition(context);
  edition->CaptionSuffixText = edition->CaptionSuffix(context.commonText);
  edition->MakeUserDataDir(context.vornVar);
  return edition;
}

OkClosePlacement SpreadOkAndClose(int panelWidth, int okWidth, int closeWidth) {
  // Equal gaps left, between and right: a 300 panel with two 75 buttons gives gap 50, OK at 50 and
  // Close at 175; integer division drops any remainder.
  const int gap = (panelWidth - okWidth - closeWidth) / 3;
  return OkClosePlacement{.okLeft = gap, .closeLeft = gap + okWidth + gap};
}

}  // namespace vorn
