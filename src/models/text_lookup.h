#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorn {

// A text of the language catalogue by key (common texts or catalogue reads).
using TextLookup = std::function<std::string(std::string_view key)>;

}  // namespace vorn
