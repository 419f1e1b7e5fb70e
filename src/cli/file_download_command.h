#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// A command language the file manager offers for templates, in any letter
// case, as it is named ("ZPL"); nothing for any other word.
[[nodiscard]] std::optional<std::string> TemplateLanguage(const std::string& word);

// True for "download image|template|autoform ...".
[[nodiscard]] bool IsFileDownload(const std::vector<std::string>& words);

// "download image FILE [--scale F]", "download template FILE [--language L]"
// and "download autoform FILE [--language L]", each with [--storage ram|flash]
// [--fast] [--model NAME]: the file manager's download. The name is checked
// as when a file is chosen; an image is converted to its one-bit bitmap,
// checked against the printer's widest image and sent as its record (as a ZPL
// graphic to the models that take them, named by --model or the printer
// list); the room left is checked; the file is announced under its stored
// name and sent. `words` starts with "download".
[[nodiscard]] int RunFileDownload(const std::vector<std::string>& words, const std::string& port,
                                  VornctlContext& context);

}  // namespace vorn::cli
