#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/bytes.h"

namespace vorn::sim {

// Ways the virtual printer misbehaves on purpose, so callers can prove they
// notice. The engine applies them to what it answers and accepts; the front
// ends honour the timing of the answers it hands out.
struct SimFaults {
  // Commands are carried out but nothing is answered.
  bool noAnswer = false;
  // Every answer of two bytes or more leaves in two parts, kSplitGapMs apart:
  // split in the middle, or after `splitAt` bytes when that is set (an answer
  // no longer than that leaves whole).
  bool splitAnswer = false;
  std::size_t splitAt = 0;
  // Every answer of two bytes or more is cut short: to its first `shortAt`
  // bytes when that is set, else by its last byte.
  bool shortAnswer = false;
  std::size_t shortAt = 0;
  // The parameter block is answered with a checksum wrong in its high byte.
  bool wrongChecksum = false;
  // The parameter block is answered with a wrong marker (and a checksum that
  // fits the bytes sent).
  bool wrongMarker = false;
  // Every answer leaves this long after its command arrived.
  int delayMs = 0;
  // The connection drops once this many bytes have arrived on it.
  std::optional<std::size_t> disconnectAfter;
  // Frames of a file transfer, counted from 0 after the announcement: the
  // one refused with status 1, the one whose acknowledgement carries a wrong
  // checksum (the frame is taken), the first one from which on frames are
  // taken but not acknowledged.
  std::optional<std::uint32_t> ackStatusFrame;
  std::optional<std::uint32_t> ackChecksumFrame;
  std::optional<std::uint32_t> noAckFrom;
  // The printer's cover opens after this many status questions were
  // answered (the status block's cover-open bit is set from then on).
  std::optional<std::uint32_t> coverOpenAfter;
  // Firmware updates: the packet (counted from 0) whose acknowledgement
  // reports a CRC error (the packet is not taken), the first packet from which
  // on packets are taken but not acknowledged, the section (counted from 0)
  // whose header is answered with status 3 (checksum error), and a packet
  // size of 0 answered to "pack_length".
  std::optional<std::uint32_t> otaBadCrcPacket;
  std::optional<std::uint32_t> otaNoAckFrom;
  std::optional<std::uint32_t> sectionCrcSection;
  bool packetSizeZero = false;
  // The RFID unit finds no tag (every tag command answers "error"), or finds
  // one it cannot read or write (it answers "NG"); how long it takes to carry
  // out a tag job, when not its own time.
  bool rfidNoTag = false;
  bool rfidNg = false;
  std::optional<int> rfidDelayMs;

  friend bool operator==(const SimFaults&, const SimFaults&) = default;
};

// The pause between the two parts of a split answer: well beyond the quiet gap
// that ends a read on the utility's side, so the first read sees only the
// first part.
inline constexpr int kSplitGapMs = 100;

// Adds the fault an option text names: "no-answer", "split-answer",
// "split-answer=N", "short-answer", "short-answer=N", "wrong-checksum",
// "wrong-marker", "delay=MS", "disconnect-after=N", "ack-status[=N]",
// "ack-checksum[=N]", "no-ack[=N]" (frame N, 0 when not given), "ota-bad-crc[=N]", "ota-no-ack[=N]"
// (packet N), "section-crc[=N]" (section N), "pack-length-zero", "cover-open-after[=N]" (N status
// questions, 0 when not given), "rfid-no-tag", "rfid-ng", "rfid-delay=MS". False, and `faults` unchanged, when the text
// names none.
[[nodiscard]] bool AddFault(SimFaults& faults, std::string_view option);

// A piece of an answer and how long after the previous piece (for the first:
// after the command) it leaves.
struct AnswerPart {
  Bytes bytes;
  int delayMs = 0;

  friend bool operator==(const AnswerPart&, const AnswerPart&) = default;
};

// One answer as it is delivered (cut short under that fault): one part, or
// two for a split answer. A reader
// that gets the first part never sees the second in the same read.
struct ScheduledAnswer {
  std::vector<AnswerPart> parts;

  friend bool operator==(const ScheduledAnswer&, const ScheduledAnswer&) = default;
};

// How an answer leaves under the faults; nothing when no answer may leave.
std::optional<ScheduledAnswer> ScheduleAnswer(const Bytes& answer, const SimFaults& faults);

}  // namespace vorn::sim
