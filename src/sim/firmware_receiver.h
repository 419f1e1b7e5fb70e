#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vorn::sim {

// The printer's update modes.
enum class UpdateMode {
  kNone,
  // Entered with "do" "enter_ota" or 1D 75 55 AA: "pack_length" answers the
  // packet size and CRC-protected packets are taken.
  kPackets,
  // Entered with "ZZZDFUMODE": the external update tool takes over.
  kExternalTool,
  // Entered with "do" "dfu": a sectioned package is taken.
  kPackage,
};

// The CRC-32 a firmware packet carries: reflected, polynomial 0xEDB88320,
// register starting at 0, complemented at the end. `crc` continues an earlier
// result over more bytes; its start value is the complement of the register's.
inline constexpr std::uint32_t kPacketCrcStart = 0xFFFFFFFF;
[[nodiscard]] std::uint32_t PacketCrc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = kPacketCrcStart);

// The packet size the virtual printer answers to "pack_length".
inline constexpr std::uint32_t kSimPacketSize = 4096;
// A packet's header after its "do" "ota" line: offset, length, CRC.
inline constexpr std::size_t kPacketFieldsSize = 12;

// The status byte 7 of a packet acknowledgement.
enum class PacketStatus : std::uint8_t {
  kAccepted = 0,
  kBadCrc = 1,
  kBadOffset = 2,
  kTooLong = 3,
  kNotInUpdateMode = 4,
};

struct PacketVerdict {
  PacketStatus status = PacketStatus::kAccepted;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// The offset and length fields of a packet's fields (at least 8 bytes).
[[nodiscard]] PacketVerdict PacketFields(std::span<const std::uint8_t> fields);

// The 8-byte acknowledgement: 1B 1C 26, the packet's offset (little-endian),
// the status.
[[nodiscard]] Bytes PacketAck(const PacketVerdict& verdict);

// The printer's side of the packet updater: packets arrive in order and are
// put together into the image.
class PacketReceiver {
 public:
  void begin();
  // Judges a packet's fields and data (after its "do" "ota" line); an
  // accepted packet's data join the image.
  PacketVerdict take(std::span<const std::uint8_t> fieldsAndData, std::uint32_t packetSize);
  [[nodiscard]] const Bytes& image() const { return image_; }
  [[nodiscard]] std::uint32_t imageCrc() const { return crc_; }
  [[nodiscard]] std::uint32_t packetsTaken() const { return packets_; }

 private:
  Bytes image_;
  std::uint32_t crc_ = kPacketCrcStart;
  std::uint32_t packets_ = 0;
};

// What a sectioned package's bytes amounted to so far.
struct PackageEvent {
  enum class Kind {
    // A header arrived; `status` was answered.
    kHeader,
    // A section's data arrived whole.
    kSectionData,
    // The last section arrived; `status` is the final status.
    kPackageEnd,
  };
  Kind kind = Kind::kHeader;
  std::uint32_t section = 0;
  std::string name;
  // The header's version text (kHeader).
  std::string version;
  std::uint32_t dataSize = 0;
  std::uint8_t status = 0;
  std::uint32_t crc = 0;
};

// The printer's side of the sectioned package download. It reads the number
// of sections from the first 4 bytes (little-endian) of the package's first
// header, and answers the final status once that many sections have arrived
// (a package that says 0 has one).
class PackageReceiver {
 public:
  static constexpr std::size_t kHeaderSize = 76;

  void begin();
  // Takes bytes of the package; what they completed, in order.
  std::vector<PackageEvent> receive(std::span<const std::uint8_t> bytes, std::optional<std::uint32_t> refuseSection);
  [[nodiscard]] bool ended() const { return ended_; }
  [[nodiscard]] const Bytes& received() const { return received_; }

 private:
  Bytes pending_;
  Bytes received_;
  std::uint32_t sections_ = 0;
  std::uint32_t declared_ = 1;
  std::uint64_t dataLeft_ = 0;
  std::uint32_t sectionCrc_ = kPacketCrcStart;
  std::uint32_t dataSize_ = 0;
  std::string name_;
  bool inData_ = false;
  bool ended_ = false;
};

// The USB identity of a printer in the given mode: in an update mode its
// product id begins with 9.
[[nodiscard]] std::string UsbIdentityInMode(std::string_view identity, UpdateMode mode);

}  // namespace vorn::sim
