#pragma once

#include <algorithm>
#include <cstdint>

#include "core/bytes.h"
#include "transfer/frame.h"

namespace vorn::test {

// The acknowledgement a printer sends for `frame`: its first eight bytes, the
// status and the sum of the ten bytes before, little-endian.
inline Bytes AckFor(const Frame& frame, std::uint16_t status = 0) {
  Bytes ack(frame.begin(), frame.begin() + 8);
  ack.push_back(static_cast<std::uint8_t>(status & 0xFF));
  ack.push_back(static_cast<std::uint8_t>(status >> 8));
  const std::uint16_t sum = ByteSum16(ack);
  ack.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  ack.push_back(static_cast<std::uint8_t>(sum >> 8));
  return ack;
}

// A file whose bytes differ from frame to frame and from the fill bytes' sums.
inline Bytes PatternFile(std::size_t size) {
  Bytes file(size);
  for (std::size_t i = 0; i < size; ++i) {
    file[i] = static_cast<std::uint8_t>((i * 7 + i / 1024) % 251 + 1);
  }
  return file;
}

}  // namespace vorn::test
