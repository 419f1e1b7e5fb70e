/*
 * Shows a modal panel of at most two buttons, factory parameters and Ethernet. FormCreate asks
 * AdvancedSettingsButtons which buttons the current modes and printer base name allow, places them
 * with ArrangeFunctionButtons and sizes the dialog to them; the rest stay hidden. Both buttons run
 * the same handler.
 */
#include "ui/params/form_advanced_settings.h"

#include <QGridLayout>
#include <QPushButton>

#include "app/function_grid.h"
#include "params/advanced_settings.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"
#include "ui/params/form_net.h"

namespace vorn::ui {

namespace {

// Wide enough for the caption when no button is shown.
constexpr int kMinimumWidth = 260;
// The buttons of the grid share one width, their captions permitting.
constexpr int kButtonMinimumWidth = 160;
constexpr int kPanelMargin = 16;

QPushButton* PanelButton(std::string_view name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  // Without auto-default, Enter in the dialog does not press a panel button.
  button->setAutoDefault(false);
  button->setMinimumWidth(kButtonMinimumWidth);
  // Hidden until FormCreate places it in the grid.
  button->hide();
  return button;
}

}  // namespace

TfrmAdvancedSettings::TfrmAdvancedSettings(App& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("TfrmAdvancedSettings");
  setModal(true);
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
  btnFactoryParaSet_ = PanelButton(kBtnFactoryParaSet, this);
  btnEthernetSetting_ = PanelButton(kBtnEthernetSetting, this);
  connect(btnFactoryParaSet_, &QPushButton::clicked, this, &TfrmAdvancedSettings::btnFactoryParaSetClick);
  // Both buttons share one handler; what opens is decided inside it, not by which button was
  // pressed.
  connect(btnEthernetSetting_, &QPushButton::clicked, this, &TfrmAdvancedSettings::btnFactoryParaSetClick);
  FormCreate();
}

void TfrmAdvancedSettings::FormCreate() {
  ApplyLangFont(*this, app_.texts.font());
  setWindowTitle(toQt(app_.texts.text("Lang_All_00210172_14")));
  btnFactoryParaSet_->setText(toQt(app_.texts.text("Lang_All_00210172_12")));
  btnEthernetSetting_->setText(toQt(app_.ReadLangText("FormParaSet_Ash_gpbEthernetSetting")));

  const std::vector<std::string_view> shown = AdvancedSettingsButtons(app_.modes, app_.printer.PrtBasName);
  const int buttonHeight = btnFactoryParaSet_->sizeHint().height();
  for (const PlacedButton& placed : ArrangeFunctionButtons(shown, buttonHeight)) {
    // Any placed name other than the factory button takes the Ethernet button.
    QPushButton* button = placed.name == kBtnFactoryParaSet ? btnFactoryParaSet_ : btnEthernetSetting_;
    grid_->addWidget(button, placed.cell.row, placed.cell.column);
    button->show();
  }
  // The grid is activated first so sizeHint counts the placed buttons; the fixed width is then at
  // least kMinimumWidth.
  grid_->activate();
  setFixedSize(sizeHint().expandedTo(QSize(kMinimumWidth, 0)));
}

void TfrmAdvancedSettings::btnFactoryParaSetClick() {
  const bool opensEthernet = FactoryParaSetOpensEthernet(app_.printerLib, app_.printer, app_.messages, app_.modes,
                                                         [this](std::string_view key) { return app_.texts.text(key); });
  // The network form opens only when FactoryParaSetOpensEthernet returns true, and runs modally
  // over this dialog.
  if (!opensEthernet) return;
  TFormNet net(app_, this);
  net.exec();
}

}  // namespace vorn::ui
