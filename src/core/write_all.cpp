/*
 * Loops write until the span is used up, dropping each written prefix. EINTR repeats the same
 * call; zero or any other failure returns false.
 */
#include "core/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace vorn {

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace vorn
