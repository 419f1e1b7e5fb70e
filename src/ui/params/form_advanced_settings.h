#pragma once

#include <QDialog>

#include "app/app.h"

class QGridLayout;
class QPushButton;

namespace vorn::ui {

// The advanced settings panel: the buttons the selected printer gets, in a
// grid the window is sized to. Both open the Ethernet settings dialog for the
// model that has it.
class TfrmAdvancedSettings : public QDialog {
  Q_OBJECT

 public:
  TfrmAdvancedSettings(App& app, QWidget* parent = nullptr);

 private:
  void FormCreate();
  void btnFactoryParaSetClick();

  App& app_;
  QGridLayout* grid_;
  QPushButton* btnFactoryParaSet_;
  QPushButton* btnEthernetSetting_;
};

}  // namespace vorn::ui
