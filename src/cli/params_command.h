#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "params read [--out FILE] [--model NAME]" prints (or writes atomically to
// FILE) every setting the printer's parameter dialog exchanges, as the INI
// section "params" of the saved-settings file. "params write FILE [--model
// NAME] [--if-different]" checks every key of FILE against the family first
// (an unknown key, an index outside its list or a number beyond its limits:
// exit 2 naming the key, nothing sent), then reads the printer and writes
// every setting in the family's order, as the dialog's set button does; with
// --if-different only when a setting's value would change. "params compare
// FILE [--model NAME]" makes the same checks and read and prints the settings
// whose value the write would change, sending nothing. The family follows the
// model of the printer-list entry on the port; --model names the model
// instead (for a printer that is not in the list).
int RunParamsCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

// "block read --decode [--model NAME]" reads the block as the printer's
// parameter dialog does and prints its hexadecimal dump followed by the
// settings the dialog shows, each with the offsets of its bytes. The model is
// found as for "params"; a model whose dialog keeps no block is a usage error.
int RunBlockDecode(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

}  // namespace vorn::cli
