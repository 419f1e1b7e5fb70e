#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/clock.h"

namespace vorn {

// A sectioned firmware package: sections laid end to end, each a 76-byte
// header followed by its data. Header (little-endian): 4 bytes not
// interpreted, the data size (unsigned 32-bit), the section type, the file
// name (32 bytes of text) and the version (32 bytes of text).
inline constexpr std::size_t kSectionHeaderSize = 76;
inline constexpr std::size_t kSectionSizeAt = 4;
inline constexpr std::size_t kSectionTypeAt = 8;
inline constexpr std::size_t kSectionNameAt = 12;
inline constexpr std::size_t kSectionVersionAt = 44;
inline constexpr std::size_t kSectionTextSize = 32;
// The data of a section leaves in chunks of this many bytes.
inline constexpr std::size_t kPackageChunkSize = 1024;
// The send position and the section ends are 32-bit numbers.
inline constexpr std::uint64_t kPackageSizeLimit = 0xFFFFFFFF;

struct PackageSection {
  // Where the section's header begins in the file.
  std::size_t headerAt = 0;
  std::uint32_t dataSize = 0;
  std::uint32_t type = 0;
  std::string name;
  std::string version;

  friend bool operator==(const PackageSection&, const PackageSection&) = default;
};

// Why a package cannot be sent.
enum class PackageError {
  kNone,
  kUnreadable,
  kEmpty,
  kTooLarge,
  // A header runs past the end of the file.
  kHeaderCut,
  // A section's data runs past the end of the file.
  kDataCut,
};

struct FirmwarePackage {
  Bytes bytes;
  std::vector<PackageSection> sections;
  PackageError error = PackageError::kNone;
  // The section (counted from 0) where a cut header or cut data begins.
  std::size_t badSection = 0;
};

// Walks the sections of a package, checking every header and data size
// against the bytes that are there before using it. The bytes are kept.
[[nodiscard]] FirmwarePackage ParseFirmwarePackage(Bytes bytes);
// Reads and walks the package file at `path`; a file too large for the
// 32-bit positions is refused before it is read.
[[nodiscard]] FirmwarePackage LoadFirmwarePackage(const std::string& path);

// The section list of the package dialog, as its file button fills it: for
// each section 50 ms after reading its header, the row shown, and 50 ms after
// skipping its data. Every section keeps its row.
inline constexpr int kSectionListWaitMs = 50;
void ListPackageSections(const FirmwarePackage& package, Clock& clock,
                         const std::function<void(const PackageSection&)>& showRow);

// The steps of sending a package: one per header, one per started kilobyte
// of each section's data.
[[nodiscard]] std::uint32_t PackageStepCount(const std::vector<PackageSection>& sections);

// The catalogue text a package error is shown with ("{0}": the section's
// number, counted from 1), and its reason in words.
[[nodiscard]] const char* PackageErrorTextKey(PackageError error);
[[nodiscard]] std::string PackageErrorWords(const FirmwarePackage& package);

}  // namespace vorn
