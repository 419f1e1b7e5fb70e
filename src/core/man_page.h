#pragma once

#include <string>
#include <string_view>

namespace vorn {

// The manual page (man(7) source) of a program, made from its --help text so
// the two cannot drift: the name line, then the help text as it stands in one
// unfilled block, escaped where troff would read it as markup.
[[nodiscard]] std::string ManPageOf(std::string_view program, std::string_view summary, std::string_view version,
                                    std::string_view helpText);

}  // namespace vorn
