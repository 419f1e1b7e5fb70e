// The virtual printer's update modes: packets of the packet updater, the mode
// of the external tool, and sectioned packages.

#include <cstdio>
#include <optional>
#include <string_view>

#include "sim/printer_engine.h"

namespace vorn::sim {

namespace {

// takeFirmwarePacket skips this many leading bytes of the raw frame before reading the packet
// fields.
constexpr std::size_t kPacketLineSize = 17;

// Eight uppercase hex digits, zero-padded; the ninth char holds snprintf's terminator.
std::string hex32(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The refusal reason journaled for a packet; an accepted packet gives an empty string.
const char* packetReason(PacketStatus status) {
  switch (status) {
    case PacketStatus::kBadCrc:
      return "crc";
    case PacketStatus::kBadOffset:
      return "offset";
    case PacketStatus::kTooLong:
      return "too long";
    case PacketStatus::kNotInUpdateMode:
      return "not in update mode";
    case PacketStatus::kAccepted:
      break;
  }
  return "";
}

// A section header's version as firmware version bytes: "V2.1.0" or "2.1.0".
std::optional<Bytes> headerVersion(std::string_view text) {
  // Only a single leading V or v is removed before parsing.
  if (!text.empty() && (text.front() == 'V' || text.front() == 'v')) text.remove_prefix(1);
  return ParseFirmwareVersion(text);
}

}  // namespace

// Switches the profile to the new firmware and copies its "version" and "printer_version" into
// both the current and the saved settings, so either one read back reports the new firmware. at()
// throws if the profile lacks either key.
void PrinterEngine::runFirmware(const Bytes& version) {
  profile_ = WithFirmware(profile_, version);
  for (PrinterSettings* settings : {&current_, &saved_}) {
    for (const char* key : {"version", "printer_version"}) {
      settings->values.insert_or_assign(key, profile_.settings.values.at(key));
    }
  }
}

void PrinterEngine::enterUpdateMode(UpdateMode mode) {
  updateMode_ = mode;
  if (mode == UpdateMode::kPackets) {
    packets_.begin();
    // Marked as recorded so that recordFirmwareImage journals nothing until a packet of this
    // update is accepted.
    imageRecorded_ = true;
  } else if (mode == UpdateMode::kPackage) {
    package_.begin();
    // Only the first accepted section header of a new package sets the version.
    packageVersion_.reset();
  }
}

// Answers only "pack_length", and only in packet mode; anything else returns false unanswered.
bool PrinterEngine::answerPacketSize(const std::string& name) {
  if (updateMode_ != UpdateMode::kPackets || name != "pack_length") {
    return false;
  }
  const std::uint32_t size = faults_.packetSizeZero ? 0 : kSimPacketSize;
  // Four bytes alone, little-endian, without the 00 a text answer ends with.
  answer({static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size >> 16),
          static_cast<std::uint8_t>(size >> 24)});
  return true;
}

void PrinterEngine::takeFirmwarePacket(const Frame& frame) {
  const std::uint32_t index = packets_.packetsTaken();
  const auto body = std::span<const std::uint8_t>(frame.raw).subspan(kPacketLineSize);
  // The fields are parsed first, so a packet refused before packets_.take is still journaled with
  // its offset and length.
  PacketVerdict verdict = PacketFields(body);
  // The checks run in order: mode first, then the injected CRC fault, and only then the packet
  // updater itself.
  if (updateMode_ != UpdateMode::kPackets) {
    verdict.status = PacketStatus::kNotInUpdateMode;
  } else if (faults_.otaBadCrcPacket == index) {
    verdict.status = PacketStatus::kBadCrc;
  } else {
    verdict = packets_.take(body, kSimPacketSize);
  }
  const std::string offset = std::to_string(verdict.offset);
  // A refused packet is still answered, with its status in the acknowledgement.
  if (verdict.status != PacketStatus::kAccepted) {
    recordFile(CommandKind::PacketRefused, frame.raw, std::to_string(index), offset, verdict.length,
               packetReason(verdict.status));
    answer(PacketAck(verdict));
    return;
  }
  // An accepted packet leaves an image pending for recordFirmwareImage.
  imageRecorded_ = false;
  // From otaNoAckFrom on, accepted packets are kept but left unanswered.
  if (faults_.otaNoAckFrom && index >= *faults_.otaNoAckFrom) {
    recordFile(CommandKind::PacketUnanswered, frame.raw, std::to_string(index), offset, verdict.length);
  } else {
    recordFile(CommandKind::PacketAccepted, frame.raw, std::to_string(index), offset, verdict.length);
    answer(PacketAck(verdict));
  }
  // A packet shorter than the packet size is the last one, and it ends the image.
  if (verdict.length < kSimPacketSize) {
    recordFirmwareImage();
  }
}

// The image is journaled when it ends: on a short packet, or when the
// updater lets the connection go after its last, full packet.
void PrinterEngine::recordFirmwareImage() {
  // This guard gives one journal entry per image, whether the image ends on a short packet or on a
  // dropped connection.
  if (imageRecorded_) {
    return;
  }
  imageRecorded_ = true;
  recordFile(CommandKind::FirmwareImage, {}, {}, hex32(packets_.imageCrc()), packets_.image().size());
}

void PrinterEngine::receivePackage(std::span<const std::uint8_t> bytes) {
  // Each header is answered with its status byte. The first header with status 0 supplies the
  // version, and the package end answers its status, leaves update mode, and runs that version
  // only if the end's status is 0.
  for (const PackageEvent& event : package_.receive(bytes, faults_.sectionCrcSection)) {
    switch (event.kind) {
      case PackageEvent::Kind::kHeader:
        recordFile(CommandKind::SectionHeader, {}, std::to_string(event.section), event.name, event.dataSize);
        if (event.status != 0) {
          recordFile(CommandKind::SectionRefused, {}, std::to_string(event.section), event.name, event.dataSize,
                     "status " + std::to_string(event.status));
        }
        if (event.status == 0 && !packageVersion_) packageVersion_ = headerVersion(event.version);
        answer({event.status});
        break;
      case PackageEvent::Kind::kSectionData:
        recordFile(CommandKind::SectionStored, {}, std::to_string(event.section), hex32(event.crc), event.dataSize);
        break;
      case PackageEvent::Kind::kPackageEnd:
        recordFile(CommandKind::PackageStored, {}, std::to_string(event.section), hex32(event.crc),
                   package_.received().size());
        answer({event.status});
        updateMode_ = UpdateMode::kNone;
        if (event.status == 0 && packageVersion_) runFirmware(*packageVersion_);
        break;
    }
  }
}

}  // namespace vorn::sim
