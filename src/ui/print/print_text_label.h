#pragma once

#include <QDialog>
#include <string>

#include "app/app.h"
#include "app/print_text.h"
#include "app/print_text_preview.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vorn::ui {

class LabelPreview;

// What the two label dialogs share: the text, the label's width and height in
// millimetres, the encoding group and the print and close buttons. Modal,
// made for one showing. The dialogs differ only in their print.
class TPrintTextLabelForm : public QDialog {
  Q_OBJECT

 public:
  // The caption of the language group and its list label: T_frmPrintTextLabel
  // sets them from the common texts, the Rowan dialog keeps its designed ones.
  enum class LanguageCaptions { kCommonTexts, kDesigned };

  // `maxWidth` is the model's widest label in millimetres (PaperWidthOfModel).
  TPrintTextLabelForm(App& app, QWidget* parent, const std::string& maxWidth, const char* objectName,
                      LanguageCaptions captions);

 protected:
  // Prints the request; the port is the print's own.
  virtual void print(const LabelPrintRequest& request) = 0;
  // The job the print would send, for the preview (asked from the window's
  // event loop, never while the dialog is being made).
  [[nodiscard]] virtual PreviewJob previewJob(const LabelPrintRequest& request) = 0;
  App& app_;

 private:
  void buildControls();
  void setTexts(LanguageCaptions captions);
  void applyModel();
  void cbxLanguageClick();
  void btnPrintClick();
  LabelPrintRequest request() const;

  std::string maxWidth_;
  PrintTextLanguages languages_;

  QLabel* lblContent_ = nullptr;
  QTextEdit* txtPrintText_ = nullptr;
  QLabel* lblPrintableWidth_ = nullptr;
  QLineEdit* txtPrintableWidth_ = nullptr;
  QLabel* lblMultiple1_ = nullptr;
  QLabel* lblPrintableHeight_ = nullptr;
  QLineEdit* txtPrintableHeigh_ = nullptr;
  QLabel* Label2_ = nullptr;
  QGroupBox* gpbLanguage_ = nullptr;
  QCheckBox* cbxLanguage_ = nullptr;
  QLabel* lblInternationalCharacter_ = nullptr;
  QComboBox* cmbInternationalCharacter_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  LabelPreview* preview_ = nullptr;
};

// The test print of the TSPL printers: a TSPL job, or one CPCL page per line.
class T_frmPrintTextLabel : public TPrintTextLabelForm {
  Q_OBJECT

 public:
  T_frmPrintTextLabel(App& app, QWidget* parent, const std::string& maxWidth);

 protected:
  void print(const LabelPrintRequest& request) override;
  PreviewJob previewJob(const LabelPrintRequest& request) override;
};

// The test print of the Rowan line: a TSPL job, or one CPCL page for the whole
// text with the paper mode asked first.
class T_frmPrintTextLabelCpclRowanbt : public TPrintTextLabelForm {
  Q_OBJECT

 public:
  T_frmPrintTextLabelCpclRowanbt(App& app, QWidget* parent, const std::string& maxWidth);

 protected:
  void print(const LabelPrintRequest& request) override;
  PreviewJob previewJob(const LabelPrintRequest& request) override;
};

}  // namespace vorn::ui
