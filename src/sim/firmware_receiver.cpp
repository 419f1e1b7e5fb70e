/*
 * Handles the printer's two firmware downloads. PacketReceiver appends offset-addressed,
 * CRC-checked packets to an image. PackageReceiver parses a stream of 76-byte section headers,
 * each followed by its data, and reports what was completed as events. Both chain PacketCrc32 over
 * the bytes they take.
 */
#include "sim/firmware_receiver.h"

#include <algorithm>

namespace vorn::sim {

namespace {

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A header's text field: the characters up to the first byte below 33.
std::string headerText(std::span<const std::uint8_t> field) {
  std::string text;
  for (const std::uint8_t byte : field) {
    // A space, a control character or NUL ends the text; a field with none of these yields all 32
    // characters.
    if (byte < 33) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

}  // namespace

std::uint32_t PacketCrc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // Complementing the passed value gives back the register an earlier call ended with, so chained
  // calls over consecutive pieces equal one call over all of them.
  std::uint32_t reg = ~crc;
  for (const std::uint8_t byte : bytes) {
    reg ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      reg = (reg >> 1) ^ ((reg & 1U) ? 0xEDB88320U : 0U);
    }
  }
  return ~reg;
}

PacketVerdict PacketFields(std::span<const std::uint8_t> fields) {
  PacketVerdict verdict;
  verdict.offset = littleEndian32(fields, 0);
  verdict.length = littleEndian32(fields, 4);
  return verdict;
}

Bytes PacketAck(const PacketVerdict& verdict) {
  return {0x1B,
          0x1C,
          0x26,
          static_cast<std::uint8_t>(verdict.offset),
          static_cast<std::uint8_t>(verdict.offset >> 8),
          static_cast<std::uint8_t>(verdict.offset >> 16),
          static_cast<std::uint8_t>(verdict.offset >> 24),
          static_cast<std::uint8_t>(verdict.status)};
}

void PacketReceiver::begin() {
  image_.clear();
  crc_ = kPacketCrcStart;
  packets_ = 0;
}

PacketVerdict PacketReceiver::take(std::span<const std::uint8_t> fieldsAndData, std::uint32_t packetSize) {
  PacketVerdict verdict = PacketFields(fieldsAndData);
  // The fields are offset at 0, length at 4 and CRC at 8, all low byte first; the data is every
  // byte after the 12 field bytes.
  const std::uint32_t crc = littleEndian32(fieldsAndData, 8);
  const auto data = fieldsAndData.subspan(kPacketFieldsSize);
  if (verdict.length > packetSize) {
    verdict.status = PacketStatus::kTooLong;
  } else if (verdict.offset != static_cast<std::uint64_t>(packets_) * packetSize || verdict.offset != image_.size()) {
    verdict.status = PacketStatus::kBadOffset;
  } else if (PacketCrc32(data) != crc) {
    verdict.status = PacketStatus::kBadCrc;
  } else {
    // A refused packet changes no state, so it can be sent again at the same offset.
    image_.insert(image_.end(), data.begin(), data.end());
    crc_ = PacketCrc32(data, crc_);
    ++packets_;
  }
  return verdict;
}

void PackageReceiver::begin() { *this = PackageReceiver{}; }

std::vector<PackageEvent> PackageReceiver::receive(std::span<const std::uint8_t> bytes,
                                                   std::optional<std::uint32_t> refuseSection) {
  std::vector<PackageEvent> events;
  while (!bytes.empty() && !ended_) {
    if (inData_) {
      // Data is taken only up to the section's end; the rest of the span is read as the next
      // header on a later pass.
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(dataLeft_, bytes.size()));
      const auto data = bytes.first(count);
      received_.insert(received_.end(), data.begin(), data.end());
      sectionCrc_ = PacketCrc32(data, sectionCrc_);
      dataLeft_ -= count;
      bytes = bytes.subspan(count);
    } else {
      const std::size_t count = std::min(kHeaderSize - pending_.size(), bytes.size());
      pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
      bytes = bytes.subspan(count);
      // A partial header stays in pending_ until a later call completes it.
      if (pending_.size() < kHeaderSize) {
        break;
      }
      received_.insert(received_.end(), pending_.begin(), pending_.end());
      if (sections_ == 0) {
        // Only the first header's count is read, and 0 is treated as 1.
        declared_ = std::max<std::uint32_t>(1, littleEndian32(pending_, 0));
      }
      PackageEvent header;
      header.section = sections_;
      header.dataSize = dataSize_ = littleEndian32(pending_, 4);
      header.name = name_ = headerText(std::span<const std::uint8_t>(pending_).subspan(12, 32));
      header.version = headerText(std::span<const std::uint8_t>(pending_).subspan(44, 32));
      // An empty refuseSection never equals the counter. The refused header's bytes are already in
      // received_, so they count toward the package CRC.
      header.status = refuseSection == sections_ ? 3 : 0;
      pending_.clear();
      events.push_back(header);
      if (header.status != 0) {
        // The printer forgets the refused section and waits for a header again.
        continue;
      }
      inData_ = true;
      dataLeft_ = header.dataSize;
      sectionCrc_ = kPacketCrcStart;
    }
    // This runs after a header too, so a section of size 0 completes at once, with its CRC still
    // at kPacketCrcStart.
    if (inData_ && dataLeft_ == 0) {
      inData_ = false;
      PackageEvent data;
      data.kind = PackageEvent::Kind::kSectionData;
      data.section = sections_;
      data.name = name_;
      data.dataSize = dataSize_;
      data.crc = sectionCrc_;
      events.push_back(data);
      ++sections_;
      if (sections_ == declared_) {
        ended_ = true;
        PackageEvent end;
        end.kind = PackageEvent::Kind::kPackageEnd;
        end.section = sections_;
        // Covers every header and data byte received. Bytes after this are ignored, because the
        // loop stops once ended_ is set.
        end.crc = PacketCrc32(received_);
        events.push_back(end);
      }
    }
  }
  return events;
}

std::string UsbIdentityInMode(std::string_view identity, UpdateMode mode) {
  std::string text(identity);
  const std::size_t pid = text.find("PID_");
  // Only the character after the first "PID_" changes, and only if it exists: "PID_ABCD" becomes
  // "PID_9BCD".
  if (mode != UpdateMode::kNone && pid != std::string::npos && pid + 4 < text.size()) {
    text[pid + 4] = '9';
  }
  return text;
}

}  // namespace vorn::sim
