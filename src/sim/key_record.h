#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/bytes.h"

namespace vorn::sim {

// A binary key record taken apart: after the key prefix, "getkey" or
// "setkey" and CR LF come the mode byte (01 normally, 00 in factory mode), the
// key number (low byte first), the length (of the data, or of the answer a
// getkey asks for) and, for a setkey, the data.
struct KeyRecord {
  bool set = false;
  std::uint8_t mode = 0;
  std::uint16_t key = 0;
  std::uint8_t length = 0;
  Bytes data;

  friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

// The record in a frame the decoder cut as one; nothing when it is not one.
std::optional<KeyRecord> ParseKeyRecord(std::span<const std::uint8_t> raw);

// A getkey answer: exactly `length` bytes, the stored value cut to that
// length or followed by zero bytes up to it. A text key thus ends in a zero
// byte whenever it is shorter than the length asked for.
Bytes GetKeyAnswer(const Bytes& stored, std::uint8_t length);

}  // namespace vorn::sim
