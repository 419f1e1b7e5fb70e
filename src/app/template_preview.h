#pragma once

#include <string>

#include "app/app.h"
#include "app/preview_job.h"

namespace vorn {

// The template file the file manager would download, for its preview: its
// bytes as they stand, in the command language chosen for it ("ZPL", "DPL",
// "EPL", "TSPL"). A language no renderer reads, or a file that cannot be
// read, gives the text that says so.
PreviewJob TemplateFilePreviewJob(App& app, const std::string& path, const std::string& language);

}  // namespace vorn
