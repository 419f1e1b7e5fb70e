#pragma once

#include "app/app.h"
#include "app/preview_job.h"
#include "app/print_text.h"

namespace vorn {

// The jobs of T_frmPrintTextLabel, T_frmPrintTextLabelCpclRowanbt and
// T_frmPrintText, from the same parts their prints write. What a printer
// answers while printing is taken as label paper; commands that set the
// printer up and draw nothing ("viet_mode", ESC S) are left out.
PreviewJob LabelDialogPreviewJob(App& app, const LabelPrintRequest& request);
PreviewJob RowanDialogPreviewJob(App& app, const LabelPrintRequest& request);
PreviewJob PlainDialogPreviewJob(App& app, const PlainPrintRequest& request);

}  // namespace vorn
