#include "sim/command_decoder.h"

#include <cctype>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vorn::sim {

namespace {

using namespace std::string_view_literals;

constexpr std::uint8_t kEscape = 0x1B;

// What follows a command's leading bytes.
enum class Tail {
  None,     // nothing: the leading bytes are the whole command
  Line,     // text up to LF
  Fixed,    // `tailLength` bytes of any value
  Record,   // `tailLength` bytes, the last of them the count of data bytes after them
  Packet,   // `tailLength` bytes, bytes 4 to 7 of them the count (little-endian) of data bytes after them
  Graphic,  // a ZPL graphic's header and its hex digits
};

struct Pattern {
  std::string_view start;
  FrameKind kind;
  Tail tail = Tail::None;
  std::size_t tailLength = 0;
};

constexpr std::size_t kRecordHeader = 4;  // mode, key low, key high, length
constexpr std::size_t kBlockData = 256;
constexpr std::size_t kFileFrameTail = 1032;  // index, count, data area, checksum
constexpr std::size_t kPacketFields = 12;     // offset, count, CRC

// Every command the printer recognises, by its leading bytes. The key records
// come before the key line they begin like.
constexpr Pattern kPatterns[] = {
    {"\x1B\x1B\x08"sv, FrameKind::ProtocolQuestion},
    {"ZZZGETVERSION\r\n"sv, FrameKind::GetVersion},
    {"ZZZGETJOURNEY\r\n"sv, FrameKind::GetJourney},
    {"ZZZCR\n"sv, FrameKind::BlockRead},
    {"\x12\x62"sv, FrameKind::BlockRead},
    {"ZZZCW "sv, FrameKind::BlockWrite, Tail::Fixed, kBlockData},
    {"\x12\x63"sv, FrameKind::BlockWrite, Tail::Fixed, kBlockData},
    {"\x1B\x1C\x26\x20\x56\x31\x20getkey\r\n"sv, FrameKind::KeyRecord, Tail::Fixed, kRecordHeader},
    {"\x1B\x1C\x26\x20\x56\x31\x20setkey\r\n"sv, FrameKind::KeyRecord, Tail::Record, kRecordHeader},
    {"\x1B\x1C\x26\x20\x56\x31\x20"
     "do \"ota\"\r\n"sv,
     FrameKind::FirmwarePacket, Tail::Packet, kPacketFields},
    {"\x1B\x1C\x26\x20\x56\x31\x20"sv, FrameKind::KeyLine, Tail::Line},
    {"SELFTEST\r\n"sv, FrameKind::SelfTest},
    {"ZZZLEARN\r\n"sv, FrameKind::LabelLearn},
    {"ZZZDENSITYTST\r\n"sv, FrameKind::DensityTest},
    {"ZZZDFUMODE\r\n"sv, FrameKind::DfuMode},
    {"\x1D\x75\x55\xAA"sv, FrameKind::DfuMode},
    {"ZZZFRONT\r\n"sv, FrameKind::FrontLearn},
    {"\x1D\x28\x41\x02\x00\x00"sv, FrameKind::EscSelfTest, Tail::Fixed, 1},
    {"\x12\x56"sv, FrameKind::ModuleTest},
    {"\x1B\x1B\x04"sv, FrameKind::ModuleTest},
    {"\x1B\x21\x52"sv, FrameKind::EscFactoryReset},
    {"\x1B\x1B\x20"sv, FrameKind::EscFactoryReset},
    {"\x10\x04"sv, FrameKind::RealTimeStatus, Tail::Fixed, 1},
    {"\xDD\xCC\xBB\xAA"sv, FrameKind::FileFrame, Tail::Fixed, kFileFrameTail},
    {"~DG"sv, FrameKind::Graphic, Tail::Graphic},
};

// True when the bytes agree with the pattern as far as both go.
bool agrees(std::span<const std::uint8_t> bytes, std::string_view start) {
  const std::size_t length = std::min(bytes.size(), start.size());
  for (std::size_t i = 0; i < length; ++i) {
    if (bytes[i] != static_cast<std::uint8_t>(start[i])) {
      return false;
    }
  }
  return true;
}

bool mayBeginCommand(std::span<const std::uint8_t> bytes) {
  return std::any_of(std::begin(kPatterns), std::end(kPatterns),
                     [&](const Pattern& pattern) { return agrees(bytes, pattern.start); });
}

// The whole length of a command whose leading bytes arrived; nothing while its
// tail is not yet complete enough to tell.
std::optional<std::size_t> commandLength(std::span<const std::uint8_t> bytes, const Pattern& pattern) {
  std::size_t length = pattern.start.size() + pattern.tailLength;
  if (bytes.size() < length) {
    return std::nullopt;
  }
  if (pattern.tail == Tail::Record) {
    length += bytes[length - 1];
  }
  if (pattern.tail == Tail::Packet) {
    const std::size_t at = length - kPacketFields + 4;
    const std::size_t count = static_cast<std::size_t>(bytes[at]) | static_cast<std::size_t>(bytes[at + 1]) << 8 |
                              static_cast<std::size_t>(bytes[at + 2]) << 16 |
                              static_cast<std::size_t>(bytes[at + 3]) << 24;
    if (count <= CommandDecoder::kMaxPacketData) {
      length += count;
    }
  }
  if (bytes.size() < length) {
    return std::nullopt;
  }
  return length;
}

}  // namespace

void CommandDecoder::feed(std::span<const std::uint8_t> bytes) {
  if (start_ > 0 && start_ >= pending_.size() / 2) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void CommandDecoder::clear() {
  pending_.clear();
  start_ = 0;
}

std::optional<Frame> CommandDecoder::takeRest() {
  if (!hasPending()) return std::nullopt;
  return take(FrameKind::Data, rest().size());
}

std::span<const std::uint8_t> CommandDecoder::rest() const {
  return std::span<const std::uint8_t>(pending_).subspan(start_);
}

Frame CommandDecoder::take(FrameKind kind, std::size_t count, std::string body) {
  const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(start_);
  Frame frame{kind, Bytes(first, first + static_cast<std::ptrdiff_t>(count)), std::move(body)};
  start_ += count;
  return frame;
}

std::optional<Frame> CommandDecoder::next() {
  const auto bytes = rest();
  if (bytes.empty()) {
    return std::nullopt;
  }
  for (const auto& pattern : kPatterns) {
    if (!agrees(bytes, pattern.start)) {
      continue;
    }
    if (bytes.size() < pattern.start.size()) {
      return std::nullopt;
    }
    if (pattern.tail == Tail::Line) {
      return keyLine(pattern.start.size());
    }
    if (pattern.tail == Tail::Graphic) {
      return graphic(pattern.start.size());
    }
    const auto length = commandLength(bytes, pattern);
    if (!length) {
      return std::nullopt;
    }
    return take(pattern.kind, *length);
  }
  std::size_t length = 1;
  while (length < bytes.size() && !mayBeginCommand(bytes.subspan(length))) {
    ++length;
  }
  return take(FrameKind::Data, length);
}

// A key line is text: an escape byte inside it means the line was cut off and
// a new command begins there, so the cut-off part becomes data.
std::optional<Frame> CommandDecoder::keyLine(std::size_t prefixLength) {
  const auto bytes = rest();
  for (std::size_t i = prefixLength; i < bytes.size(); ++i) {
    if (bytes[i] == kEscape) {
      return take(FrameKind::Data, i);
    }
    if (bytes[i] == '\n') {
      std::size_t end = i;
      if (end > prefixLength && bytes[end - 1] == '\r') {
        --end;
      }
      std::string body(bytes.begin() + static_cast<std::ptrdiff_t>(prefixLength),
                       bytes.begin() + static_cast<std::ptrdiff_t>(end));
      return take(FrameKind::KeyLine, i + 1, std::move(body));
    }
  }
  if (bytes.size() - prefixLength > kMaxKeyLine) {
    return take(FrameKind::Data, bytes.size());
  }
  return std::nullopt;
}

// A graphic's header ends at its third comma; its total, between the first
// and the second, says how many bytes follow as pairs of hex digits. A header
// that does not come to that is data.
std::optional<Frame> CommandDecoder::graphic(std::size_t prefixLength) {
  const auto bytes = rest();
  std::size_t commas = 0;
  std::size_t totalStart = 0;
  std::size_t totalEnd = 0;
  std::size_t headerEnd = 0;
  for (std::size_t i = prefixLength; i < bytes.size() && i < prefixLength + kMaxGraphicHeader && headerEnd == 0; ++i) {
    if (bytes[i] != ',') continue;
    ++commas;
    if (commas == 1) totalStart = i + 1;
    if (commas == 2) totalEnd = i;
    if (commas == 3) headerEnd = i + 1;
  }
  if (headerEnd == 0) {
    if (bytes.size() < prefixLength + kMaxGraphicHeader) return std::nullopt;
    return take(FrameKind::Data, prefixLength);
  }
  std::size_t total = 0;
  for (std::size_t i = totalStart; i < totalEnd; ++i) {
    if (bytes[i] < '0' || bytes[i] > '9' || total > kMaxGraphicBytes) return take(FrameKind::Data, headerEnd);
    total = total * 10 + (bytes[i] - '0');
  }
  if (totalStart == totalEnd || total > kMaxGraphicBytes) return take(FrameKind::Data, headerEnd);
  // The digits may come in pairs with a blank after each, as the utility
  // writes them, or in lines, as label software writes them; the blank after
  // the last pair belongs to the graphic.
  std::size_t length = headerEnd;
  for (std::size_t digits = 0; digits < 2 * total; ++length) {
    if (length >= bytes.size()) return std::nullopt;
    if (std::isxdigit(bytes[length]) != 0) {
      ++digits;
    } else if (bytes[length] != ' ' && bytes[length] != '\r' && bytes[length] != '\n') {
      break;
    }
  }
  if (length < bytes.size() && bytes[length] == ' ') ++length;
  std::string header(bytes.begin() + static_cast<std::ptrdiff_t>(prefixLength),
                     bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd - 1));
  return take(FrameKind::Graphic, length, std::move(header));
}

}  // namespace vorn::sim
