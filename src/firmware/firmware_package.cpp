/*
 * Parses a firmware package made of sections laid end to end. Each section is a fixed-size header
 * whose little-endian size field gives the length of the data after it. LoadFirmwarePackage checks
 * the file size before reading, then hands the bytes to ParseFirmwarePackage. That returns either
 * the sections with the bytes kept, or an error and no sections. The other functions serve the
 * display: listing rows with pauses, counting progress steps, and turning an error into a
 * catalogue key or words.
 */
#include "firmware/firmware_package.h"

#include <filesystem>
#include <system_error>

namespace vorn {

namespace {

// The first byte is the least significant: 01 00 00 00 gives 1.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The package carries only the error and, for a cut section, that section's index from 0. Sections
// and bytes stay empty.
FirmwarePackage refused(PackageError error, std::size_t section = 0) {
  FirmwarePackage package;
  package.error = error;
  package.badSection = section;
  return package;
}

}  // namespace

FirmwarePackage ParseFirmwarePackage(Bytes bytes) {
  if (bytes.empty()) {
    return refused(PackageError::kEmpty);
  }
  if (bytes.size() > kPackageSizeLimit) {
    return refused(PackageError::kTooLarge);
  }
  FirmwarePackage package;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t section = package.sections.size();
    // The whole header must fit before any field is read from it.
    if (bytes.size() - at < kSectionHeaderSize) {
      return refused(PackageError::kHeaderCut, section);
    }
    const auto header = std::span<const std::uint8_t>(bytes).subspan(at, kSectionHeaderSize);
    const std::uint32_t size = littleEndian32(header, kSectionSizeAt);
    // The header is known to fit, so the subtraction cannot go below zero. A size of 0 is accepted
    // as a section with no data.
    if (size > bytes.size() - at - kSectionHeaderSize) {
      return refused(PackageError::kDataCut, section);
    }
    package.sections.push_back(
        PackageSection{.headerAt = at,
                       .dataSize = size,
                       .type = littleEndian32(header, kSectionTypeAt),
                       .name = BytesToText(header.subspan(kSectionNameAt), kSectionTextSize),
                       .version = BytesToText(header.subspan(kSectionVersionAt), kSectionTextSize)});
    // The check above keeps `at` within the buffer, so the loop ends exactly at the end of the
    // bytes.
    at += kSectionHeaderSize + size;
  }
  package.bytes = std::move(bytes);
  return package;
}

FirmwarePackage LoadFirmwarePackage(const std::string& path) {
  std::error_code error;
  // The size is checked before reading, so a file over the limit is never loaded into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    return refused(PackageError::kUnreadable);
  }
  if (size > kPackageSizeLimit) {
    return refused(PackageError::kTooLarge);
  }
  std::optional<Bytes> bytes = ReadFileBytes(path);
  if (!bytes) {
    return refused(PackageError::kUnreadable);
  }
  return ParseFirmwarePackage(std::move(*bytes));
}

void ListPackageSections(const FirmwarePackage& package, Clock& clock,
                         const std::function<void(const PackageSection&)>& showRow) {
  for (const PackageSection& section : package.sections) {
    // Waits both before and after each row.
    clock.sleepMs(kSectionListWaitMs);
    showRow(section);
    clock.sleepMs(kSectionListWaitMs);
  }
}

std::uint32_t PackageStepCount(const std::vector<PackageSection>& sections) {
  std::uint64_t steps = 0;
  for (const PackageSection& section : sections) {
    // Each section costs one header step plus its data rounded up to whole chunks. A section one
    // byte longer than a chunk counts 1 + 2 = 3 steps, and an empty one counts 1.
    steps += 1 + (static_cast<std::uint64_t>(section.dataSize) + kPackageChunkSize - 1) / kPackageChunkSize;
  }
  return static_cast<std::uint32_t>(steps);
}

const char* PackageErrorTextKey(PackageError error) {
  switch (error) {
    case PackageError::kNone:
      return "";
    case PackageError::kUnreadable:
      return "FormGDL_ErrUnreadable";
    case PackageError::kEmpty:
      return "FormGDL_ErrEmpty";
    case PackageError::kTooLarge:
      return "FormGDL_ErrTooLarge";
    case PackageError::kHeaderCut:
      return "FormGDL_ErrHeaderCut";
    case PackageError::kDataCut:
      return "FormGDL_ErrDataCut";
  }
  return "";
}

std::string PackageErrorWords(const FirmwarePackage& package) {
  // The words number sections from 1, while badSection counts from 0.
  const std::string section = "section " + std::to_string(package.badSection + 1);
  switch (package.error) {
    case PackageError::kNone:
      return {};
    case PackageError::kUnreadable:
      return "the file cannot be read";
    case PackageError::kEmpty:
      return "the file is empty";
    case PackageError::kTooLarge:
      return "the file is larger than 4 GiB - 1 bytes";
    case PackageError::kHeaderCut:
      return section + ": its header runs past the end of the file";
    case PackageError::kDataCut:
      return section + ": its data run past the end of the file";
  }
  return {};
}

}  // namespace vorn
