#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "action selftest|learn|front-learn|module-test|factory-reset [--yes]
// [--model NAME]": the main window's quick action of that name on the
// printer, with the same preparation and the same command choice by model
// and command language. A confirmation the window would ask is answered only
// by --yes (factory-reset always needs it); without it nothing is sent.
[[nodiscard]] int RunActionCommand(const std::vector<std::string>& words, const std::string& port,
                                   VornctlContext& context);

// "info [--model NAME]": what the printer-information dialog shows
// (production date where the model has one, print length, firmware version).
[[nodiscard]] int RunInfoCommand(const std::vector<std::string>& words, const std::string& port,
                                 VornctlContext& context);

}  // namespace vorn::cli
