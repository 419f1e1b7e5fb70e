/*
 * Appends received bytes to a file through a descriptor the class owns, opened once by open.
 */
#include "sim/journal_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/write_all.h"

namespace vorn::sim {

std::optional<JournalFile> JournalFile::open(const std::string& path, std::string& error) {
  // O_APPEND puts every write at the end, so bytes from earlier runs stay; a missing file is
  // created with mode 0644.
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return JournalFile(std::move(fd));
}

bool JournalFile::append(std::span<const std::uint8_t> bytes) { return WriteAllBytes(fd_.get(), bytes); }

}  // namespace vorn::sim
