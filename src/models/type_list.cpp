/*
 * Hooks reads of the printer type list's section and appends the compiled-in model list to the
 * file's value for a key. It also lists every key the program reads there. handles selects which
 * reads the hook takes, and read fetches the plain INI value and adds the first completion whose
 * key matches, ignoring case. ReadTypeListKey reads one key with the same file name and section
 * constants that handles accepts.
 */
#include "models/type_list.h"

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// The INI rules match section and key names without regard to case; the hook
// does the same so a differently spelt key still gets its completion.
bool sameName(std::string_view left, std::string_view right) { return AsciiLower(left) == AsciiLower(right); }

}  // namespace

bool TypeListHook::handles(const FilesIniRead& read) const {
  // The file name must match exactly, while the section is compared without regard to ASCII case.
  return read.fileName == kTypeListFileName && sameName(read.section, kTypeListSection);
}

std::string TypeListHook::read(const FilesIniRead& read, IniFiles& plain, const std::string& path) {
  // The file value and the completion are joined with no separator. Example: file ",Rowan," for
  // Rowan_Mileage plus ",Rowan,Rowan-R,Laurel," gives ",Rowan,,Rowan,Rowan-R,Laurel,", so a model
  // can appear twice. An empty file value leaves the completion alone, and a key with no
  // completion keeps the file value.
  std::string value = plain.ReadIniValue(path, read.section, read.key);
  for (const auto& completion : TypeListCompletions()) {
    if (sameName(completion.key, read.key)) {
      value.append(completion.models);
      // Stops after the first match; since the keys are distinct, at most one list is ever
      // appended.
      break;
    }
  }
  return value;
}

std::span<const std::string_view> TypeListKeys() {
  // The first 56 keys have no completion. The last 44 repeat the completion keys in the same
  // order, for 100 keys in all.
  static constexpr std::string_view kKeys[] = {
      "NIsbtnPrinterInformation",
      "NIsbtnStartLearn",
      "IsbtnModel",
      "IsbtnDLFont",
      "HaveScanTest",
      "FTN_AdvancedSettings_0",
      "FTN_RfidSet_0",
      "Elm_ParameterSetting",
      "Maple_ParameterSetting",
      "Holly_ParameterSetting",
      "Holly_NoNetParameterSetting",
      "Holly_SF_ParameterSetting",
      "Olive_ParameterSetting",
      "Pine_ParameterSetting",
      "Quince_ParameterSetting",
      "Poplar_ParameterSetting",
      "Teak_ParameterSetting",
      "Willow_ParameterSetting",
      "Yew_ParameterSetting",
      "Cypress_ParameterSetting",
      "Hazel_ParameterSetting",
      "Larch_ParameterSetting",
      "Walnut_ParameterSetting",
      "Walnut_ParameterSetting_WithBT",
      "Walnut_ParameterSetting_WithProtocol",
      "Alder_DFU",
      "FTN_DfuBin_Visible",
      "DFUWithoutCMD",
      "ModelPrintOtherCMD",
      "DLFile_Oak",
      "OnlyChinese",
      "ProtocolDisable",
      "IsTealOff90",
      "ReprintDisenable",
      "OakParaSetProList",
      "IPS3",
      "IPS7",
      "IPS8",
      "IPS9",
      "IPS10",
      "PaperWidth56",
      "PaperWidth80",
      "VersionLength4",
      "KeyGetProduceDateByGDS",
      "Koppa_Serial",
      "JourneyMM",
      "Myrtle_PrintText",
      "Send1B53First",
      "Sumac_PrintFontText",
      "UpdateRestart",
      "NIsbtnPrintText",
      "FTN_PrintableWidth_NotVisible",
      "IsbtnSetArabic",
      "IsbtnDownloadImages",
      "Ebony_ParameterSetting",
      "Fig_ParameterSetting",
      "SpruceWithBT",
      "Spruce_ParameterSetting",
      "GetProduceDateByGDS",
      "Oak_ParameterSetting",
      "IPS5",
      "PaperWidth108",
      "GDS",
      "HaveTwoProtocol",
      "IsGeneralDL",
      "x1",
      "UseVectorFont",
      "IsbtnDLF",
      "IsbtnDLFile",
      "IsbtnGDL",
      "IsbtnLabelSensorPrintImage",
      "IsbtnPrinterStatus",
      "OakMaple_PrinterStatus",
      "PackageSize4096",
      "HaveEPL",
      "FTN_PaperWidth_1",
      "IsbtnCommandTest",
      "IsbtnFrontLearn",
      "Rowan_ParameterSetting",
      "Rowan_Mileage",
      "Rowan_AutoLearn",
      "Rowan_DfuMode",
      "Rowan_PrintSelf",
      "Rowan_FactorySetting",
      "Rowan_PrintTextLanguageDisable",
      "FTN_PrintTextLanguage_NotVisible",
      "FTN_Dfu_Head_BinType1",
      "FTN_Dfu_UpdateMethod1",
      "Rowan_WithBT",
      "btnPrintText_DoType1",
      "FTN_PrintText_Type1",
      "FTN_GetProduceDate_Type1",
      "FTN_GetFirmwareVer_Type1",
      "FTN_btnPrintText_Form1",
      "FTN_PrintText_GetPaperMode",
      "Laurel_PrintText",
      "Linden_ParameterSetting",
      "NotHaveBT",
      "IPS6",
      "IPS4",
  };
  // The span refers to the static array, so it stays valid for the program's life.
  return kKeys;
}

std::string ReadTypeListKey(FilesIni& files, std::string_view key) {
  // Passes the type list's file name and section, the pair that handles tests for.
  return files.ReadFilesIni(kTypeListFileName, kTypeListSection, key);
}

}  // namespace vorn
