#pragma once

#include <array>

namespace vorn {

// The table of small option codes that objects copy when they are built. No code
// changes at run time.
class TConstVar {
 public:
  static constexpr std::array<int, 22> kCodes = {1, 0, 0, 1, 2, 2, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 2};

  // The code at `index` (0-based, in table order).
  [[nodiscard]] int code(std::size_t index) const { return kCodes.at(index); }
};

}  // namespace vorn
