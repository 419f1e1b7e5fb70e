#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/app.h"
#include "lang/offered_languages.h"

class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace vorn::ui {

// The main window: the printer list, the function buttons and the system
// options page. Its creation and first showing drive the start-up steps that
// need the window; it loads its captions at first show and on every language
// change.
class T_frmMain_Label : public QWidget {
  Q_OBJECT

 public:
  T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent = nullptr);
  ~T_frmMain_Label() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* addButton(const char* name);
  QWidget* buildPrinterSide();
  QWidget* buildFunctionPage();
  // Shows the named function buttons in order in the two-column grid and
  // hides the others.
  void arrangeFunctionButtons(const std::vector<std::string_view>& shown);
  QWidget* buildSystemOptionsPage();
  void showPage(int page);

  // Window caption, control captions, the common texts and the language font,
  // then the offered languages (keeping the current choice).
  void loadCaptions();
  void fillLanguageBox();
  void storeToolLanguage();
  void readBackToolLanguage();
  void showNotAvailable();

  App& app_;
  bool shown_ = false;
  std::vector<OfferedLanguage> offered_;

  QLabel* lblPrinterList_;
  QTreeWidget* lvPrinterList_;
  QPushButton* btnAddPrinter_;
  QPushButton* btnModifyPrinter_;
  QPushButton* btnDeletePrinter_;
  QPushButton* btnConnectTest_;
  QToolButton* sbtnFunction_;
  QToolButton* sbtnSysPara_;
  QStackedWidget* pages_;
  QGroupBox* gpbFunction_;
  QGridLayout* functionGrid_;
  std::vector<QPushButton*> functionButtons_;
  QScrollArea* sboxSysPara_;
  QFormLayout* systemOptionRows_;
  QLabel* lblToolLang_;
  QComboBox* cmbToolLang_;
  QLabel* lblLangID_;
  QLineEdit* txtLangID_;
  QPushButton* btnSetToolLangOrOther_;
  QPushButton* btnGetToolLangOrOther_;
  QPushButton* btnDFU_;
  QPushButton* btnDFU2_;
  QPushButton* btnQuit_;
};

}  // namespace vorn::ui
