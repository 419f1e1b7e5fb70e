#pragma once

#include <span>
#include <string_view>

#include "models/usb_identity.h"

// The product data of the Vorn line-up: model names and the compiled-in model
// lists. Every list is a model list (",A,B,": a comma before the first name,
// between names and after the last) named by the decision it drives. The data
// files in files/ ("PrinterTypeList_Label.ini", "ProtocolType.ini",
// "PrinterMap.ini", "CompanyPrinterList_Label.txt") describe the same line-up.
//
// The line-up, by parameter dialog:
//   Oak (named values)       Hawthorn
//   Maple (named values)     Juniper, Juniper Plus, Juniper RT
//   Rowan (numeric keys)     Rowan, Rowan-R (RFID), Laurel, Spruce (Rowan board),
//                            Mahogany, Fir, Fir-P, Fir-BT and their generations
//   Alder (numeric keys)     Alder, Alder-C, Alder BT, Alder-C BT
//   parameter block          Hornbeam (Holly), Beech (Holly, no network),
//                            Spruce, Spruce BT, Sycamore (Spruce), Teak,
//                            Magnolia (Teak), Linden, Cypress, Cypress Lite,
//                            Elm, Hazel, TamarackBT, TamarackD, TamarackX (Hazel),
//                            Walnut, Walnut BT, Larch, Yew, Cedar, Cedar-BT (Yew),
//                            Poplar, Olive, Quince, Willow, Sequoia, Sequoia-BT
//                            (Willow), Pine
//   mobile editions          Ebony, Ebony-BT, Fig
// Names ending in -G1 and -G2 are the internal models of two firmware or board
// generations of a listed name; the main window resolves a listed name to them
// (tool version, USB identity) and they are never offered in a model list.

namespace vorn {

// --- Model names the program compares with one by one ----------------------

inline constexpr std::string_view kModelHawthorn = "Hawthorn";
inline constexpr std::string_view kModelHornbeam = "Hornbeam";
inline constexpr std::string_view kModelLaurel = "Laurel";
inline constexpr std::string_view kModelPine = "Pine";
inline constexpr std::string_view kModelTamarackBt = "TamarackBT";
inline constexpr std::string_view kModelAlderCutter = "Alder-C";

// Model families with a model function object.
inline constexpr std::string_view kModelMahogany = "Mahogany";
inline constexpr std::string_view kModelSycamore = "Sycamore";
inline constexpr std::string_view kModelMagnolia = "Magnolia";
inline constexpr std::string_view kModelCedar = "Cedar";
inline constexpr std::string_view kModelCedarBt = "Cedar-BT";
inline constexpr std::string_view kModelFir = "Fir";
inline constexpr std::string_view kModelPhiFir = "Fir-P";
inline constexpr std::string_view kModelSequoiaBt = "Sequoia-BT";
inline constexpr std::string_view kModelFirBt = "Fir-BT";
inline constexpr std::string_view kModelSequoia = "Sequoia";
inline constexpr std::string_view kModelTamarackD = "TamarackD";
inline constexpr std::string_view kModelTamarackX = "TamarackX";
// Fir's two firmware generations.
inline constexpr std::string_view kModelFirFirstGeneration = "Fir-G1";
inline constexpr std::string_view kModelFirSecondGeneration = "Fir-G2";

// Model names of the printer libraries. The first is the name handed to them
// when no mapping applies, and the name every printer object is created with.
inline constexpr const char* kSdkDefaultModelName = "Chestnut";
inline constexpr std::string_view kSdkModelPlain = "Dogwood";
inline constexpr std::string_view kSdkModelEscPipe = "Sorrel";
inline constexpr std::string_view kSdkModelForTamarackBt = "Laurel";
// The library names whose printer object is made as "Dogwood" again after the
// command test, which spoke through the ESC library's "Sorrel".
inline constexpr std::string_view kSdkModelsMadePlainAfterCommandTest = ",Sorrel,Pine,Dogwood,";

// --- Printer type list: compiled-in completions of file keys ---------------

// One key of "PrinterTypeList_Label.ini" [ParameterSet] and the models the
// program adds to whatever the file lists for it.
struct TypeListCompletion {
  std::string_view key;
  std::string_view models;
};

inline constexpr std::string_view kModelsSpruceWithBluetooth = ",Spruce BT,";
inline constexpr std::string_view kModelsSpruceDialog = ",Spruce,Spruce BT,Sycamore,Sycamore-G1,Sycamore-G2,";
inline constexpr std::string_view kModelsProduceDateByNamedValue = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsOakDialog = ",Hawthorn,";
inline constexpr std::string_view kModelsTopSpeed5 = ",Laurel,Mahogany,Mahogany-G1,Mahogany-G2,";
inline constexpr std::string_view kModelsPaperWidth108 = ",Hornbeam,Beech,";
inline constexpr std::string_view kModelsWithNamedValues = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsWithTwoProtocols =
    ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithGeneralDownload = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsWithUserFontDownload = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Hornbeam,";
inline constexpr std::string_view kModelsWithVectorFont = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsWithFileManagement =
    ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Hornbeam,Laurel,";
inline constexpr std::string_view kModelsWithFileDownload = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsWithSectionedFirmware = ",Hornbeam,";
inline constexpr std::string_view kModelsWithSensorImagePrint = ",Hornbeam,";
inline constexpr std::string_view kModelsWithPrinterStatus =
    ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Hornbeam,Laurel,Rowan,Rowan-R,";
inline constexpr std::string_view kModelsWithNamedValueStatus = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsWithPackageSize4096 = ",Hornbeam,";
inline constexpr std::string_view kModelsWithEpl = ",Juniper,Juniper RT,";
inline constexpr std::string_view kModelsPaperWidth72 = ",Laurel,";
inline constexpr std::string_view kModelsWithCommandTest =
    ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Hornbeam,Laurel,Rowan,Rowan-R,";
inline constexpr std::string_view kModelsWithFrontLearn = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsRowanDialog =
    ",Rowan,Rowan-R,Laurel,Spruce,Mahogany,Mahogany-G1,Mahogany-G2,Fir,Fir-P,Fir-G1,Fir-G2,Fir-BT,Fir-BT-G1,Fir-BT-G2,";
inline constexpr std::string_view kModelsWithMileage = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithKeyAutoLearn = ",Rowan,Rowan-R,Laurel,Fir-G1,Fir-G2,";
inline constexpr std::string_view kModelsWithKeyDfuMode = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithKeySelfTest = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithKeyFactoryReset = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithoutPrintTextLanguage = ",Laurel,";
inline constexpr std::string_view kModelsWithoutPrintTextLanguageChoice = ",Laurel,";
inline constexpr std::string_view kModelsWithOtaEnterCommand = ",Rowan,Rowan-R,";
inline constexpr std::string_view kModelsReportingUpdateMethod = ",Rowan,Rowan-R,";
inline constexpr std::string_view kModelsRowanWithBluetooth = ",Rowan,Fir-BT,Fir-BT-G1,Fir-BT-G2,";
inline constexpr std::string_view kModelsWithPrintTextDoType1 = ",Laurel,";
inline constexpr std::string_view kModelsWithCpclPrintTextLines = ",Rowan,";
inline constexpr std::string_view kModelsWithKeyProduceDate = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithKeyFirmwareVersion = ",Rowan,Rowan-R,Laurel,Hawthorn,";
inline constexpr std::string_view kModelsWithPrintTextForm1 = ",Rowan,Rowan-R,Laurel,";
inline constexpr std::string_view kModelsWithPrintTextPaperMode = ",Laurel,";
inline constexpr std::string_view kModelsWithUtf8PrintText = ",Laurel,Juniper,Juniper RT,";
inline constexpr std::string_view kModelsLindenDialog = ",Linden,";
inline constexpr std::string_view kModelsWithoutBluetooth = ",Spruce,Sycamore,Sycamore-G1,Sycamore-G2,";
inline constexpr std::string_view kModelsTopSpeed6 = ",Hawthorn,Juniper,Juniper Plus,Juniper RT,";
inline constexpr std::string_view kModelsTopSpeed4 = ",Alder,Alder-C,Alder BT,Alder-C BT,Pine,";

// The 44 completed keys, in the order the type list documents them.
std::span<const TypeListCompletion> TypeListCompletions();

// --- Function-number tables -------------------------------------------------

inline constexpr std::string_view kModelsReadingBasicInfo = ",Magnolia,Cypress,";
inline constexpr std::string_view kModelsWithWifiSettings = ",Hornbeam,";
inline constexpr std::string_view kModelsWithWifiSettingsType1 = ",Hornbeam,";
inline constexpr std::string_view kModelsWithWifiSettingsFig = ",Fig,";
inline constexpr std::string_view kModelsWithWifiReset = ",Hornbeam,";
inline constexpr std::string_view kModelsWithAdvancedSettingsFunction = ",Hornbeam,";
inline constexpr std::string_view kModelsWithBluetoothFunction2 = ",Rowan,Elm,";
inline constexpr std::string_view kModelsAskingProtocolType =
    ",Hawthorn,Juniper,Juniper Plus,Juniper RT,Rowan,Rowan-R,Laurel,";
// Mobile models with the test-print button in the edition Mobile_Alpha.
inline constexpr std::string_view kMobileAlphaPrintTextModels = ",Ebony,Ebony-BT,Fig,";
// What the edition Mobile_Alpha expects in its type list.
inline constexpr std::string_view kMobileAlphaArabicModels = ",Ebony,Ebony-BT,";
inline constexpr std::string_view kMobileAlphaFigModels = ",Fig,";

// --- Choice lists ----------------------------------------------------------

inline constexpr std::string_view kModelsWithAdvancedModeChoice = ",Hornbeam,";
// Listed names whose anti-stick count reaches 255.
inline constexpr std::string_view kNamesWithAntiStick255 = ",Rowan,Rowan-R,";
inline constexpr std::string_view kModelsWithRowanCodePagesA = ",Laurel,Mahogany,Mahogany-G1,Mahogany-G2,";
inline constexpr std::string_view kModelsWithRowanCodePagesB = ",Fir-G1,Fir-G2,Fir-BT-G1,Fir-BT-G2,";
inline constexpr std::string_view kModelsCappedAtSpeed4 = ",Alder-C,Alder-C BT,";
inline constexpr std::string_view kModelCappedAtSpeed4 = "Cypress Lite";

// --- Parameter dialogs -----------------------------------------------------

// Rowan's code-page row even without the plug-in's answer.
inline constexpr std::string_view kModelsWithRowanCodePageRow = ",Laurel,";
// Anti-stick of the numeric-key dialogs: never for this listed name, always
// for the listed names (or models) of the list.
inline constexpr std::string_view kNameWithoutKeyAntiStick = "Alder BT";
inline constexpr std::string_view kModelsWithKeyAntiStick = ",Rowan,Rowan-R,Laurel,Alder-C,Alder-C BT,";
// Oak.
inline constexpr std::string_view kOakNamesWithEpl = ",Hawthorn,";
inline constexpr std::string_view kOakNamesWithDpl = ",Hawthorn,";
inline constexpr std::string_view kModelsWithoutEthDhcp = ",Juniper Plus,";
inline constexpr std::string_view kModelsWithoutEthIp = ",Juniper Plus,";
inline constexpr std::string_view kModelsWithoutEthMask = ",Juniper Plus,";
inline constexpr std::string_view kModelsWithoutEthGateway = ",Juniper Plus,";
inline constexpr std::string_view kModelsWithoutComBaud = ",Hawthorn,";
inline constexpr std::string_view kModelsWithoutComWordLength = ",Hawthorn,";
inline constexpr std::string_view kModelsWithoutComStopBits = ",Hawthorn,";
inline constexpr std::string_view kModelsWithoutComParity = ",Hawthorn,";
inline constexpr std::string_view kModelsWithoutEthernetPage = ",Juniper Plus,";
inline constexpr std::string_view kModelsWithoutSerialPage = ",Hawthorn,";
inline constexpr std::string_view kOemModelWithAntiStick = "Juniper RT";
inline constexpr std::string_view kModelsKeepingTsc = ",Hawthorn,";
// Maple.
inline constexpr std::string_view kMapleModelsWithoutBluetooth = ",Juniper,Juniper Plus,";
inline constexpr std::string_view kMapleModelsWithRibbon = ",Juniper,Juniper Plus,Juniper RT,";
// Rowan.
inline constexpr std::string_view kRowanNameWithBluetooth = "Laurel";
inline constexpr std::string_view kRowanModelsFromSpeed2 = ",Laurel,";
inline constexpr std::string_view kRowanNamesFromSpeed2 = ",Mahogany,Mahogany-G1,Mahogany-G2,";
inline constexpr std::string_view kRowanNamesUpToSpeed6 = ",Mahogany-G2,";
inline constexpr std::string_view kRowanNamesUpToSpeed5 = ",Fir,";
inline constexpr std::string_view kRowanModelsUpToSpeed5 = ",Fir-G1,";
inline constexpr std::string_view kRowanNameWithHeatFineTune = "Laurel";
// Alder.
inline constexpr std::string_view kAlderModels = ",Alder,Alder-C,Alder BT,Alder-C BT,";
inline constexpr std::string_view kAlderModelsWithPlainStopPosition = ",Alder-C,Alder-C BT,";
inline constexpr std::string_view kAlderModelsWithLongStopPosition = ",Alder-C,Alder-C BT,";
// Spruce.
inline constexpr std::string_view kSpruceNamesWithBluetooth = ",Sycamore-G2,";
inline constexpr std::string_view kSpruceOemNameWithoutCodePage = "Sycamore";
inline constexpr std::string_view kSpruceNamesWithoutReprintAfterError = ",Sycamore,";
inline constexpr std::string_view kSpruceNamesWithoutReprintNotice = ",Sycamore,";
inline constexpr std::string_view kSpruceNamesWithOwnSpeeds = ",Spruce BT,";
// Linden and Pine.
inline constexpr std::string_view kLindenModelWithoutLanguage = "Linden";
inline constexpr std::string_view kPineModelWithPrintMethod = "Pine";
// RFID (one model has every RFID trait).
inline constexpr std::string_view kRfidNoClsModels = ",Rowan-R,";
inline constexpr std::string_view kRfidCpclHeaderModels = ",Rowan-R,";
inline constexpr std::string_view kRfidPrintModels = ",Rowan-R,";
inline constexpr std::string_view kRfidSplitVerifyModels = ",Rowan-R,";
inline constexpr std::string_view kRfidVersionModels = ",Rowan-R,";

// --- Transfers, information, test printing ---------------------------------

// Models that show by their USB identity whether they are in update mode.
inline constexpr std::string_view kModelsWithUsbUpdateMode = ",Fir,Fir-G1,Fir-G2,";
inline constexpr std::string_view kNamesWithoutProduceDate = ",Sycamore,";
inline constexpr std::string_view kModelsWithRawProduceDate = ",Teak,";
inline constexpr std::string_view kNamesWithPrinterVersion = ",Fir-P,";
inline constexpr std::string_view kNamesWithoutPrintTextForm1 = ",Fir-BT,";
inline constexpr std::string_view kNamesWithoutCpclPrintTextLines = ",Rowan-R,";
// Paper-mode query of the plain test-print dialog.
inline constexpr std::string_view kModelsWithPaperModeQueryA = ",Willow,Sequoia,Sequoia-G1,Sequoia-G2,";
inline constexpr std::string_view kModelsWithPaperModeQueryB = ",Willow,Sequoia,Sequoia-G1,Sequoia-G2,Laurel,";
inline constexpr std::string_view kModelsWithPaperModeQueryC = ",Willow,Sequoia,Sequoia-G1,Sequoia-G2,Mahogany,";
inline constexpr std::string_view kModelsWithPaperModeKind1 = ",Willow,";
inline constexpr std::string_view kModelsWithPaperModeKind2 = ",Sequoia,Sequoia-G1,Sequoia-G2,";
inline constexpr std::string_view kModelsWithExtraLineFeeds = ",Mahogany-G1,";
inline constexpr std::string_view kModelsWithPrintableHeight = ",Willow,";
inline constexpr std::string_view kModelsWithMultiLineCpcl = ",Willow,Sequoia,Sequoia-G1,Sequoia-G2,";
inline constexpr std::string_view kModelsWithRowHeight = ",Willow,";
// Printer-library model names replaced by the plain one.
inline constexpr std::string_view kSdkNamesPrintedAsDogwood = ",Pine,Sorrel,Laurel,";
inline constexpr std::string_view kSdkNamesTestedAsDogwood = ",Pine,Sorrel,Laurel,";

// --- Main window -----------------------------------------------------------

// The model named in the start-up test text of debug mode.
inline constexpr std::string_view kStartTestModelName = "Juniper";
inline constexpr std::string_view kNamesKeepingOwnName = ",Fir-P,";
inline constexpr std::string_view kNamesKeepingRowName = ",Fir-P,";
inline constexpr std::string_view kModelsWithoutPrintText = ",Fig,";
inline constexpr std::string_view kNamesWithoutCommandTest = ",Ebony,Ebony-BT,Fig,";
inline constexpr std::string_view kModelsAlwaysWithCommandTest = ",Alder,Alder-C,Alder BT,Alder-C BT,";
inline constexpr std::string_view kNamesWithoutUsbCheckBeforeAction = ",Fir-P,Sycamore-G1,Sycamore-G2,";
inline constexpr std::string_view kNamesWithSelfTestCommand =
    ",Alder,Alder-C,Alder BT,Alder-C BT,Teak,Quince,Cypress,Larch,Yew,";
inline constexpr std::string_view kModelsConfirmingFrontLearn = ",Rowan,Rowan-R,Laurel,Fir,Fir-BT,";
inline constexpr std::string_view kModelsAlwaysConfirmingFrontLearn = ",Rowan,";
inline constexpr std::string_view kNamesReadingFrontValue = ",Laurel,";
inline constexpr std::string_view kModelsWithFrontCommand = ",Fir-G1,";
inline constexpr std::string_view kModelsWithFrontCommandOffUpdateMode =
    ",Rowan,Rowan-R,Fir,Fir-BT,Fir-G1,Fir-G2,Fir-BT-G1,Fir-BT-G2,";

// --- Model function objects and tool versions ------------------------------

inline constexpr std::string_view kModelsWithToolVersions =
    ",Mahogany,Sycamore,Magnolia,Cedar,Cedar-BT,Fir,Fir-P,Fir-BT,Sequoia,Sequoia-BT,TamarackD,TamarackX,";
inline constexpr std::string_view kModelsWithToolVersion2 = ",Mahogany,Sycamore,Magnolia,Cedar,Fir,Fir-BT,";
inline constexpr std::string_view kModelsWithToolVersion99 = ",Fir,";
inline constexpr std::string_view kModelsWithVersion1Pattern = ",Fir,Fir-BT,";
inline constexpr std::string_view kModelsWithVersion2PatternA = ",Fir,Mahogany,";
inline constexpr std::string_view kModelsWithVersion2PatternB = ",Fir,Magnolia,";
// Names whose USB identity may pick one of two pair variants.
inline constexpr std::string_view kModelsWithPairRules = ",Mahogany,";

// A name that stands for another model.
struct ModelAlias {
  std::string_view name;
  std::string_view model;
};

// Four printer names and the printer-library models they stand for.
std::span<const ModelAlias> ToolModelAliases();
// Three printer names of one model, consulted by editions with aliases.
std::span<const ModelAlias> EditionCommonAliases();

// --- USB identity check ----------------------------------------------------

inline constexpr std::string_view kModelsWithUsbIdentityCheck =
    ",Magnolia,Cypress,Sycamore,Cedar,Cedar-BT,Sequoia,Sequoia-BT,TamarackD,TamarackX,Fir-P,Fir-BT,Mahogany,";

// One identity rule of the USB identity check; rules come in pairs (first and
// second variant of one model).
struct UsbIdentityRule {
  std::string_view models;    // listed names the rule applies to
  std::string_view identity;  // occurs in the device's identity text
  std::string_view model;     // the resolved model; empty: the variant keeps its name
  bool recordModelName;       // the record's identity is followed by " ,PrtName:" and the model
  int pairPlace;              // 1 first variant, 2 second variant
};

std::span<const UsbIdentityRule> UsbIdentityRules();

// The first rule of the table that holds `name` and accepts `identityText`;
// nullptr when none does.
const UsbIdentityRule* MatchingUsbIdentityRule(std::string_view name, std::string_view identityText);

}  // namespace vorn
