#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/bytes.h"

namespace vorn::sim {

enum class FrameKind {
  ProtocolQuestion,  // 1B 1B 08
  GetVersion,        // "ZZZGETVERSION" CR LF
  KeyLine,           // key prefix 1B 1C 26 20 56 31 20, a text line, LF (CR LF)
  Data,              // bytes that begin no command
};

// One piece of the received stream. `body` is the text of a key line between
// the prefix and the line end.
struct Frame {
  FrameKind kind = FrameKind::Data;
  Bytes raw;
  std::string body;

  friend bool operator==(const Frame&, const Frame&) = default;
};

// Cuts the received byte stream into commands, whatever pieces it arrives in.
// Bytes that cannot begin a command leave as Data at once, so garbage never
// holds up the command after it; bytes that may still become a command wait
// for the rest.
class CommandDecoder {
 public:
  // Longest key line text kept waiting for its line end; a longer one is data.
  static constexpr std::size_t kMaxKeyLine = 4096;

  void feed(std::span<const std::uint8_t> bytes);
  // The next complete frame; nothing while the bytes left may still become a
  // command.
  std::optional<Frame> next();
  // Forgets every byte not yet cut into a frame.
  void clear();
  bool hasPending() const { return start_ < pending_.size(); }

 private:
  std::span<const std::uint8_t> rest() const;
  Frame take(FrameKind kind, std::size_t count, std::string body = {});
  std::optional<Frame> keyLine(std::size_t prefixLength);

  Bytes pending_;
  std::size_t start_ = 0;
};

}  // namespace vorn::sim
