#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "protocol/key_channel.h"

namespace vorn {

// The 256-byte parameter block: marker 0x78 ("x") at offset 0, the family's
// parameters at 1 to 253, and the 16-bit byte sum of bytes 0 to 253 at 254
// (low byte) and 255 (high byte).
inline constexpr std::size_t kParamBlockSize = 256;
inline constexpr std::uint8_t kParamBlockMarker = 0x78;
inline constexpr std::size_t kParamBlockChecksumLow = 254;
inline constexpr std::size_t kParamBlockChecksumHigh = 255;
using ParamBlock = std::array<std::uint8_t, kParamBlockSize>;

// What a received block turned out to be.
enum class [[nodiscard]] ParamBlockCheck{
    Ok,
    WrongLength,    // not exactly 256 bytes arrived
    WrongMarker,    // byte 0 is not 0x78
    WrongChecksum,  // bytes 254 and 255 do not hold the sum of bytes 0 to 253
};

// Checks the bytes received for a block; only Ok lets a block reach a caller.
ParamBlockCheck CheckParamBlock(std::span<const std::uint8_t> received);
// The byte sum of bytes 0 to 253.
std::uint16_t ParamBlockChecksum(const ParamBlock& block);
// The common-text key that reports a check result; empty for Ok.
const char* ParamBlockErrorKey(ParamBlockCheck check);

// Waits of the block exchange.
inline constexpr int kBlockAnswerWaitMs = 200;
inline constexpr int kBlockRetryWaitMs = 100;
inline constexpr int kBlockRetryTries = 2;
inline constexpr int kBlockAfterReadWaitMs = 50;
inline constexpr int kBlockHeaderWaitMs = 20;

// How a block read ended.
enum class ParamBlockReadCode {
  Ok,
  OpenFailed,     // the port did not open; nothing to close
  WriteFailed,    // the request did not go out
  ReadFailed,     // no whole block came, or its marker is wrong
  ChecksumWrong,  // a whole block came with a wrong checksum
};

// The outcome of a block read: the code a caller decides on and the text the
// operator reads ("OK", or the common text of the failure), kept together so
// that neither is mistaken for the other.
struct [[nodiscard]] ParamBlockRead {
  ParamBlockReadCode code = ParamBlockReadCode::Ok;
  std::string text;
  [[nodiscard]] bool ok() const { return code == ParamBlockReadCode::Ok; }
};

// Reads the block on the TSPL back-end: opens the selected port, asks for the
// block (the TSPL form when the language is TSPL, 12 62 otherwise), waits
// 200 ms, collects 256 bytes (two reads 100 ms apart), waits 50 ms; when fewer
// than 256 bytes arrived, collects the missing ones the same way and places
// them after the others. Closes the port. Ok with the text "OK", and `block`
// filled, only for a whole block with the right marker and checksum; otherwise
// the failure with the common text of "_Err_OpenPort" (nothing to close),
// "_Err_WriteData", "_Err_ReadData" (no whole block or a wrong marker) or
// "_Err_CheckSum", and `block` unchanged. The port's result of a failed open,
// write or read is left in LastPortError.
ParamBlockRead ReadParamBlock(KeyChannel& channel, ParamBlock& block);

// Writes the block on the TSPL back-end: stores its checksum in bytes 254 and
// 255, sends the write header (TSPL form or 12 63), waits 20 ms, sends the
// block, closes. True when both writes succeeded. A failed open shows the error
// box "<result>:<_Err_OpenPort>" and gives false.
[[nodiscard]] bool WriteParamBlock(KeyChannel& channel, ParamBlock& block);

}  // namespace vorn
