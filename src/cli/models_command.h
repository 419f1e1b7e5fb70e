#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "models": every model of the company model list with its command language,
// parameter dialog and the main-window functions it shows.
// "model NAME": the same for one name, and every type-list switch that lists it.
[[nodiscard]] int RunModelsCommand(const std::vector<std::string>& words, VornctlContext& context);

}  // namespace vorn::cli
