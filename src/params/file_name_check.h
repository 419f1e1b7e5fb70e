#pragma once

#include <optional>
#include <string_view>

#include "models/text_lookup.h"
#include "params/para_messages.h"

namespace vorn {

// The check of a name a file is stored or saved under, given without its
// folder and taken exactly as it is: more than 32 characters is refused with
// "_Err_FileNameLength" (formatted with 33), a space anywhere, at its ends
// too, or a character above U+00FF with "msgASCIIFileName". The printer's
// stored-file names and the command line that carries them end at a blank,
// so a blank at the start or the end is refused like one in the middle.
[[nodiscard]] std::optional<ParaMessage> CheckStoredFileName(std::string_view name, const TextLookup& langText);

}  // namespace vorn
