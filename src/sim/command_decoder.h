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
  GetJourney,        // "ZZZGETJOURNEY" CR LF
  BlockRead,         // "ZZZCR" LF, or 12 62
  BlockWrite,        // "ZZZCW ", or 12 63; then the 256 bytes of the block
  KeyLine,           // key prefix 1B 1C 26 20 56 31 20, a text line, LF (CR LF)
  KeyRecord,         // key prefix, "getkey" or "setkey", CR LF, mode, key (2), length, data
  SelfTest,          // "SELFTEST" CR LF
  LabelLearn,        // "ZZZLEARN" CR LF
  DensityTest,       // "ZZZDENSITYTST" CR LF
  DfuMode,           // "ZZZDFUMODE" CR LF, or 1D 75 55 AA
  FrontLearn,        // "ZZZFRONT" CR LF
  EscSelfTest,       // 1D 28 41 02 00 00 n
  ModuleTest,        // 12 56, or 1B 1B 04
  EscFactoryReset,   // 1B 21 52, or 1B 1B 20
  RealTimeStatus,    // 10 04 n (ESC real-time status request)
  FileFrame,         // DD CC BB AA, then 1032 bytes of a file transfer frame
  FirmwarePacket,    // key prefix, "do \"ota\"" CR LF, offset, n, CRC (4 bytes each), then n bytes
  Graphic,           // "~DG" NAME "," TOTAL "," ROW ",", then 2 x TOTAL hex digits; body: NAME,TOTAL,ROW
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
// for the rest. A command that carries binary data (a block write, a key
// record) takes its data by count, so the data may hold any byte values.
class CommandDecoder {
 public:
  // Longest key line text kept waiting for its line end; a longer one is data.
  static constexpr std::size_t kMaxKeyLine = 4096;
  // A graphic's header (name, total, row length) is at most this long, and
  // its total at most this many bytes; anything else is not a graphic.
  static constexpr std::size_t kMaxGraphicHeader = 128;
  static constexpr std::size_t kMaxGraphicBytes = 16 * 1024 * 1024;
  // A firmware packet carries at most this many data bytes; a longer one is
  // cut after its fields and judged (and refused) without its data.
  static constexpr std::size_t kMaxPacketData = 1024 * 1024;

  void feed(std::span<const std::uint8_t> bytes);
  // The next complete frame; nothing while the bytes left may still become a
  // command.
  std::optional<Frame> next();
  // Forgets every byte not yet cut into a frame.
  void clear();
  // The bytes not yet cut into a frame, as one data frame (nothing when there
  // are none): at the end of a connection they can become nothing else.
  std::optional<Frame> takeRest();
  [[nodiscard]] bool hasPending() const { return start_ < pending_.size(); }

 private:
  std::span<const std::uint8_t> rest() const;
  Frame take(FrameKind kind, std::size_t count, std::string body = {});
  std::optional<Frame> keyLine(std::size_t prefixLength);
  std::optional<Frame> graphic(std::size_t prefixLength);

  Bytes pending_;
  std::size_t start_ = 0;
};

}  // namespace vorn::sim
