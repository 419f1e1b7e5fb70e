#pragma once

#include <cstdlib>

namespace vorn::fuzz {

// A property every input must keep; a broken one stops the run so the fuzzer
// keeps the input that broke it.
inline void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace vorn::fuzz
