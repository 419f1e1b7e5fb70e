#include "ui/main/form_main_label.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/startup.h"
#include "lang/lang_text.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// Name, port type, port string, notes and version of each printer-list line.
constexpr int kPrinterListColumns = 5;
constexpr int kColumnWidths[] = {120, 40, 140, 140};

}  // namespace

T_frmMain_Label::T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent)
    : QWidget(parent), app_(app) {
  setObjectName("T_frmMain_Label");

  lvPrinterList_ = new QTreeWidget(this);
  lvPrinterList_->setObjectName("lvPrinterList");
  lvPrinterList_->setColumnCount(kPrinterListColumns);
  lvPrinterList_->setHeaderHidden(true);
  lvPrinterList_->setRootIsDecorated(false);
  lvPrinterList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPrinterList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    lvPrinterList_->setColumnWidth(column, kColumnWidths[column]);
  }

  btnQuit_ = new QPushButton(this);
  btnQuit_->setObjectName("btnQuit");
  connect(btnQuit_, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnQuit_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvPrinterList_);
  layout->addLayout(buttons);
  resize(640, 420);

  OnMainWindowCreated(app_, arguments);
}

void T_frmMain_Label::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) {
    return;
  }
  shown_ = true;
  OnMainWindowFirstShown(app_);
  loadCaptions();
}

void T_frmMain_Label::loadCaptions() {
  auto text = [this](const char* key) {
    return toQt(ReadLangText(app_.files, app_.config.LanguageFileName, app_.language, key));
  };
  btnQuit_->setText(text("FormMain_Label_btnQuit"));
}

}  // namespace vorn::ui
