#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The USB identities of the line-up. An identity text is "VID_" + the vendor
// number + "&PID_" + the product number, four upper-case hexadecimal digits
// each, as the USB device listing gives it.

namespace vorn {

// Vorn, the printers' maker.
inline constexpr std::uint16_t kMakerUsbVendorId = 0x2E7C;
// A printer of the maker in its firmware-update mode: product numbers 9xxx.
inline constexpr std::string_view MakerUsbPrefix = "VID_2E7C&PID_9";

// Product numbers of the models told apart by their USB identity.
inline constexpr std::string_view kUsbIdMahoganyG1 = "VID_2E7C&PID_1101";
inline constexpr std::string_view kUsbIdMahoganyG2 = "VID_2E7C&PID_1102";
inline constexpr std::string_view kUsbIdSycamoreG1 = "VID_2E7C&PID_1201";
inline constexpr std::string_view kUsbIdSycamoreG2 = "VID_2E7C&PID_1202";
inline constexpr std::string_view kUsbIdSycamore = "VID_2E7C&PID_1203";
inline constexpr std::string_view kUsbIdMagnoliaG1 = "VID_2E7C&PID_1301";
inline constexpr std::string_view kUsbIdMagnoliaG2 = "VID_2E7C&PID_1302";
inline constexpr std::string_view kUsbIdCedarG1 = "VID_2E7C&PID_1401";
inline constexpr std::string_view kUsbIdCedarG2 = "VID_2E7C&PID_1402";
inline constexpr std::string_view kUsbIdCedar = "VID_2E7C&PID_1403";
inline constexpr std::string_view kUsbIdCedarBtG1 = "VID_2E7C&PID_1501";
inline constexpr std::string_view kUsbIdCedarBtG2 = "VID_2E7C&PID_1502";
inline constexpr std::string_view kUsbIdCedarBt = "VID_2E7C&PID_1503";
inline constexpr std::string_view kUsbIdSequoiaBtG1 = "VID_2E7C&PID_1601";
inline constexpr std::string_view kUsbIdSequoiaBtG2 = "VID_2E7C&PID_1602";
inline constexpr std::string_view kUsbIdSequoiaBt = "VID_2E7C&PID_1603";
inline constexpr std::string_view kUsbIdSequoiaG1 = "VID_2E7C&PID_1701";
inline constexpr std::string_view kUsbIdSequoiaG2 = "VID_2E7C&PID_1702";
inline constexpr std::string_view kUsbIdSequoia = "VID_2E7C&PID_1703";
inline constexpr std::string_view kUsbIdTamarackDG1 = "VID_2E7C&PID_1801";
inline constexpr std::string_view kUsbIdTamarackDG2 = "VID_2E7C&PID_1802";
inline constexpr std::string_view kUsbIdTamarackD = "VID_2E7C&PID_1803";
inline constexpr std::string_view kUsbIdTamarackXG1 = "VID_2E7C&PID_1901";
inline constexpr std::string_view kUsbIdTamarackXG2 = "VID_2E7C&PID_1902";
inline constexpr std::string_view kUsbIdTamarackX = "VID_2E7C&PID_1903";
inline constexpr std::string_view kUsbIdFirG1 = "VID_2E7C&PID_2001";
inline constexpr std::string_view kUsbIdFirG2 = "VID_2E7C&PID_2002";
inline constexpr std::string_view kUsbIdFirBtG1 = "VID_2E7C&PID_2101";
inline constexpr std::string_view kUsbIdFirBtG2 = "VID_2E7C&PID_2102";
inline constexpr std::string_view kUsbIdCypress = "VID_2E7C&PID_2501";
inline constexpr std::string_view kUsbIdCypressLite = "VID_2E7C&PID_2502";

// Every identity of the line-up above, in the order given.
inline constexpr std::array<std::string_view, 31> kLineUpUsbIdentities = {
    kUsbIdMahoganyG1,  kUsbIdMahoganyG2,  kUsbIdSycamoreG1,  kUsbIdSycamoreG2, kUsbIdSycamore,    kUsbIdMagnoliaG1,
    kUsbIdMagnoliaG2,  kUsbIdCedarG1,     kUsbIdCedarG2,     kUsbIdCedar,      kUsbIdCedarBtG1,   kUsbIdCedarBtG2,
    kUsbIdCedarBt,     kUsbIdSequoiaBtG1, kUsbIdSequoiaBtG2, kUsbIdSequoiaBt,  kUsbIdSequoiaG1,   kUsbIdSequoiaG2,
    kUsbIdSequoia,     kUsbIdTamarackDG1, kUsbIdTamarackDG2, kUsbIdTamarackD,  kUsbIdTamarackXG1, kUsbIdTamarackXG2,
    kUsbIdTamarackX,   kUsbIdFirG1,       kUsbIdFirG2,       kUsbIdFirBtG1,    kUsbIdFirBtG2,     kUsbIdCypress,
    kUsbIdCypressLite,
};

}  // namespace vorn
