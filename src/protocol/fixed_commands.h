#pragma once

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "protocol/key_channel.h"

namespace vorn {

// The fixed commands, byte for byte as sent.

// "ZZZGETVERSION" CR LF: answered with major, minor, build (and a beta number
// on models with a four-byte version).
inline constexpr std::array<std::uint8_t, 15> kCmdGetVersion = {'Z', 'Z', 'Z', 'G', 'E', 'T',  'V', 'E',
                                                                'R', 'S', 'I', 'O', 'N', 0x0D, 0x0A};
// "ZZZGETJOURNEY" CR LF: answered with the printed length, 4 bytes, most significant first.
inline constexpr std::array<std::uint8_t, 15> kCmdGetJourney = {'Z', 'Z', 'Z', 'G', 'E', 'T',  'J', 'O',
                                                                'U', 'R', 'N', 'E', 'Y', 0x0D, 0x0A};
// Parameter block read request: "ZZZCR" LF in TSPL, 12 62 in the other languages.
inline constexpr std::array<std::uint8_t, 6> kCmdBlockReadTspl = {'Z', 'Z', 'Z', 'C', 'R', 0x0A};
inline constexpr std::array<std::uint8_t, 2> kCmdBlockReadOther = {0x12, 0x62};
// Parameter block write header, followed by the block: "ZZZCW " in TSPL, 12 63 otherwise.
inline constexpr std::array<std::uint8_t, 6> kCmdBlockWriteTspl = {'Z', 'Z', 'Z', 'C', 'W', ' '};
inline constexpr std::array<std::uint8_t, 2> kCmdBlockWriteOther = {0x12, 0x63};
// The protocol question: answered with one byte, the protocol code.
inline constexpr std::array<std::uint8_t, 3> kCmdProtocolQuestion = {0x1B, 0x1B, 0x08};
// "SELFTEST" CR LF: prints the self-test page.
inline constexpr std::array<std::uint8_t, 10> kCmdSelfTest = {'S', 'E', 'L', 'F', 'T', 'E', 'S', 'T', 0x0D, 0x0A};
// "ZZZLEARN" CR LF: label sensor learning.
inline constexpr std::array<std::uint8_t, 10> kCmdLearn = {'Z', 'Z', 'Z', 'L', 'E', 'A', 'R', 'N', 0x0D, 0x0A};
// "ZZZDENSITYTST" CR LF: density test.
inline constexpr std::array<std::uint8_t, 15> kCmdDensityTest = {'Z', 'Z', 'Z', 'D', 'E', 'N',  'S', 'I',
                                                                 'T', 'Y', 'T', 'S', 'T', 0x0D, 0x0A};
// "ZZZDFUMODE" CR LF: firmware update mode; models in "Rowan_DfuMode" take 1D 75 55 AA.
inline constexpr std::array<std::uint8_t, 12> kCmdDfuMode = {'Z', 'Z', 'Z', 'D', 'F',  'U',
                                                             'M', 'O', 'D', 'E', 0x0D, 0x0A};
inline constexpr std::array<std::uint8_t, 4> kCmdDfuModeRowan = {0x1D, 0x75, 0x55, 0xAA};
// "ZZZFRONT" CR LF: front sensor learning; the printer answers a text.
inline constexpr std::array<std::uint8_t, 10> kCmdFront = {'Z', 'Z', 'Z', 'F', 'R', 'O', 'N', 'T', 0x0D, 0x0A};
// ESC module test: 12 56; models in "ModelPrintOtherCMD" take 1B 1B 04.
inline constexpr std::array<std::uint8_t, 2> kCmdModuleTestEsc = {0x12, 0x56};
inline constexpr std::array<std::uint8_t, 3> kCmdModuleTestOther = {0x1B, 0x1B, 0x04};
// ESC factory reset: 1B 21 52; models in "Poplar_ParameterSetting" speaking ESC take 1B 1B 20.
inline constexpr std::array<std::uint8_t, 3> kCmdFactoryResetEsc = {0x1B, 0x21, 0x52};
inline constexpr std::array<std::uint8_t, 3> kCmdFactoryResetPoplar = {0x1B, 0x1B, 0x20};

// The ESC self-test page: 1D 28 41 02 00 00 n, n = 1 for models in
// "Poplar_ParameterSetting", else 2.
Bytes EscSelfTestCommand(bool poplarModel);

// Sends the front sensor learning command through the dispatching front on an
// open port (no open, no close, no read: the caller reads the answer with
// KeyGetVal and an empty key). The write result, also kept in LastPortError.
[[nodiscard]] int SendFrontCmd(KeyChannel& channel);

}  // namespace vorn
