#include "sim/command_decoder.h"

#include <algorithm>
#include <array>

namespace vorn::sim {

namespace {

constexpr std::array<std::uint8_t, 3> kProtocolQuestion = {0x1B, 0x1B, 0x08};
constexpr std::array<std::uint8_t, 15> kGetVersion = {'Z', 'Z', 'Z', 'G', 'E', 'T', 'V', 'E',
                                                      'R', 'S', 'I', 'O', 'N', 0x0D, 0x0A};
constexpr std::array<std::uint8_t, 7> kKeyPrefix = {0x1B, 0x1C, 0x26, 0x20, 0x56, 0x31, 0x20};

constexpr std::uint8_t kEscape = 0x1B;

struct Pattern {
  std::span<const std::uint8_t> start;
  FrameKind kind;
};

// Every command the printer recognises, by its leading bytes. A key line goes
// on to its line end; the others are complete with their leading bytes.
constexpr std::array<Pattern, 3> kPatterns = {{
    {kProtocolQuestion, FrameKind::ProtocolQuestion},
    {kGetVersion, FrameKind::GetVersion},
    {kKeyPrefix, FrameKind::KeyLine},
}};

// True when the bytes agree with the pattern as far as both go.
bool agrees(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> start) {
  const std::size_t length = std::min(bytes.size(), start.size());
  return std::equal(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(length),
                    bytes.begin());
}

bool mayBeginCommand(std::span<const std::uint8_t> bytes) {
  return std::any_of(kPatterns.begin(), kPatterns.end(),
                     [&](const Pattern& pattern) { return agrees(bytes, pattern.start); });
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
    if (pattern.kind == FrameKind::KeyLine) {
      return keyLine(pattern.start.size());
    }
    return take(pattern.kind, pattern.start.size());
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

}  // namespace vorn::sim
