#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "params/prt_para_rows.h"
#include "params/settings_engine.h"
#include "ui/params/para_set_form.h"
#include "ui/params/para_set_layouts.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace vorn::ui {

// A parameter dialog drawn from its settings family and its layout: the
// pages, groups and lines of the layout, one control per setting of the
// family's table (a list box, radio group, check box or edit field named
// after the setting's control), captions from the catalogue, values from the
// family's read. Every change the operator makes goes to the family, whose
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

  // `dialog` is the class name the family and layout belong to
  // ("T_frmParaSet_Oak"). A set that a check refuses sends nothing and keeps
  // the dialog open with the operator's edits, the focus on the field named.
  TParaSetFamilyForm(App& app, const char* dialog, Behaviour behaviour, FirstQuestions firstQuestions, QWidget* parent);

  void InitLanguage() override;
  void PrepareForModel() override;
  ParaStepOutcome ReadSettings() override;
  ParaStepOutcome ReplacePrintSetting() override;

  SettingsFamily& family() { return engine_->family(); }
  // A text of the family's lookup: a common text, or else the catalogue's.
  std::string FamilyText(std::string_view key);
  // The row of buttons beside the set and close buttons, for the dialog's own.
  void AddButton(QAbstractButton& button);
  // Puts every value, list, enabled state and visibility of the family back on the controls.
  void ShowFamily();
  // The status line below the settings (the read's progress and outcome).
  QLabel& lblStatus() { return *lblStatus_; }

 private:
  struct Control {
    QWidget* widget = nullptr;
    QButtonGroup* radios = nullptr;  // radio groups only
  };

  QWidget* buildPage(const LayoutPage& page);
  void buildLine(const LayoutLine& line, QWidget& parent, QGridLayout* grid, int row);
  QWidget* buildWidget(const LayoutWidget& widget, QWidget& parent);
  QWidget* buildSetting(const SettingSpec& setting, QWidget& parent);
  // Lines up the rows of a page that stacks them where the window was drawn
  // (each row under the previous one), then lets the row layout place the
  // visible ones (not in debug mode).
  void placeRows(const LayoutPage& page, QWidget& pageWidget);
  int rowsTop() const;

  QString captionText(const CaptionParts& caption);
  bool widgetShown(const LayoutWidget& widget) const;
  bool lineShown(const LayoutLine& line) const;
  void showSetting(const SettingSpec& setting, const Control& control);
  void showListItems(const SettingSpec& setting, QComboBox& list);
  void showRadioItems(const SettingSpec& setting, const Control& control);
  void showAntiStickTip();
  QString itemText(const SettingSpec& setting, std::size_t item);
  // The operator changed a list, radio group or check box: the family takes
  // the value and its rules run.
  void changed(const std::string& control, std::string value);
  // The operator left an edit field: its exit check, and the family takes
  // what the field then shows. A text that is no number where one is needed
  // is told in the conversion error box and the check stops there (false);
  // fields whose check runs again with this one follow.
  bool editFinished(const std::string& control, QLineEdit& edit);
  // Every field that takes input is left, as when the set button takes the
  // focus; false at the first that stopped.
  bool commitEdits();
  void focusField(std::string_view control);
  void showMessages(const std::vector<ParaMessage>& messages);

  DialogLayout layout_;
  const FirstQuestions firstQuestions_;
  std::unique_ptr<KeyChannel> channel_;
  std::unique_ptr<SettingsEngine> engine_;
  QTabWidget* pages_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  std::map<std::string, Control, std::less<>> controls_;
  TObj_Ult_PrtParaManage rows_;
  QLabel* lblStatus_ = nullptr;
  QGridLayout* buttons_ = nullptr;
  int buttonCount_ = 0;
};

}  // namespace vorn::ui
