#pragma once

#include <string>

namespace vorn::cli {

// The model of the printer-list entry whose port string is `port`, from the
// list in the data files folder; empty when none is.
std::string ListedModel(const std::string& filesDir, const std::string& port);

}  // namespace vorn::cli
