/*
 * Holds two tables mapping function-number strings to model lists and answers whether a model is
 * in a number's list. FtnNumberTable starts with a placeholder per number and takes type-list
 * values on Load. TFTNVar rebuilds its table from compiled-in lists plus one type-list value on
 * each Build. For one edition only, CheckFtnConsistency compares four type-list keys with the
 * lists that edition expects and reports each mismatch through a callback.
 */
#include "models/ftn_tables.h"

#include <array>

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/type_list.h"

namespace vorn {

namespace {

constexpr std::string_view kMobileToolType = "Mobile";
constexpr std::string_view kMobileAlpha = "Mobile_Alpha";

struct NumberKey {
  const char* number;
  const char* key;
};

// Each function number is paired with the type-list key read for it, and this order fixes the
// order of rows_.
constexpr std::array<NumberKey, 11> kFirstTable = {{
    {"FTNNo_PrintableWidth_NotVisible", "FTN_PrintableWidth_NotVisible"},
    {"FTNNo_PrintText_Type1", "FTN_PrintText_Type1"},
    {"FTNNo_PrintTextLanguage_NotVisible", "FTN_PrintTextLanguage_NotVisible"},
    {"FTNNo_PaperWidth_1", "FTN_PaperWidth_1"},
    {"FTNNo_DfuBin_Visible", "FTN_DfuBin_Visible"},
    {"FTNNo_Dfu_Head_BinType1", "FTN_Dfu_Head_BinType1"},
    {"FTNNo_Dfu_UpdateMethod1", "FTN_Dfu_UpdateMethod1"},
    {"FTNNo_GetProduceDate_Type1", "FTN_GetProduceDate_Type1"},
    {"FTNNo_GetFirmwareVer_Type1", "FTN_GetFirmwareVer_Type1"},
    {"FTNNo_btnPrintText_Form1", "FTN_btnPrintText_Form1"},
    {"FTNNo_PrintText_GetPaperMode", "FTN_PrintText_GetPaperMode"},
}};

struct ConsistencyRow {
  const char* key;
  std::string_view expected;
  const char* message;
};

// Each row holds a type-list key, the compiled-in list it must equal exactly, and the message
// shown when it does not.
const std::array<ConsistencyRow, 4> kConsistencyRows = {{
    {"IsbtnSetArabic", kMobileAlphaArabicModels, "配置信息不一致:设置阿拉伯字符变形(ERRNO:20191101_102601)"},
    {"IsbtnDownloadImages", kMobileAlphaArabicModels, "配置信息不一致:图片下载(ERRNO:20191101_102602)"},
    {"Ebony_ParameterSetting", kMobileAlphaArabicModels, "配置信息不一致:参数设置(ERRNO:20191101_103801)"},
    {"Fig_ParameterSetting", kMobileAlphaFigModels, "配置信息不一致:参数设置(ERRNO:20191101_104401)"},
}};

FtnAnswer answerFrom(const std::vector<std::pair<std::string, std::string>>& rows, std::string_view ftnNo,
                     std::string_view name) {
  // The first row with the number wins, and the answer carries that row's list even when the name
  // is not in it.
  for (const auto& [number, list] : rows) {
    if (number == ftnNo) {
      return FtnAnswer{InList(name, list), list};
    }
  }
  return {};
}

}  // namespace

FtnNumberTable::FtnNumberTable() {
  for (const auto& row : kFirstTable) {
    // Until Load runs, every number maps to ",", a list with no names between its commas.
    rows_.emplace_back(row.number, ",");
  }
}

void FtnNumberTable::Load(FilesIni& files) {
  // Clearing first keeps a repeated Load from appending duplicate rows.
  rows_.clear();
  for (const auto& row : kFirstTable) {
    rows_.emplace_back(row.number, ReadTypeListKey(files, row.key));
  }
}

FtnAnswer FtnNumberTable::IsFtnSupported(std::string_view ftnNo, std::string_view prtBasName) const {
  return answerFrom(rows_, ftnNo, prtBasName);
}

void TFTNVar::Build(FilesIni& files, std::string_view toolType, std::string_view oemCo) {
  // Only the mobile tool type together with the Mobile_Alpha edition uses the compiled-in list;
  // any other combination reads the type list.
  const std::string printText = (toolType == kMobileToolType && oemCo == kMobileAlpha)
                                    ? std::string(kMobileAlphaPrintTextModels)
                                    : ReadTypeListKey(files, "NIsbtnPrintText");
  // Each Build replaces the whole table; two rows carry an empty list.
  rows_ = {
      {"FTNNo_ReadPrtBasicInfo_0", std::string(kModelsReadingBasicInfo)},
      {"FTNNo_WifiSet_0", std::string(kModelsWithWifiSettings)},
      {"FTNNo_WifiSet_0_Type1", std::string(kModelsWithWifiSettingsType1)},
      {"FTNNo_WifiSet_0_Type2_Fig", std::string(kModelsWithWifiSettingsFig)},
      {"FTNNo_WifiSet_0_RestoreFEsc", ""},
      {"FTNNo_WifiReset_0", std::string(kModelsWithWifiReset)},
      {"FTNNo_AdvancedSettings_0", std::string(kModelsWithAdvancedSettingsFunction)},
      {"FTNNo_Bluetooth_0_SetBTFun", ""},
      {"FTNNo_Bluetooth_0_SetBTFun2", std::string(kModelsWithBluetoothFunction2)},
      {"FTNNo_ProtocolTypeGet_0", std::string(kModelsAskingProtocolType)},
      {"FTNNo_btnPrintText_0", printText},
  };
}

FtnAnswer TFTNVar::IsFtnEnabled(std::string_view ftnNo, std::string_view baseName) const {
  return answerFrom(rows_, ftnNo, baseName);
}

void TFTNVar::CheckFtnConsistency(FilesIni& files, std::string_view oemCo, const TextWindow& showTextWindow) {
  if (oemCo != kMobileAlpha) {
    return;
  }
  // Values are cleared only after the edition test passes, so other editions leave the previous
  // values in place.
  checkedValues_.clear();
  for (const auto& row : kConsistencyRows) {
    std::string value = ReadTypeListKey(files, row.key);
    // The comparison is on exact text. Without a callback the values are still kept, but nothing
    // is shown.
    if (value != row.expected && showTextWindow) {
      showTextWindow(row.message);
    }
    checkedValues_.push_back(std::move(value));
  }
}

}  // namespace vorn
