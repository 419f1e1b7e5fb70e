#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "params/settings_engine.h"
#include "ui/params/para_set_form.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vorn::ui {

// A parameter dialog drawn from its settings family: one control per setting
// of the family's table (a list box, radio group, check box or edit field
// named after the setting's control), captions from the catalogue, values from
// the family's read. Every change the operator makes goes to the family, whose
// change rules decide the other controls; the set button runs the family's
// write. The window only draws: which settings exist, what they hold and what
// goes to the printer are the family's.
class TParaSetFamilyForm : public TParaSetForm {
  Q_OBJECT

 public:
  ~TParaSetFamilyForm() override;

  const SettingsFamily& family() const { return engine_->family(); }

 protected:
  // Where the family's first questions (SettingsFamily::prepare) go: to the
  // connection the main window left open, or nowhere (the family has none, and
  // its read creates the printer object and opens the port itself, which an
  // open connection would spoil).
  enum class FirstQuestions { kOnOpenConnection, kNone };
  // What the set button does when a check refuses the values (nothing is
  // sent either way): the named-value dialogs close as after every set, the
  // numeric-key dialogs stay open for a correction.
  enum class RefusedSet { kCloses, kStaysOpen };

  // `dialog` is the class name the family belongs to ("T_frmParaSet_Oak").
  TParaSetFamilyForm(App& app, const char* dialog, FirstQuestions firstQuestions, RefusedSet refusedSet,
                     QWidget* parent);

  void InitLanguage() override;
  ParaStepOutcome ReadSettings() override;
  ParaStepOutcome ReplacePrintSetting() override;

  SettingsFamily& family() { return engine_->family(); }
  // A text of the family's lookup: a common text, or else the catalogue's.
  std::string FamilyText(std::string_view key);
  // The row of buttons beside the set and close buttons, for the dialog's own.
  void AddButton(QAbstractButton& button);
  // Puts every value, list and enabled state of the family back on the controls.
  void ShowFamily();
  // The status line below the settings (the read's progress and outcome).
  QLabel& lblStatus() { return *lblStatus_; }

 private:
  struct Control {
    QLabel* caption = nullptr;
    QWidget* widget = nullptr;
    QButtonGroup* radios = nullptr;  // radio groups only
  };

  void buildControls(QWidget& page);
  Control buildControl(const SettingSpec& spec, QWidget& page);
  void showControl(const SettingSpec& spec, const Control& control);
  void showListItems(const SettingSpec& spec, QComboBox& list);
  void showRadioItems(const SettingSpec& spec, const Control& control);
  void showAntiStickTip();
  QString itemText(const SettingSpec& spec, std::size_t item);
  // The operator changed a control: the family takes the value (or refuses
  // it, and the control shows the family's value again) and its rules run.
  void changed(const std::string& control, std::string value);
  void editFinished(const std::string& control, QLineEdit& edit);
  void commitEdits();
  void showMessages(const std::vector<ParaMessage>& messages);

  const FirstQuestions firstQuestions_;
  const RefusedSet refusedSet_;
  std::unique_ptr<KeyChannel> channel_;
  std::unique_ptr<SettingsEngine> engine_;
  std::map<std::string, Control, std::less<>> controls_;
  QLineEdit* txtTip_ReleasePaper_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QGridLayout* buttons_ = nullptr;
  int buttonCount_ = 0;
};

}  // namespace vorn::ui
