#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/printer_selection.h"
#include "app/quick_commands.h"
#include "config/printer_list.h"
#include "lang/offered_languages.h"
#include "params/prt_para_rows.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace vorn::ui {

// The main window: the printer list, the function buttons of the selected
// printer and the system options page. Its creation and first showing drive
// the start-up steps that need the window; it loads its captions at first show
// and on every language change.
class T_frmMain_Label : public QWidget {
  Q_OBJECT

 public:
  T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent = nullptr);
  ~T_frmMain_Label() override;

 protected:
  void showEvent(QShowEvent* event) override;
  [[nodiscard]] bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* addButton(const char* name, QWidget* parent);
  QWidget* buildPrinterSide();
  QWidget* buildFunctionPage();
  QWidget* buildSystemOptionsPage();
  void addOptionRow(const std::string& name, std::initializer_list<QWidget*> controls);
  void connectFunctionButtons();
  void showPage(int page);
  void firstShow();

  // Window caption, control captions, the language font, the offered
  // languages (keeping the current choice) and the system option rows.
  void loadCaptions();
  void arrangeSystemOptionRows();
  void fillLanguageBox();
  void storeToolLanguage();
  void readBackToolLanguage();

  // The printer list and the selection.
  void loadPrinterList(std::optional<std::size_t> select);
  void runSelection();
  // Puts a selection's names, map field and buttons into the window.
  void showSelection(const SelectionView& view);
  std::optional<SelectedRow> selectedRow() const;
  void arrangeFunctionButtons(const std::vector<std::string_view>& shown);
  // The pages are as high as the rows of function buttons, and the window as
  // high as they need.
  void fitFunctionPage(int gridHeight);
  void addPrinter();
  void modifyPrinter();
  void deletePrinter();
  void connectionTest();

  // The function buttons.
  [[nodiscard]] bool prepareAction();
  void parameterSetting();
  void advancedSettings();
  void functionNotAvailable();
  // The quick actions' common start: the action preparation, then the TSPL
  // port and the detected command language; false when the action ends there.
  [[nodiscard]] bool startQuickAction(KeyChannel& channel);
  void quickCommand(QuickCommand command);
  void printerInformation();
  void printText();
  // The font and file transfer buttons: the common start of the shared
  // buttons, the port closed, then the dialog. Each of `options` is asked for
  // the dialog's option only then, so that it sees the refreshed selection.
  template <typename Dialog, typename... Options>
  void openTransferDialog(Options... options);
  void redetectProtocolType();
  void showPrtBasName();

  App& app_;
  const std::vector<std::string> arguments_;
  PrinterSelection selection_;
  bool shown_ = false;
  std::vector<OfferedLanguage> offered_;
  std::vector<std::string> modelNames_;
  std::vector<PrinterEntry> entries_;
  int rememberedRow_ = 0;
  bool suppressRememberRow_ = false;
  TObj_Ult_PrtParaManage optionRows_;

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
  QWidget* optionsPanel_;
  QLabel* lblPrtBasName_;
  QLineEdit* edtPrtBasName_;
  QTextEdit* mmoInfo_;
  QLineEdit* edtInfo_PrtName_;
  QLabel* lblToolLang_;
  QComboBox* cmbToolLang_;
  QLabel* lblLangID_;
  QLineEdit* txtLangID_;
  QLineEdit* edtInfo_PrtVpid_;
  QLineEdit* txtPrtVpidS_;
  QLineEdit* txtPrtVpidTemp_;
  QPushButton* btnVpidMg_;
  QLabel* lblMap_;
  QLineEdit* txtMap_;
  QLabel* lblProtocolType_;
  QLineEdit* txtProtocolType_;
  QPushButton* btnGetProtocolType_;
  QWidget* pnlToolLang_;
  QPushButton* btnSetToolLangOrOther_;
  QPushButton* btnGetToolLangOrOther_;
  QPushButton* btnDFU_;
  QPushButton* btnDFU2_;
  QPushButton* btnMore_;
  QMenu* menuTest_;
  QPushButton* btnQuit_;
};

}  // namespace vorn::ui
