#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/app.h"

class QPushButton;
class QTreeWidget;

namespace vorn::ui {

// The main window: the printer list and the function buttons. Its creation and
// first showing drive the start-up steps that need the window.
class T_frmMain_Label : public QWidget {
  Q_OBJECT

 public:
  T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void loadCaptions();

  App& app_;
  bool shown_ = false;
  QTreeWidget* lvPrinterList_;
  QPushButton* btnQuit_;
};

}  // namespace vorn::ui
