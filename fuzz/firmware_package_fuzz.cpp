// Reads arbitrary bytes as a sectioned firmware package: either the reader
// refuses them, or every section it lists lies inside the bytes, the sections
// follow each other without a gap and end exactly at the end, and the step
// count is one per header and one per started kilobyte of data.

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"
#include "firmware/firmware_package.h"
#include "fuzz_require.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vorn::FirmwarePackage package = vorn::ParseFirmwarePackage(vorn::Bytes(data, data + size));
  if (package.error != vorn::PackageError::kNone) {
    Require(package.sections.empty() && package.bytes.empty());
    return 0;
  }
  Require(!package.sections.empty() && package.bytes.size() == size);
  std::size_t at = 0;
  std::uint64_t steps = 0;
  for (const vorn::PackageSection& section : package.sections) {
    Require(section.headerAt == at);
    Require(size - at >= vorn::kSectionHeaderSize + section.dataSize);
    Require(section.name.size() <= vorn::kSectionTextSize && section.version.size() <= vorn::kSectionTextSize);
    at += vorn::kSectionHeaderSize + section.dataSize;
    steps += 1 + (section.dataSize + vorn::kPackageChunkSize - 1) / vorn::kPackageChunkSize;
  }
  Require(at == size);
  Require(vorn::PackageStepCount(package.sections) == steps);
  return 0;
}
