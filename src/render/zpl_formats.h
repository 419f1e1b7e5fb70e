#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "render/render_result.h"
#include "render/render_settings.h"

namespace vorn::render {

// A ZPL job with its stored formats merged in, as the printer prints it.
// `job` is the job to draw: a label holding ^DFname is taken out (it prints
// nothing) and what follows ^DFname up to its ^XZ is kept as the format
// `name`; a ^XFname is replaced by that format, defined earlier in the job or
// stored, each ^FNn field of it taking the ^FD data the label gives after
// ^FNn. `formats` holds the formats the job defines, by the name written after
// ^DF; `notes` each ^XF of a format nobody defined.
struct ZplMerged {
  std::string job;
  std::map<std::string, std::string> formats;
  std::vector<RenderNote> notes;
};

[[nodiscard]] ZplMerged MergeZplFormats(std::string_view job, const StoredFiles* stored);

}  // namespace vorn::render
