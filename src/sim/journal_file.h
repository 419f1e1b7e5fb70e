#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/file_descriptor.h"

namespace vorn::sim {

// The file the received bytes are appended to as they arrive. Each append goes
// straight to the file, so a reader sees it at once and nothing is lost when
// the simulator is killed.
class JournalFile {
 public:
  // Nothing, with `error` set, when the file cannot be opened for appending.
  static std::optional<JournalFile> open(const std::string& path, std::string& error);

  // False when the bytes could not all be written.
  [[nodiscard]] bool append(std::span<const std::uint8_t> bytes);

 private:
  explicit JournalFile(FileDescriptor fd) : fd_(std::move(fd)) {}

  FileDescriptor fd_;
};

}  // namespace vorn::sim
