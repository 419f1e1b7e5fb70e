#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "params/para_dialog_flow.h"
#include "params/para_messages.h"
#include "params/prt_para_rows.h"
#include "protocol/key_channel.h"

class QPushButton;
class QShowEvent;
class QTimer;
class QWidget;

namespace vorn::ui {

// What every parameter dialog shares: the modal window that reads the
// selected printer's settings when it opens and writes them on its set
// button. A dialog derives from it, builds its controls in its constructor
// (placing `btnSet` and `btnClose`, which this class owns), and fills in the
// steps below; this class runs them in the order every dialog follows.
//
// Opening (on the first show, or at creation for a dialog that reads then):
// the language font, `InitLanguage`, `PrepareForModel`, `ReadSettings`; a
// failed read shows its message and then, as the dialog says, closes the
// window through `Timer1`, disables the set button or leaves the window as it
// is. Edits that are read-only by then are painted in the button-face colour. The set button: `CheckBeforeSet` (a
// message stops it, the window stays), `ReplacePrintSetting`, its message, and the window closes when the dialog says
// so. The close button closes without writing.
class TParaSetForm : public QDialog {
  Q_OBJECT

 public:
  // When the dialog reads the printer, and what it does after a failed read
  // and after a write.
  // kReadTimer: the read runs from a one-shot timer started when the window
  // is shown, so the window is painted before the printer is asked.
  enum class ReadMoment { kFormShow, kFormCreate, kReadTimer };
  struct Behaviour {
    ReadMoment readAt = ReadMoment::kFormShow;
    ReadFailureAction onReadFailure = ReadFailureAction::kCloseDialog;
    AfterSetAction afterSet = AfterSetAction::kCloseDialog;
  };

  ~TParaSetForm() override;

  QPushButton& btnSet() { return *btnSet_; }
  QPushButton& btnClose() { return *btnClose_; }
  QTimer& Timer1() { return *timer1_; }

 protected:
  // `formName` is the window's object name (the class name, for example
  // "T_frmParaSet_Oak"). The caption starts as the common text "_ParaSet" and
  // the buttons' as "_Set" and "_Close"; `InitLanguage` may change them.
  TParaSetForm(App& app, const char* formName, Behaviour behaviour, QWidget* parent);

  // Sets every caption from the language catalogue.
  virtual void InitLanguage() = 0;
  // Fills the lists that depend on the model, hides or disables the groups
  // it lacks and stacks its rows (ArrangePage).
  virtual void PrepareForModel() {}
  // Reads the printer's settings into the controls.
  virtual ParaStepOutcome ReadSettings() = 0;
  // The checks that span fields; a message stops the set.
  virtual std::optional<ParaMessage> CheckBeforeSet() { return std::nullopt; }
  // Puts the controls' values into the printer.
  virtual ParaStepOutcome ReplacePrintSetting() = 0;

  // The opening steps of a dialog that reads at creation: call it at the end
  // of the derived constructor, once every control exists.
  void RunFormCreate();

  // Stacks the visible rows from `top` on `page`, sizes the page to the rows'
  // bottom + 25 pixels and the window to fit. In debug mode nothing moves:
  // the window keeps its stored layout.
  void ArrangePage(TObj_Ult_PrtParaManage& rows, int top, QWidget& page);

  // A text of the catalogue in the current language (ReadLangText), and a
  // common text (Lang_All_, Lang_Pos_, the shared words and messages).
  QString LangText(std::string_view key) const;
  QString CommonText(std::string_view key) const;
  void ShowMessage(const ParaMessage& message);
  // A key channel to the selected printer, made afresh for one exchange.
  std::unique_ptr<KeyChannel> MakeChannel();

  App& app() { return app_; }
  const App& app() const { return app_; }

  void showEvent(QShowEvent* event) override;

 private:
  void runOpening();
  void readAndReport();
  // Read-only edits take the colour of a button face.
  void paintReadOnlyEdits();
  void btnSetClick();
  void btnCloseClick();

  App& app_;
  const Behaviour behaviour_;
  bool opened_ = false;
  QPushButton* btnSet_;
  QPushButton* btnClose_;
  QTimer* timer1_;
  QTimer* readTimer_;
};

}  // namespace vorn::ui
