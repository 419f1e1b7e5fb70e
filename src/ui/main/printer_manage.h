#pragma once

#include <QDialog>
#include <cstddef>

#include "app/printer_manage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace vorn::ui {

// The printer manager: adds a printer to the list or changes one. The
// decisions are PrinterManageForm's; this window shows its values and passes
// the operator's changes on.
class T_frmPrinterManage_Label : public QDialog {
  Q_OBJECT

 public:
  T_frmPrinterManage_Label(PrinterManageContext& context, PrinterManageMode mode, std::size_t index = 0,
                           const PrinterEntry& stored = {}, QWidget* parent = nullptr);

  const PrinterManageForm& form() const { return form_; }

 protected:
  // The dialog starts afresh each time it is shown.
  void showEvent(QShowEvent* event) override;
  [[nodiscard]] bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* addCombo(QWidget* parent, const char* name);
  QLabel* addLabel(QWidget* parent, const char* name);
  QWidget* buildPortPanels();
  QWidget* buildButtons();
  void loadCaptions();
  void placeButtons();
  // The form's values into the controls, without firing their change signals.
  void showValues();
  // What the operator changed into the form.
  void takeValues();

  PrinterManageContext& context_;
  PrinterManageForm form_;

  QLabel* lblPrinterName_;
  QComboBox* cmbPrinterName_;
  QGroupBox* gpbPortInformation_;
  QLabel* lblPortType_;
  QComboBox* cmbPortType_;
  QStackedWidget* panels_;
  QWidget* pnlUSB_;
  QLabel* lblUSB_;
  QWidget* pnlSerial_;
  QLabel* lblSerial_;
  QComboBox* cmbSerialList_;
  QLabel* lblBaudrate_;
  QComboBox* cmbBaudrate_;
  QWidget* pnlParallel_;
  QLabel* lblParallelList_;
  QComboBox* cmbParallel_;
  QWidget* pnlTCPIP_;
  QLabel* lblIPAddress_;
  QLineEdit* txtIPAddress_;
  QLabel* lblNotes_;
  QLineEdit* edtNotes_;
  QLabel* lblPrtVerOfTool_;
  QComboBox* cmbPrtVerOfTool_;
  QPlainTextEdit* mmolPrtVerOfTool_;
  QWidget* pnlButtons_;
  QPushButton* btnConnectTest_;
  QPushButton* btnOK_;
  QPushButton* btnClose_;
};

// Shows the printer manager modally. For kModify, `index` is the entry's row
// and `entry` holds its five fields. True when the list file was written;
// `entry` then holds the entry as written.
[[nodiscard]] bool EditPrinter(QWidget* parent, PrinterManageContext& context, PrinterManageMode mode,
                               std::size_t index, PrinterEntry& entry);

}  // namespace vorn::ui
