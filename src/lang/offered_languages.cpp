/*
 * Builds the entries of the interface-language box from a fixed table of ids and name keys, and
 * finds entries by name or by id.
 */
#include "lang/offered_languages.h"

#include <array>
#include <utility>

namespace vorn {

std::vector<OfferedLanguage> BuildOfferedLanguages(const CommonTextLookup& commonText, const LanguageEnabled& enabled) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLanguages = {{
      {"2052", "Lang_All_00210181_12"},
      {"1033", "Lang_All_00210181_11"},
      {"1042", "Lang_All_00210181_19"},
      {"7", "Lang_All_00210329_11"},
      {"1040", "Lang_All_00210330_11"},
      {"1036", "Lang_All_00210181_15"},
  }};
  // The empty first entry holds index 0, so the first enabled language sits at index 1.
  std::vector<OfferedLanguage> offered{{"", ""}};
  for (const auto& [id, nameKey] : kLanguages) {
    // Table order fixes box order, and a disabled language leaves no gap.
    if (enabled(id)) offered.push_back({std::string(id), commonText(nameKey)});
  }
  return offered;
}

std::string OfferedLanguageId(const std::vector<OfferedLanguage>& offered, std::string_view name) {
  for (const OfferedLanguage& language : offered) {
    // The empty name matches the leading entry and yields the empty id.
    if (language.name == name) return language.id;
  }
  return {};
}

std::optional<std::size_t> OfferedLanguageIndex(const std::vector<OfferedLanguage>& offered, std::string_view id) {
  // An empty id returns nothing, even though the first entry carries the empty id.
  if (id.empty()) return std::nullopt;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    if (offered[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace vorn
