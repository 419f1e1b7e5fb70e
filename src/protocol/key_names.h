/*
 * Names the text key channel's actions and value keys as string_views over literals, so each view
 * stays valid for the whole program. Every literal includes its double quotes, which are sent as
 * part of the name. IsSendableName allows quotes, so these names pass it. kActionNames and
 * kValueKeyNames list the same constants in declaration order. They have explicit sizes, so a new
 * name needs both its entry and a new size: a size larger than the list still compiles and leaves
 * empty entries at the end.
 */
#pragma once

#include <array>
#include <string_view>

namespace vorn {

// The names of the text key channel as they are stored and sent: with their
// double quotes. The printer knows them byte for byte, misspellings included
// ("configguration_page", "letf_position", "mirron").

// Actions, sent with "do".
inline constexpr std::string_view kDoCalibrateSensor = "\"calibrate_sensor\"";
inline constexpr std::string_view kDoPaperLearn = "\"paper_learn\"";
// KeyDo with this name sends the key prefix, then "do ", then these 17 characters (15 letters and
// underscores plus the two quotes), then CR LF.
inline constexpr std::string_view kDoFactoryDefault = "\"factory_default\"";
inline constexpr std::string_view kDoResetPrinter = "\"reset_printer\"";
inline constexpr std::string_view kDoSaveParam = "\"save_param\"";
inline constexpr std::string_view kDoDemoLogicArea = "\"demo_logic_area\"";
inline constexpr std::string_view kDoPrintTestPage = "\"print_test_page\"";
// The string is the bytes sent, 21 characters with the quotes, so it must keep this spelling.
inline constexpr std::string_view kDoConfiggurationPage = "\"configguration_page\"";
inline constexpr std::string_view kDoTphTestPage = "\"tph_test_page\"";
inline constexpr std::string_view kDoDumpText = "\"dump_text\"";
inline constexpr std::string_view kDoDfu = "\"dfu\"";
inline constexpr std::string_view kDoUpdateFirmware = "\"update_firmware\"";
inline constexpr std::string_view kDoGraphSensor = "\"graph_sensor\"";
inline constexpr std::string_view kDoDownload = "\"download\"";
inline constexpr std::string_view kDoDelete = "\"delete\"";
inline constexpr std::string_view kDoPrint = "\"print\"";
inline constexpr std::string_view kDoFontDownloadQuick = "\"font_download_quick\"";
inline constexpr std::string_view kDoWifiDefault = "\"wifi_default\"";
inline constexpr std::string_view kDoWifiReadParams = "\"wifi_read_params\"";
inline constexpr std::string_view kDoWifiUpdateParams = "\"wifi_update_params\"";
inline constexpr std::string_view kDoWifiScan = "\"wifi_scan\"";
inline constexpr std::string_view kDoResetWifi = "\"reset_wifi\"";
inline constexpr std::string_view kDoBtParaReset = "\"bt_para_reset\"";
inline constexpr std::string_view kDoRfidPrint = "\"rfid_print\"";
inline constexpr std::string_view kDoRfidCalibrate = "\"rfid_calibrate\"";
inline constexpr std::string_view kDoEnterOta = "\"enter_ota\"";
inline constexpr std::string_view kDoWifiEnterOta = "\"wifi_enter_ota\"";
inline constexpr std::string_view kDoSaveParamZone = "\"save_param_zone\"";
// This is the last action in the declaration order; a new action also has to be added to
// kActionNames, with its size raised.
inline constexpr std::string_view kDoUnlockPara = "\"unlock_para\"";

// Value keys, read with "getval" and written with "setval".
inline constexpr std::string_view kValComBaud = "\"com_baud\"";
inline constexpr std::string_view kValComFlow = "\"com_flow\"";
inline constexpr std::string_view kValComWordlength = "\"com_wordlength\"";
inline constexpr std::string_view kValComStopbits = "\"com_stopbits\"";
inline constexpr std::string_view kValComParity = "\"com_parity\"";
inline constexpr std::string_view kValBtBaud = "\"bt_baud\"";
inline constexpr std::string_view kValBtName = "\"bt_name\"";
inline constexpr std::string_view kValBtPwd = "\"bt_pwd\"";
inline constexpr std::string_view kValBtMac = "\"bt_mac\"";
inline constexpr std::string_view kValEthDhcp = "\"eth_dhcp\"";
inline constexpr std::string_view kValEthIp = "\"eth_ip\"";
inline constexpr std::string_view kValEthMask = "\"eth_mask\"";
inline constexpr std::string_view kValEthGateway = "\"eth_gateway\"";
inline constexpr std::string_view kValEthMac = "\"eth_mac\"";
inline constexpr std::string_view kValWlanSsid = "\"wlan_ssid\"";
inline constexpr std::string_view kValWlanEncry = "\"wlan_encry\"";
inline constexpr std::string_view kValWlanKey = "\"wlan_key\"";
inline constexpr std::string_view kValWlanDhcp = "\"wlan_dhcp\"";
inline constexpr std::string_view kValWlanIp = "\"wlan_ip\"";
inline constexpr std::string_view kValWlanMask = "\"wlan_mask\"";
inline constexpr std::string_view kValWlanGateway = "\"wlan_gateway\"";
inline constexpr std::string_view kValWlanMac = "\"wlan_mac\"";
inline constexpr std::string_view kValDpi = "\"dpi\"";
inline constexpr std::string_view kValDpl = "\"dpl\"";
inline constexpr std::string_view kValHeatAdj = "\"heat_adj\"";
// KeySetVal with this key and the value 8 sends the key prefix, then "setval ", then "density" in
// quotes, a space, and 8 in quotes, then CR LF.
inline constexpr std::string_view kValDensity = "\"density\"";
inline constexpr std::string_view kValSpeed = "\"speed\"";
inline constexpr std::string_view kValSwRibbon = "\"sw_ribbon\"";
inline constexpr std::string_view kValSwCutter = "\"sw_cutter\"";
inline constexpr std::string_view kValSwPeeloff = "\"sw_peeloff\"";
inline constexpr std::string_view kValPwm = "\"pwm\"";
inline constexpr std::string_view kValDisOfTearoff = "\"dis_of_tearoff\"";
inline constexpr std::string_view kValDisOfThermal = "\"dis_of_thermal\"";
inline constexpr std::string_view kValYear = "\"year\"";
inline constexpr std::string_view kValMonth = "\"month\"";
inline constexpr std::string_view kValDate = "\"date\"";
inline constexpr std::string_view kValHour = "\"hour\"";
inline constexpr std::string_view kValMinute = "\"minute\"";
inline constexpr std::string_view kValSecond = "\"second\"";
inline constexpr std::string_view kValLcdLanguage = "\"lcd_language\"";
inline constexpr std::string_view kValLcdPwd = "\"lcd_pwd\"";
inline constexpr std::string_view kValDarkness = "\"darkness\"";
inline constexpr std::string_view kValPrintSpeed = "\"print_speed\"";
inline constexpr std::string_view kValLabelWidth = "\"label_width\"";
inline constexpr std::string_view kValControlCodes = "\"control_codes\"";
inline constexpr std::string_view kValColumnOffset = "\"column_offset\"";
inline constexpr std::string_view kValRowOffset = "\"row_offset\"";
inline constexpr std::string_view kValControlPrefix = "\"control_prefix\"";
inline constexpr std::string_view kValFormatPrefix = "\"format_prefix\"";
inline constexpr std::string_view kValDelimiterChar = "\"delimiter_char\"";
inline constexpr std::string_view kValLabelTop = "\"label_top\"";
// This spelling is what the printer matches, so it must be kept as is.
inline constexpr std::string_view kValLetfPosition = "\"letf_position\"";
inline constexpr std::string_view kValPrintWidth = "\"print_width\"";
inline constexpr std::string_view kValPrintHeight = "\"print_height\"";
inline constexpr std::string_view kValDemoStarX = "\"demo_star_x\"";
inline constexpr std::string_view kValDemoStarY = "\"demo_star_y\"";
inline constexpr std::string_view kValPpl = "\"ppl\"";
inline constexpr std::string_view kValUnit = "\"unit\"";
inline constexpr std::string_view kValMediaSensor = "\"media_sensor\"";
inline constexpr std::string_view kValPaperWidth = "\"paper_width\"";
inline constexpr std::string_view kValPaperHeight = "\"paper_height\"";
inline constexpr std::string_view kValReferenceX = "\"reference_x\"";
inline constexpr std::string_view kValReferenceY = "\"reference_y\"";
inline constexpr std::string_view kValOffset = "\"offset\"";
inline constexpr std::string_view kValShiftX = "\"shift_x\"";
inline constexpr std::string_view kValShiftY = "\"shift_y\"";
inline constexpr std::string_view kValCodePage = "\"code_page\"";
inline constexpr std::string_view kValCountryCode = "\"country_code\"";
inline constexpr std::string_view kValMaxLength = "\"max_length\"";
inline constexpr std::string_view kValPrintMode = "\"print_mode\"";
// KeyGetVal with this key sends "getval " and the quoted name, then reads the text answer up to
// its closing 00 byte.
inline constexpr std::string_view kValVersion = "\"version\"";
inline constexpr std::string_view kValSerialNo = "\"serial_no\"";
inline constexpr std::string_view kValMileageReset = "\"mileage_reset\"";
inline constexpr std::string_view kValMileage = "\"mileage\"";
inline constexpr std::string_view kValCutterCntReset = "\"cutter_cnt_reset\"";
inline constexpr std::string_view kValCutterCnt = "\"cutter_cnt\"";
inline constexpr std::string_view kValCutPiece = "\"cut_piece\"";
inline constexpr std::string_view kValDirection = "\"direction\"";
// Kept as spelled, because the printer compares the name byte for byte.
inline constexpr std::string_view kValMirron = "\"mirron\"";
inline constexpr std::string_view kValReprintAfterError = "\"reprint_after_error\"";
inline constexpr std::string_view kValMediaPowerUp = "\"media_power_up\"";
inline constexpr std::string_view kValHeadClose = "\"head_close\"";
inline constexpr std::string_view kValTearOff = "\"tear_off\"";
inline constexpr std::string_view kValPrinterStatus = "\"printer_status\"";
inline constexpr std::string_view kValFrontAd = "\"front_ad\"";
inline constexpr std::string_view kValPrintMethod = "\"print_method\"";
inline constexpr std::string_view kValSensorSelect = "\"sensor_select\"";
inline constexpr std::string_view kValHeatSw = "\"heat_sw\"";
inline constexpr std::string_view kValSpeedSw = "\"speed_sw\"";
inline constexpr std::string_view kValTopOfFormBackup = "\"top_of_form_backup\"";
inline constexpr std::string_view kValCalibrationPaperLen = "\"calibration_paper_len\"";
inline constexpr std::string_view kValCalibrationGapLen = "\"calibration_gap_len\"";
inline constexpr std::string_view kValFonts = "\"fonts\"";
inline constexpr std::string_view kValUserfontDownload = "\"userfont_download\"";
inline constexpr std::string_view kValBitmaps = "\"bitmaps\"";
inline constexpr std::string_view kValLabels = "\"labels\"";
inline constexpr std::string_view kValAutoform = "\"autoform\"";
inline constexpr std::string_view kValAutoformSwitch = "\"autoform_switch\"";
inline constexpr std::string_view kValUseCapacity = "\"use_capacity\"";
inline constexpr std::string_view kValRemainCapacity = "\"remain_capacity\"";
inline constexpr std::string_view kValUseCapacityRam = "\"use_capacity_ram\"";
inline constexpr std::string_view kValRemainCapacityRam = "\"remain_capacity_ram\"";
inline constexpr std::string_view kValLcdLogoCapacity = "\"lcd_logo_capacity\"";
inline constexpr std::string_view kValLcdMcuVer = "\"lcd_mcu_ver\"";
inline constexpr std::string_view kValLcdOsdVer = "\"lcd_osd_ver\"";
inline constexpr std::string_view kValPlateninLocat = "\"platenin_locat\"";
inline constexpr std::string_view kValPlateninEnterPause = "\"platenin_enter_pause\"";
inline constexpr std::string_view kValFontLanguage = "\"font_language\"";
inline constexpr std::string_view kValWifiVersion = "\"wifi_version\"";
inline constexpr std::string_view kValWifiMac = "\"wifi_mac\"";
inline constexpr std::string_view kValWifiMode = "\"wifi_mode\"";
inline constexpr std::string_view kValWifiPort = "\"wifi_port\"";
inline constexpr std::string_view kValWifiName = "\"wifi_name\"";
inline constexpr std::string_view kValWifiPassword = "\"wifi_password\"";
inline constexpr std::string_view kValWifiDhcp = "\"wifi_dhcp\"";
inline constexpr std::string_view kValWifiIp = "\"wifi_ip\"";
inline constexpr std::string_view kValWifiApChannel = "\"wifi_ap_channel\"";
inline constexpr std::string_view kValWifiStaName = "\"wifi_sta_name\"";
inline constexpr std::string_view kValWifiStaPassword = "\"wifi_sta_password\"";
inline constexpr std::string_view kValWifiStaIp = "\"wifi_sta_ip\"";
inline constexpr std::string_view kValWifiStaAuth = "\"wifi_sta_auth\"";
inline constexpr std::string_view kValWifiStaEncry = "\"wifi_sta_encry\"";
inline constexpr std::string_view kValWifiWepKeyid = "\"wifi_wep_keyid\"";
inline constexpr std::string_view kValWifiApName = "\"wifi_ap_name\"";
inline constexpr std::string_view kValWifiApIp = "\"wifi_ap_ip\"";
inline constexpr std::string_view kValWifiApAuth = "\"wifi_ap_auth\"";
inline constexpr std::string_view kValWifiApPassword = "\"wifi_ap_password\"";
inline constexpr std::string_view kValArabicMode = "\"arabic_mode\"";
inline constexpr std::string_view kValFactoryProduceTime = "\"factory_produce_time\"";
inline constexpr std::string_view kValPackLength = "\"pack_length\"";
inline constexpr std::string_view kValPicStartPos = "\"pic_start_pos\"";
inline constexpr std::string_view kValRfidWr = "\"rfid_wr\"";
inline constexpr std::string_view kValRfidPowerLevel = "\"rfid_power_level\"";
inline constexpr std::string_view kValRfidRssiLevel = "\"rfid_rssi_level\"";
inline constexpr std::string_view kValRfidVersion = "\"rfid_version\"";
inline constexpr std::string_view kValUpdateMethod = "\"update_method\"";
inline constexpr std::string_view kValPrinterVersion = "\"printer_version\"";
inline constexpr std::string_view kValManuId = "\"manu_id\"";
inline constexpr std::string_view kValMaxSpeed = "\"max_speed\"";
inline constexpr std::string_view kValMinSpeed = "\"min_speed\"";
// This is the last value key in the declaration order; a new key also has to be added to
// kValueKeyNames, with its size raised.
inline constexpr std::string_view kValStickersTimes = "\"stickers_times\"";

// Every action name, in the order above.
inline constexpr std::array<std::string_view, 29> kActionNames = {
    kDoCalibrateSensor,
    kDoPaperLearn,
    kDoFactoryDefault,
    kDoResetPrinter,
    kDoSaveParam,
    kDoDemoLogicArea,
    kDoPrintTestPage,
    kDoConfiggurationPage,
    kDoTphTestPage,
    kDoDumpText,
    kDoDfu,
    kDoUpdateFirmware,
    kDoGraphSensor,
    kDoDownload,
    kDoDelete,
    kDoPrint,
    kDoFontDownloadQuick,
    kDoWifiDefault,
    kDoWifiReadParams,
    kDoWifiUpdateParams,
    kDoWifiScan,
    kDoResetWifi,
    kDoBtParaReset,
    kDoRfidPrint,
    kDoRfidCalibrate,
    kDoEnterOta,
    kDoWifiEnterOta,
    kDoSaveParamZone,
    kDoUnlockPara,
};

// Every value key name, in the order above.
inline constexpr std::array<std::string_view, 141> kValueKeyNames = {
    kValComBaud,
    kValComFlow,
    kValComWordlength,
    kValComStopbits,
    kValComParity,
    kValBtBaud,
    kValBtName,
    kValBtPwd,
    kValBtMac,
    kValEthDhcp,
    kValEthIp,
    kValEthMask,
    kValEthGateway,
    kValEthMac,
    kValWlanSsid,
    kValWlanEncry,
    kValWlanKey,
    kValWlanDhcp,
    kValWlanIp,
    kValWlanMask,
    kValWlanGateway,
    kValWlanMac,
    kValDpi,
    kValDpl,
    kValHeatAdj,
    kValDensity,
    kValSpeed,
    kValSwRibbon,
    kValSwCutter,
    kValSwPeeloff,
    kValPwm,
    kValDisOfTearoff,
    kValDisOfThermal,
    kValYear,
    kValMonth,
    kValDate,
    kValHour,
    kValMinute,
    kValSecond,
    kValLcdLanguage,
    kValLcdPwd,
    kValDarkness,
    kValPrintSpeed,
    kValLabelWidth,
    kValControlCodes,
    kValColumnOffset,
    kValRowOffset,
    kValControlPrefix,
    kValFormatPrefix,
    kValDelimiterChar,
    kValLabelTop,
    kValLetfPosition,
    kValPrintWidth,
    kValPrintHeight,
    kValDemoStarX,
    kValDemoStarY,
    kValPpl,
    kValUnit,
    kValMediaSensor,
    kValPaperWidth,
    kValPaperHeight,
    kValReferenceX,
    kValReferenceY,
    kValOffset,
    kValShiftX,
    kValShiftY,
    kValCodePage,
    kValCountryCode,
    kValMaxLength,
    kValPrintMode,
    kValVersion,
    kValSerialNo,
    kValMileageReset,
    kValMileage,
    kValCutterCntReset,
    kValCutterCnt,
    kValCutPiece,
    kValDirection,
    kValMirron,
    kValReprintAfterError,
    kValMediaPowerUp,
    kValHeadClose,
    kValTearOff,
    kValPrinterStatus,
    kValFrontAd,
    kValPrintMethod,
    kValSensorSelect,
    kValHeatSw,
    kValSpeedSw,
    kValTopOfFormBackup,
    kValCalibrationPaperLen,
    kValCalibrationGapLen,
    kValFonts,
    kValUserfontDownload,
    kValBitmaps,
    kValLabels,
    kValAutoform,
    kValAutoformSwitch,
    kValUseCapacity,
    kValRemainCapacity,
    kValUseCapacityRam,
    kValRemainCapacityRam,
    kValLcdLogoCapacity,
    kValLcdMcuVer,
    kValLcdOsdVer,
    kValPlateninLocat,
    kValPlateninEnterPause,
    kValFontLanguage,
    kValWifiVersion,
    kValWifiMac,
    kValWifiMode,
    kValWifiPort,
    kValWifiName,
    kValWifiPassword,
    kValWifiDhcp,
    kValWifiIp,
    kValWifiApChannel,
    kValWifiStaName,
    kValWifiStaPassword,
    kValWifiStaIp,
    kValWifiStaAuth,
    kValWifiStaEncry,
    kValWifiWepKeyid,
    kValWifiApName,
    kValWifiApIp,
    kValWifiApAuth,
    kValWifiApPassword,
    kValArabicMode,
    kValFactoryProduceTime,
    kValPackLength,
    kValPicStartPos,
    kValRfidWr,
    kValRfidPowerLevel,
    kValRfidRssiLevel,
    kValRfidVersion,
    kValUpdateMethod,
    kValPrinterVersion,
    kValManuId,
    kValMaxSpeed,
    kValMinSpeed,
    kValStickersTimes,
};

}  // namespace vorn
