#pragma once

#include <QDialog>

#include "app/app.h"
#include "app/print_text.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace vorn::ui {

class LabelPreview;

// The test print in the printer's command language (ZPL, EPL, a CPCL page,
// plain text) or the fixed ZPL job of some models. Modal, made for one
// showing.
class T_frmPrintText : public QDialog {
  Q_OBJECT

 public:
  T_frmPrintText(App& app, QWidget* parent);

 private:
  void buildControls();
  void setTexts();
  void CheckBox1Click();
  void btnPrintClick();
  PlainPrintRequest request() const;

  App& app_;
  PrintTextLanguages languages_;

  QLabel* lblContent_ = nullptr;
  QTextEdit* txtPrintText_ = nullptr;
  QWidget* pnlA_ = nullptr;
  QGroupBox* gpbLanguage_ = nullptr;
  QLabel* edtlbl_SelInternationalCharacter_ = nullptr;
  QCheckBox* CheckBox1_ = nullptr;
  QLabel* lblInternationalCharacter_ = nullptr;
  QComboBox* cmbInternationalCharacter_ = nullptr;
  QLabel* edtlbl_PrintableHeight_ = nullptr;
  QComboBox* cmbPrintableHeight_ = nullptr;
  QLabel* edtlbl_RowHeight_ = nullptr;
  QComboBox* cmbRowHeight_ = nullptr;
  QWidget* pnlTool_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  LabelPreview* preview_ = nullptr;
};

}  // namespace vorn::ui
