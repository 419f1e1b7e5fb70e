#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// One entry of the interface-language box: a language id and its name.
struct OfferedLanguage {
  std::string id;
  std::string name;
};

using CommonTextLookup = std::function<std::string(std::string_view key)>;
using LanguageEnabled = std::function<bool(std::string_view languageId)>;

// The languages the box offers: an empty entry first, then Simplified Chinese,
// English, Korean, German, Italian and French, each only when the edition
// enables it, named by their common texts.
std::vector<OfferedLanguage> BuildOfferedLanguages(const CommonTextLookup& commonText, const LanguageEnabled& enabled);

// The id of the first entry named `name`; the empty text when none is.
std::string OfferedLanguageId(const std::vector<OfferedLanguage>& offered, std::string_view name);

// The position of the first entry with id `id`; nothing for an empty or
// unknown id.
std::optional<std::size_t> OfferedLanguageIndex(const std::vector<OfferedLanguage>& offered, std::string_view id);

}  // namespace vorn
