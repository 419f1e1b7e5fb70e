#pragma once

#include <cstdint>
#include <span>

namespace vorn {

// Writes every byte to a blocking file descriptor, going on after short writes
// and interrupted calls. False when the descriptor fails.
[[nodiscard]] bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

}  // namespace vorn
