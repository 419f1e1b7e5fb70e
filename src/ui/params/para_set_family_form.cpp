/*
 * Builds a parameter dialog from a DialogLayout (the dialog's own, or one drawn from its family's
 * settings), keeping every built widget by layout name in widgets_ and every setting's control in
 * controls_. A SettingsEngine owns the family and uses channel_; operator changes go through
 * changed or editFinished to the engine, then ShowFamily brings visibility, enabled state, list
 * items and values back in line with the family. ReadSettings and ReplacePrintSetting run the
 * engine's read and write and show their messages. Pages that stack rows are placed by hand in
 * placeRows at PrepareForModel. The constructor throws std::logic_error when the family or the
 * layout does not fit the dialog.
 */
#include "ui/params/para_set_family_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/printer_channel.h"
#include "models/type_list.h"
#include "params/anti_stick_row.h"
#include "ui/common/qt_text.h"
#include "ui/params/block_dialog_layouts.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

// The anti-stick tip is filled only when the dialog has both this list and the tip field.
constexpr std::string_view kAntiStickList = "cmbReleasePaper";
constexpr std::string_view kAntiStickTip = "txtTip_ReleasePaper";
// Full width of a setting's edit and of a note; a read-only edit takes kTipWidth instead.
constexpr int kEditWidth = 160;
constexpr int kPartEditWidth = 44;
constexpr int kTipWidth = 260;
// Where the rows of a stacked page begin on the left, and the gap between the
// widgets of one row.
constexpr int kRowLeft = 12;
constexpr int kRowGap = 8;

// The Bluetooth name and password get their own filters by control name; any other field is signed
// when its minimum is below zero, so limits -10 to 10 give SignedNumber.
KeyFilter FilterOf(const SettingSpec& setting) {
  if (setting.control == "txtBTName") return KeyFilter::BluetoothName;
  if (setting.control == "txtBTPWD") return KeyFilter::BluetoothPassword;
  return setting.limits.minimum < 0 ? KeyFilter::SignedNumber : KeyFilter::Number;
}

}  // namespace

TParaSetFamilyForm::TParaSetFamilyForm(App& app, const char* dialog, Behaviour behaviour, FirstQuestions firstQuestions,
                                       QWidget* parent)
    : TParaSetForm(app, dialog, behaviour, parent), firstQuestions_(firstQuestions), channel_(MakeChannel()) {
  // The lookups close over app and this, which outlive the family the engine owns.
  const FamilyContext context{app.printer.PrtDefName,
                              app.printer.PrtBasName,
                              [&app](std::string_view key) { return ReadTypeListKey(app.files, key); },
                              [this](std::string_view key) { return FamilyText(key); },
                              app.commandsPlugin,
                              app.featureFlags,
                              app.modes.DebugMode,
                              [&app](KeyChannel& channel) { return DetectOnOwnConnection(app, channel); },
                              [&app](const std::string& line) { app.log.DebugLog(line); }};
  std::unique_ptr<SettingsFamily> made = MakeSettingsFamily(dialog, context);
  if (made == nullptr) throw std::logic_error(std::string("no settings family for ") + dialog);
  // channel_ is made in the initializer list, so it exists when the engine takes it by reference.
  engine_ = std::make_unique<SettingsEngine>(std::move(made), *channel_);
  // The block dialogs are drawn from the settings their family keeps; the
  // others have a layout of their own.
  const DialogLayout* own = ParaSetLayout(dialog);
  layout_ = own != nullptr ? *own : BlockDialogLayout(dialog, family().settings());

  auto* layout = new QVBoxLayout(this);
  // A single unnamed page goes straight into the dialog with no tabs; a named one or several get a
  // tab each.
  const bool tabbed = layout_.pages.size() > 1 || !layout_.pages.front().name.empty();
  if (tabbed) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl1");
    for (const LayoutPage& page : layout_.pages) pages_->addTab(buildPage(page), QString());
    layout->addWidget(pages_);
  } else {
    layout->addWidget(buildPage(layout_.pages.front()));
  }
  // Checked after every page is built: each setting of the family needs a control somewhere in the
  // layout.
  for (const SettingSpec& setting : family().settings()) {
    if (!controls_.contains(setting.control)) {
      throw std::logic_error("the layout of " + std::string(dialog) + " has no place for " + setting.control);
    }
  }
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  buttons_ = new QGridLayout;
  // The stretch in column 0 pushes the buttons, which start at column 1, to the right.
  buttons_->setColumnStretch(0, 1);
  layout->addWidget(lblStatus_);
  layout->addLayout(buttons_);
  AddButton(btnSet());
  AddButton(btnClose());
  // Shows the family's starting values before any read.
  ShowFamily();
}

TParaSetFamilyForm::~TParaSetFamilyForm() = default;

// A common text wins; an empty one falls back to the dialog's language texts.
std::string TParaSetFamilyForm::FamilyText(std::string_view key) {
  const std::string& common = app().texts.text(key);
  if (!common.empty()) return common;
  return app().ReadLangText(key);
}

void TParaSetFamilyForm::AddButton(QAbstractButton& button) {
  // Set and close stay the last two; a dialog's own buttons go before them.
  ++buttonCount_;
  buttons_->addWidget(&button, 0, buttonCount_);
}

QWidget* TParaSetFamilyForm::buildPage(const LayoutPage& page) {
  auto* pageWidget = new QWidget(this);
  // An unnamed page is called pgeSettings on screen but is kept in widgets_ under its empty name,
  // which PrepareForModel looks up.
  pageWidget->setObjectName(QString::fromStdString(page.name.empty() ? "pgeSettings" : page.name));
  widgets_.emplace(page.name, pageWidget);
  if (page.stacksRows) {
    // The rows are placed by hand (placeRows): no layout manager moves them.
    for (const LayoutGroup& group : page.groups) {
      for (const LayoutLine& line : group.lines) buildLine(line, *pageWidget, nullptr, 0);
    }
    return pageWidget;
  }
  auto* columns = new QHBoxLayout(pageWidget);
  std::vector<QVBoxLayout*> column;
  for (const LayoutGroup& group : page.groups) {
    // Columns are added up to the group's number, so a first group in column 2 creates columns 0
    // to 2.
    while (static_cast<int>(column.size()) <= group.column) {
      column.push_back(new QVBoxLayout);
      columns->addLayout(column.back());
    }
    QWidget* holder = nullptr;
    // An unnamed group is a bare widget with a margin-free grid; a named one is a group box whose
    // title InitLanguage sets.
    if (group.name.empty()) {
      holder = new QWidget(pageWidget);
    } else {
      holder = new QGroupBox(pageWidget);
      holder->setObjectName(QString::fromStdString(group.name));
      widgets_.emplace(group.name, holder);
    }
    auto* grid = new QGridLayout(holder);
    if (group.name.empty()) grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const LayoutLine& line : group.lines) buildLine(line, *holder, grid, row++);
    column[static_cast<std::size_t>(group.column)]->addWidget(holder);
  }
  // The stretch keeps each column's groups at its top.
  for (QVBoxLayout* groups : column) groups->addStretch();
  return pageWidget;
}

// A line of [caption, setting, note] puts the caption in column 0 and the setting and note side by
// side in column 1. On a stacked page (no grid) the widgets are only built; placeRows positions
// them.
void TParaSetFamilyForm::buildLine(const LayoutLine& line, QWidget& parent, QGridLayout* grid, int row) {
  std::vector<QWidget*> built;
  for (const LayoutWidget& widget : line.widgets) built.push_back(buildWidget(widget, parent));
  if (grid == nullptr) return;
  const bool labelled = built.size() > 1 && line.widgets.front().kind == WidgetKind::Caption;
  auto* cell = new QHBoxLayout;
  for (std::size_t i = labelled ? 1 : 0; i < built.size(); ++i) cell->addWidget(built[i]);
  cell->addStretch();
  // A radio group or check box carries its own caption across the line; a
  // line of tips stands under the controls.
  const bool titled = line.widgets.front().kind == WidgetKind::Setting && !line.widgets.front().caption.empty();
  if (labelled) {
    grid->addWidget(built.front(), row, 0);
    grid->addLayout(cell, row, 1);
  } else if (titled) {
    grid->addLayout(cell, row, 0, 1, 2);
  } else {
    grid->addLayout(cell, row, 1);
  }
}

QWidget* TParaSetFamilyForm::buildWidget(const LayoutWidget& widget, QWidget& parent) {
  QWidget* built = nullptr;
  switch (widget.kind) {
    case WidgetKind::Setting: {
      // A layout widget of this kind must name a setting of the family, or the build stops with
      // std::logic_error.
      const SettingSpec* setting = family().find(widget.name);
      if (setting == nullptr) throw std::logic_error("the layout names an unknown setting " + widget.name);
      built = buildSetting(*setting, parent);
      break;
    }
    case WidgetKind::Caption:
      built = new QLabel(&parent);
      break;
    case WidgetKind::ReadOnlyEdit:
    case WidgetKind::Note: {
      auto* edit = new QLineEdit(&parent);
      edit->setReadOnly(true);
      // A note takes the edit width, a read-only edit the wider tip width.
      edit->setFixedWidth(widget.kind == WidgetKind::Note ? kEditWidth : kTipWidth);
      built = edit;
      break;
    }
  }
  // The layout name is both the object name and the key in widgets_.
  built->setObjectName(QString::fromStdString(widget.name));
  widgets_.emplace(widget.name, built);
  return built;
}

QWidget* TParaSetFamilyForm::buildSetting(const SettingSpec& setting, QWidget& parent) {
  Control control;
  switch (setting.kind) {
    case SettingKind::ListIndex: {
      auto* list = new QComboBox(&parent);
      // activated fires only on the operator's choice, so showSetting setting the index does not
      // come back as a change.
      connect(list, &QComboBox::activated, this,
              [this, name = setting.control](int index) { changed(name, std::to_string(index)); });
      control.widget = list;
      break;
    }
    case SettingKind::Radio: {
      auto* group = new QGroupBox(&parent);
      // The radio buttons are made later, by showRadioItems, when the setting's items are known.
      new QHBoxLayout(group);
      control.radios = new QButtonGroup(group);
      connect(control.radios, &QButtonGroup::idClicked, this,
              [this, name = setting.control](int index) { changed(name, std::to_string(index)); });
      control.widget = group;
      break;
    }
    case SettingKind::Check: {
      auto* check = new QCheckBox(&parent);
      connect(check, &QCheckBox::clicked, this,
              [this, name = setting.control](bool checked) { changed(name, checked ? "1" : "0"); });
      control.widget = check;
      break;
    }
    case SettingKind::Text:
    case SettingKind::Number: {
      auto* edit = new QLineEdit(&parent);
      // Parts of an address and numbers of at most three digits take a narrow field.
      const bool threeDigits = setting.kind == SettingKind::Number && setting.limits.maximum > setting.limits.minimum &&
                               setting.limits.maximum <= 999 && setting.limits.minimum >= -999;
      const bool shortField = setting.exchange == SettingExchange::Composed || threeDigits ||
                              (setting.maxLength > 0 && setting.maxLength <= 4);
      edit->setFixedWidth(shortField ? kPartEditWidth : kEditWidth);
      if (setting.maxLength > 0) edit->setMaxLength(setting.maxLength);
      if (setting.kind == SettingKind::Number || setting.control == "txtBTName" || setting.control == "txtBTPWD") {
        AttachKeyFilter(*edit, FilterOf(setting));
      }
      // The value reaches the engine when editing ends, not on each key.
      connect(edit, &QLineEdit::editingFinished, this,
              [this, edit, name = setting.control] { editFinished(name, *edit); });
      control.widget = edit;
      break;
    }
  }
  controls_.emplace(setting.control, control);
  return control.widget;
}

QString TParaSetFamilyForm::captionText(const CaptionParts& caption) {
  std::string text;
  // A part starting with '=' is literal text without the '=', e.g. "=mm" adds "mm"; every other
  // part is a text key.
  for (const std::string& part : caption) text += part.starts_with('=') ? part.substr(1) : FamilyText(part);
  return toQt(text);
}

// Captions come from the layout, unless the family has a note for the widget, which replaces it.
// Labels always get text; group boxes and check boxes only when the layout gives a caption.
// ShowFamily then refreshes item texts and notes in the new language.
void TParaSetFamilyForm::InitLanguage() {
  if (!layout_.windowCaption.empty()) setWindowTitle(captionText(layout_.windowCaption));
  for (std::size_t p = 0; p < layout_.pages.size(); ++p) {
    const LayoutPage& page = layout_.pages[p];
    if (pages_ != nullptr) pages_->setTabText(static_cast<int>(p), captionText(page.caption));
    for (const LayoutGroup& group : page.groups) {
      if (!group.name.empty()) {
        // Named groups are built as group boxes, which makes the cast hold.
        static_cast<QGroupBox*>(widgets_.at(group.name))->setTitle(captionText(group.caption));
      }
      for (const LayoutLine& line : group.lines) {
        for (const LayoutWidget& widget : line.widgets) {
          QWidget* built = widgets_.at(widget.name);
          const std::string note = family().note(widget.name);
          const QString caption = note.empty() ? captionText(widget.caption) : toQt(note);
          if (auto* label = qobject_cast<QLabel*>(built)) label->setText(caption);
          if (widget.caption.empty()) continue;
          if (auto* box = qobject_cast<QGroupBox*>(built)) box->setTitle(caption);
          if (auto* check = qobject_cast<QCheckBox*>(built)) check->setText(caption);
        }
      }
    }
  }
  ShowFamily();
}

// Rows are placed first, so ShowFamily works on widgets already in their places.
void TParaSetFamilyForm::PrepareForModel() {
  for (const LayoutPage& page : layout_.pages) {
    if (page.stacksRows) placeRows(page, *widgets_.at(page.name));
  }
  ShowFamily();
}

int TParaSetFamilyForm::rowsTop() const {
  // The rows begin where the group named by the layout stands on its page: at
  // the top margin of that page.
  if (layout_.rowsTopGroup.empty()) return kRowLeft;
  // The rows start at the top margin of the page holding that group, or at kRowLeft when that page
  // has no layout.
  const QWidget* page = widgets_.at(layout_.rowsTopGroup)->parentWidget();
  return page->layout() != nullptr ? page->layout()->contentsMargins().top() : kRowLeft;
}

// Sizes every row by hand, then hands them to ArrangePage. With a widest leading caption of 90
// pixels, captioned lines start at x = 12 and the others at 12 + 90 + 8 = 110, so their controls
// line up.
void TParaSetFamilyForm::placeRows(const LayoutPage& page, QWidget& pageWidget) {
  int captionWidth = 0;
  for (const LayoutGroup& group : page.groups) {
    for (const LayoutLine& line : group.lines) {
      if (line.widgets.front().kind == WidgetKind::Caption) {
        captionWidth = std::max(captionWidth, widgets_.at(line.widgets.front().name)->sizeHint().width());
      }
    }
  }
  // Every row stands where the window was drawn, one under the other; the
  // row layout then stacks the visible ones and sizes the page to them.
  rows_.ClearRows();
  int top = rowsTop();
  int right = 0;
  for (const LayoutGroup& group : page.groups) {
    for (const LayoutLine& line : group.lines) {
      // The row takes its height from its first setting or read-only edit, else from its first
      // widget.
      const auto measured = std::find_if(line.widgets.begin(), line.widgets.end(), [](const LayoutWidget& widget) {
        return widget.kind == WidgetKind::Setting || widget.kind == WidgetKind::ReadOnlyEdit;
      });
      const int height =
          widgets_.at((measured == line.widgets.end() ? line.widgets.front() : *measured).name)->sizeHint().height();
      auto& row = rows_.AddRow(std::make_unique<TObj_Ult_PrtPara>(fromQt(captionText({line.rowName})), height));
      row.RowVisible = lineShown(line);
      int x = kRowLeft + (line.widgets.front().kind == WidgetKind::Caption ? 0 : captionWidth + kRowGap);
      for (const LayoutWidget& widget : line.widgets) {
        QWidget& built = *widgets_.at(widget.name);
        const bool caption = &widget == &line.widgets.front() && widget.kind == WidgetKind::Caption;
        // Other widgets take their size hint, but never less than their minimum width.
        const int width = caption ? captionWidth : std::max(built.sizeHint().width(), built.minimumWidth());
        built.setGeometry(x, top, width, height);
        x += width + kRowGap;
        row.AddControl(RowControl(built));
      }
      right = std::max(right, x);
      // The next row starts below this one, kRowSpacing further down.
      top += height + TObj_Ult_PrtParaManage::kRowSpacing;
    }
  }
  // right ends after the last widget's gap, so the page gets at least kRowLeft more on its right.
  pageWidget.setMinimumWidth(right + kRowLeft);
  pageWidget.setMinimumHeight(PageHeightForRows(top));
  ArrangePage(rows_, rowsTop(), pageWidget);
}

// A note is shown only when its widget is shown and the family's support note for it says so.
bool TParaSetFamilyForm::widgetShown(const LayoutWidget& widget) const {
  if (!family().shown(widget.name)) return false;
  return widget.kind != WidgetKind::Note || family().supportNote(widget.name, widget.noteFor).shown;
}

bool TParaSetFamilyForm::lineShown(const LayoutLine& line) const {
  // A line stands with its settings; a line without one with its widgets.
  const bool hasSetting = std::any_of(line.widgets.begin(), line.widgets.end(),
                                      [](const LayoutWidget& widget) { return widget.kind == WidgetKind::Setting; });
  // For [caption, setting] only the setting decides; a line with no setting is shown only when all
  // its widgets are.
  return std::all_of(line.widgets.begin(), line.widgets.end(), [&](const LayoutWidget& widget) {
    return (hasSetting && widget.kind != WidgetKind::Setting) || family().shown(widget.name);
  });
}

ParaStepOutcome TParaSetFamilyForm::ReadSettings() {
  // A family whose first questions go to the connection the main window left
  // open has it opened here; every read then opens and closes the port itself.
  // A failed open has shown its box.
  if (firstQuestions_ == FirstQuestions::kOnOpenConnection && !channel_->KeyOpen()) return ParaStepOutcome::Failed();
  // The status label follows the read as it goes; the report's status replaces it at the end.
  const ReadReport report = engine_->read([this](const std::string& status) { lblStatus_->setText(toQt(status)); });
  lblStatus_->setText(toQt(report.status));
  // Values are shown before the messages, so the boxes stand over the values just read.
  ShowFamily();
  showMessages(report.messages);
  if (!report.opened || report.failed) return ParaStepOutcome::Failed();
  return ParaStepOutcome::Done();
}

ParaStepOutcome TParaSetFamilyForm::ReplacePrintSetting() {
  // A field that refuses its value stops the write before anything is sent.
  if (!commitEdits()) return ParaStepOutcome::Refused();
  const WriteReport report = engine_->write();
  showMessages(report.messages);
  switch (report.outcome) {
    case WriteOutcome::Refused:
      // The field the check refused gets the focus, on its page, for a correction.
      focusField(report.field);
      return ParaStepOutcome::Refused();
    case WriteOutcome::Sent:
      return ParaStepOutcome::Done();
    case WriteOutcome::OpenFailed:
    case WriteOutcome::Failed:
      break;
  }
  return ParaStepOutcome::Failed();
}

void TParaSetFamilyForm::showMessages(const std::vector<ParaMessage>& messages) {
  for (const ParaMessage& message : messages) ShowMessage(message);
}

void TParaSetFamilyForm::ShowFamily() {
  for (std::size_t p = 0; p < layout_.pages.size(); ++p) {
    const LayoutPage& page = layout_.pages[p];
    if (pages_ != nullptr) pages_->setTabVisible(static_cast<int>(p), family().shown(page.name));
    for (const LayoutGroup& group : page.groups) {
      if (!group.name.empty()) widgets_.at(group.name)->setVisible(family().shown(group.name));
      for (const LayoutLine& line : group.lines) {
        // On a page laid out by columns every line stands; on a stacked page a line and all its
        // widgets follow lineShown.
        const bool lineVisible = !page.stacksRows || lineShown(line);
        for (const LayoutWidget& widget : line.widgets) {
          widgets_.at(widget.name)->setVisible(lineVisible && widgetShown(widget));
          if (widget.kind != WidgetKind::Note) continue;
          const SupportNote note = family().supportNote(widget.name, widget.noteFor);
          static_cast<QLineEdit*>(widgets_.at(widget.name))
              ->setText(toQt(note.textIsKey ? FamilyText(note.text) : note.text));
        }
      }
    }
  }
  // Every setting's control is refreshed from the family's values, then the anti-stick tip.
  for (const SettingSpec& setting : family().settings()) showSetting(setting, controls_.at(setting.control));
  showAntiStickTip();
}

void TParaSetFamilyForm::showSetting(const SettingSpec& setting, const Control& control) {
  // A control takes input only when TakesInput allows it for the setting.
  control.widget->setEnabled(TakesInput(setting));
  const SettingValues& values = family().values();
  switch (setting.kind) {
    case SettingKind::ListIndex: {
      auto& list = static_cast<QComboBox&>(*control.widget);
      // The blocker keeps rebuilding the items and setting the index from reaching any of the
      // list's signal connections.
      const QSignalBlocker quiet(list);
      showListItems(setting, list);
      list.setCurrentIndex(values.index(setting.control));
      break;
    }
    case SettingKind::Radio:
      showRadioItems(setting, control);
      break;
    case SettingKind::Check:
      // The box is checked only for index 1; any other index unchecks it.
      static_cast<QCheckBox&>(*control.widget).setChecked(values.index(setting.control) == 1);
      break;
    case SettingKind::Text:
    case SettingKind::Number: {
      auto& edit = static_cast<QLineEdit&>(*control.widget);
      const QString text = toQt(values.text(setting.control));
      // The text is replaced only when it differs, so a field that already shows it keeps its
      // cursor.
      if (edit.text() != text) edit.setText(text);
      break;
    }
  }
}

QString TParaSetFamilyForm::itemText(const SettingSpec& setting, std::size_t item) {
  return toQt(setting.itemsAreTextKeys ? FamilyText(setting.items[item]) : setting.items[item]);
}

void TParaSetFamilyForm::showListItems(const SettingSpec& setting, QComboBox& list) {
  // The change rules may give a list other items (the density list follows
  // the command language): the items are rebuilt only when they differ.
  QStringList items;
  for (std::size_t i = 0; i < setting.items.size(); ++i) items.append(itemText(setting, i));
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown.append(list.itemText(i));
  // Same items in the same order: the list and its current item stay as they are.
  if (shown == items) return;
  list.clear();
  list.addItems(items);
}

void TParaSetFamilyForm::showRadioItems(const SettingSpec& setting, const Control& control) {
  QButtonGroup& radios = *control.radios;
  // Buttons are rebuilt only when the count of items changes; each button's id is its item's
  // index.
  if (radios.buttons().size() != static_cast<qsizetype>(setting.items.size())) {
    for (QAbstractButton* button : radios.buttons()) delete button;
    for (std::size_t i = 0; i < setting.items.size(); ++i) {
      auto* button = new QRadioButton(control.widget);
      button->setObjectName(QString::fromStdString(setting.control) + "_" + QString::number(i));
      control.widget->layout()->addWidget(button);
      radios.addButton(button, static_cast<int>(i));
    }
  }
  // Button i is checked when i equals the family's index for the setting.
  const int selected = family().values().index(setting.control);
  for (std::size_t i = 0; i < setting.items.size(); ++i) {
    QAbstractButton* button = radios.button(static_cast<int>(i));
    button->setText(itemText(setting, i));
    button->setChecked(static_cast<int>(i) == selected);
  }
}

void TParaSetFamilyForm::showAntiStickTip() {
  const auto tip = widgets_.find(kAntiStickTip);
  const SettingSpec* list = family().find(kAntiStickList);
  if (tip == widgets_.end() || list == nullptr) return;
  const int index = family().values().index(kAntiStickList);
  // An index outside the list, such as -1, leaves the tip empty.
  const bool listed = index >= 0 && static_cast<std::size_t>(index) < list->items.size();
  static_cast<QLineEdit*>(tip->second)
      ->setText(listed ? toQt(ShowReleasePaperTip([this](std::string_view key) { return FamilyText(key); }, index,
                                                  list->items[static_cast<std::size_t>(index)]))
                       : QString());
}

bool TParaSetFamilyForm::commitEdits() {
  // The field that still has the focus has not ended its editing: what it
  // shows is what is written.
  for (const SettingSpec& setting : family().settings()) {
    if (setting.kind != SettingKind::Text && setting.kind != SettingKind::Number) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(controls_.at(setting.control).widget); edit->isEnabled()) {
      if (!editFinished(setting.control, *edit)) return false;
    }
  }
  return true;
}

bool TParaSetFamilyForm::editFinished(const std::string& control, QLineEdit& edit) {
  const std::string before = family().values().text(control);
  const FieldExit left = engine_->leave(control, fromQt(edit.text()));
  // The engine may correct the text; the field then shows the corrected value.
  if (fromQt(edit.text()) != left.text) edit.setText(toQt(left.text));
  // Only a value the family took anew can change other controls: the others
  // keep what they show, typed but not yet left.
  if (left.text != before) ShowFamily();
  // Not a whole number: the message is shown, the field gets the focus and the caller stops.
  if (!left.isNumber) {
    ShowMessage(NotAWholeNumberMessage([this](std::string_view key) { return FamilyText(key); }, left.text));
    focusField(control);
    return false;
  }
  // Fields the family rechecks after this one are left in turn; the first refusal ends the chain.
  for (const std::string& other : family().rechecksOnExit(control)) {
    if (other != control && !editFinished(other, static_cast<QLineEdit&>(*controls_.at(other).widget))) return false;
  }
  return true;
}

void TParaSetFamilyForm::changed(const std::string& control, std::string value) {
  const std::optional<SettingProblem> refused = engine_->change(control, std::move(value));
  // Shown even on refusal, so the control goes back to the value the family kept.
  ShowFamily();
  if (refused) focusField(control);
}

void TParaSetFamilyForm::focusField(std::string_view control) {
  const auto found = controls_.find(control);
  // A name with no control, such as an empty field name, does nothing.
  if (found == controls_.end()) return;
  QWidget& widget = *found->second.widget;
  // The field's page comes to the front, as the operator's click on its tab does.
  for (int page = 0; pages_ != nullptr && page < pages_->count(); ++page) {
    if (pages_->widget(page)->isAncestorOf(&widget)) pages_->setCurrentIndex(page);
  }
  widget.setFocus();
}

}  // namespace vorn::ui
