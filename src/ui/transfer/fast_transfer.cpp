/*
 * Builds the fast-transfer check box: its caption and starting tick come from the app, and each
 * toggle is written back at once, with an error box when writing fails.
 */
#include "ui/transfer/fast_transfer.h"

#include <QCheckBox>

#include "app/transfer_texts.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

QCheckBox* MakeFastTransferBox(App& app, QWidget* parent) {
  auto* box = new QCheckBox(toQt(app.ReadLangText(kFastTransferCaptionKey)), parent);
  box->setObjectName("chkFastTransfer");
  box->setChecked(ReadFastTransfer(app));
  QObject::connect(box, &QCheckBox::toggled, box, [&app](bool checked) {
    if (!WriteFastTransfer(app, checked)) app.messages.ShowErrorBox(app.ReadLangText(kFastTransferNotKeptKey));
  });
  return box;
}

}  // namespace vorn::ui
