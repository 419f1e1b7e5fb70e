#pragma once

#include <string_view>

namespace vorn::render {

// The job without the UTF-8 byte-order mark (EF BB BF) an editor may have put
// before its first command; a printer reads past it.
[[nodiscard]] std::string_view WithoutByteOrderMark(std::string_view job);

}  // namespace vorn::render
