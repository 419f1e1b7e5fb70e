#pragma once

#include <cstdint>
#include <string>

namespace vorn {

// The status byte a printer answers a section header and the whole package
// with: 0 accepted, 1 to 6 a refusal with its own text.
inline constexpr std::uint8_t kSectionAccepted = 0;
// A status beyond the known ones is shown as "status N" (N in "{0}").
inline constexpr const char* kSectionStatusOther = "FormGDL_err_Status";

// The catalogue key of a refusal status (1 to 6, or kSectionStatusOther above
// 6); empty for 0.
[[nodiscard]] std::string SectionStatusTextKey(std::uint8_t status);

// The refusal in words, for a command line.
[[nodiscard]] std::string SectionStatusWords(std::uint8_t status);

}  // namespace vorn
