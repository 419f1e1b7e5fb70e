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
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "models/type_list.h"
#include "params/anti_stick_row.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

constexpr std::string_view kAntiStickList = "cmbReleasePaper";
// The settings stand in two columns of caption and control.
constexpr int kSettingColumns = 2;
constexpr int kEditWidth = 160;
constexpr int kPartEditWidth = 44;

KeyFilter FilterOf(const SettingSpec& spec) {
  if (spec.control == "txtBTName") return KeyFilter::BluetoothName;
  if (spec.control == "txtBTPWD") return KeyFilter::BluetoothPassword;
  return spec.limits.minimum < 0 ? KeyFilter::SignedNumber : KeyFilter::Number;
}

}  // namespace

TParaSetFamilyForm::TParaSetFamilyForm(App& app, const char* dialog, FirstQuestions firstQuestions,
                                       RefusedSet refusedSet, QWidget* parent)
    : TParaSetForm(app, dialog, {ReadMoment::kFormShow, ReadFailureAction::kDisableSet, AfterSetAction::kCloseDialog},
                   parent),
      firstQuestions_(firstQuestions),
      refusedSet_(refusedSet),
      channel_(MakeChannel()) {
  const FamilyContext context{app.printer.PrtDefName,
                              app.printer.PrtBasName,
                              [&app](std::string_view key) { return ReadTypeListKey(app.files, key); },
                              [this](std::string_view key) { return FamilyText(key); },
                              app.commandsPlugin,
                              app.featureFlags,
                              app.modes.DebugMode};
  std::unique_ptr<SettingsFamily> family = MakeSettingsFamily(dialog, context);
  if (family == nullptr) throw std::logic_error(std::string("no settings family for ") + dialog);
  engine_ = std::make_unique<SettingsEngine>(std::move(family), *channel_);

  auto* page = new QWidget(this);
  page->setObjectName("pgeSettings");
  buildControls(*page);
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");

  buttons_ = new QGridLayout;
  buttons_->setColumnStretch(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page);
  layout->addWidget(lblStatus_);
  layout->addLayout(buttons_);
  AddButton(btnSet());
  AddButton(btnClose());
  ShowFamily();
}

TParaSetFamilyForm::~TParaSetFamilyForm() = default;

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

void TParaSetFamilyForm::buildControls(QWidget& page) {
  // The parts of one composed value (the four octets of an address) share a
  // row under the caption of the first.
  const std::vector<SettingSpec>& specs = family().settings();
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const bool joins = i > 0 && specs[i].exchange == SettingExchange::Composed &&
                       specs[i - 1].exchange == SettingExchange::Composed &&
                       specs[i].captionKey == specs[i - 1].captionKey;
    if (joins) {
      rows.back().push_back(i);
    } else {
      rows.push_back({i});
    }
  }
  auto* grid = new QGridLayout(&page);
  const int perColumn = static_cast<int>((rows.size() + kSettingColumns - 1) / kSettingColumns);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) % perColumn;
    const int column = static_cast<int>(r) / perColumn * 2;
    auto* cell = new QWidget(&page);
    auto* cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* caption = nullptr;
    for (std::size_t i : rows[r]) {
      Control control = buildControl(specs[i], page);
      if (i != rows[r].front()) {
        delete control.caption;
        control.caption = nullptr;
      } else {
        caption = control.caption;
      }
      if (rows[r].size() > 1) control.widget->setFixedWidth(kPartEditWidth);
      cellLayout->addWidget(control.widget);
      if (specs[i].control == kAntiStickList) {
        txtTip_ReleasePaper_ = new QLineEdit(cell);
        txtTip_ReleasePaper_->setObjectName("txtTip_ReleasePaper");
        txtTip_ReleasePaper_->setReadOnly(true);
        cellLayout->addWidget(txtTip_ReleasePaper_);
      }
      controls_.emplace(specs[i].control, control);
    }
    cellLayout->addStretch();
    // A radio group or check box carries its own caption across both cells.
    if (caption != nullptr) {
      grid->addWidget(caption, row, column);
      grid->addWidget(cell, row, column + 1);
    } else {
      grid->addWidget(cell, row, column, 1, 2);
    }
  }
}

TParaSetFamilyForm::Control TParaSetFamilyForm::buildControl(const SettingSpec& spec, QWidget& page) {
  Control control;
  const QString name = QString::fromStdString(spec.control);
  switch (spec.kind) {
    case SettingKind::ListIndex: {
      auto* list = new QComboBox(&page);
      connect(list, &QComboBox::activated, this,
              [this, name = spec.control](int index) { changed(name, std::to_string(index)); });
      control.widget = list;
      break;
    }
    case SettingKind::Radio: {
      auto* group = new QGroupBox(&page);
      new QHBoxLayout(group);
      control.radios = new QButtonGroup(group);
      connect(control.radios, &QButtonGroup::idClicked, this,
              [this, name = spec.control](int index) { changed(name, std::to_string(index)); });
      control.widget = group;
      break;
    }
    case SettingKind::Check: {
      auto* check = new QCheckBox(&page);
      connect(check, &QCheckBox::clicked, this,
              [this, name = spec.control](bool checked) { changed(name, checked ? "1" : "0"); });
      control.widget = check;
      break;
    }
    case SettingKind::Text:
    case SettingKind::Number: {
      auto* edit = new QLineEdit(&page);
      edit->setFixedWidth(kEditWidth);
      if (spec.kind == SettingKind::Number || spec.control == "txtBTName" || spec.control == "txtBTPWD") {
        AttachKeyFilter(*edit, FilterOf(spec));
      }
      connect(edit, &QLineEdit::editingFinished, this,
              [this, edit, name = spec.control] { editFinished(name, *edit); });
      control.widget = edit;
      break;
    }
  }
  control.widget->setObjectName(name);
  if (spec.kind != SettingKind::Radio && spec.kind != SettingKind::Check) {
    control.caption = new QLabel(&page);
    control.caption->setObjectName("lbl_" + name);
  }
  return control;
}

void TParaSetFamilyForm::InitLanguage() {
  for (const SettingSpec& spec : family().settings()) {
    const Control& control = controls_.at(spec.control);
    const QString caption = toQt(FamilyText(spec.captionKey));
    if (control.caption != nullptr) control.caption->setText(caption);
    if (auto* group = qobject_cast<QGroupBox*>(control.widget)) group->setTitle(caption);
    if (auto* check = qobject_cast<QCheckBox*>(control.widget)) check->setText(caption);
  }
  ShowFamily();
}

ParaStepOutcome TParaSetFamilyForm::ReadSettings() {
  // A family whose first questions go to the connection the main window left
  // open has it opened here; every read then opens and closes the port itself.
  // A failed open has shown its box.
  if (firstQuestions_ == FirstQuestions::kOnOpenConnection && !channel_->KeyOpen()) return ParaStepOutcome::Failed();
  const ReadReport report = engine_->read([this](const std::string& status) { lblStatus_->setText(toQt(status)); });
  lblStatus_->setText(toQt(report.status));
  ShowFamily();
  showMessages(report.messages);
  if (!report.opened || report.failed) return ParaStepOutcome::Failed();
  return ParaStepOutcome::Done();
}

ParaStepOutcome TParaSetFamilyForm::ReplacePrintSetting() {
  commitEdits();
  const WriteReport report = engine_->write();
  showMessages(report.messages);
  switch (report.outcome) {
    case WriteOutcome::Refused:
      return refusedSet_ == RefusedSet::kStaysOpen ? ParaStepOutcome::Refused() : ParaStepOutcome::Failed();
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
  for (const SettingSpec& spec : family().settings()) showControl(spec, controls_.at(spec.control));
  showAntiStickTip();
}

void TParaSetFamilyForm::showControl(const SettingSpec& spec, const Control& control) {
  // A setting the printer does not exchange takes no place in the window.
  control.widget->setVisible(spec.exchanged);
  if (control.caption != nullptr) control.caption->setVisible(spec.exchanged);
  control.widget->setEnabled(spec.editable);
  const SettingValues& values = family().values();
  switch (spec.kind) {
    case SettingKind::ListIndex: {
      auto& list = static_cast<QComboBox&>(*control.widget);
      const QSignalBlocker quiet(list);
      showListItems(spec, list);
      list.setCurrentIndex(values.index(spec.control));
      break;
    }
    case SettingKind::Radio:
      showRadioItems(spec, control);
      break;
    case SettingKind::Check:
      static_cast<QCheckBox&>(*control.widget).setChecked(values.index(spec.control) == 1);
      break;
    case SettingKind::Text:
    case SettingKind::Number: {
      auto& edit = static_cast<QLineEdit&>(*control.widget);
      const QString text = toQt(values.text(spec.control));
      if (edit.text() != text) edit.setText(text);
      break;
    }
  }
}

QString TParaSetFamilyForm::itemText(const SettingSpec& spec, std::size_t item) {
  return toQt(spec.itemsAreTextKeys ? FamilyText(spec.items[item]) : spec.items[item]);
}

void TParaSetFamilyForm::showListItems(const SettingSpec& spec, QComboBox& list) {
  // The change rules may give a list other items (the density list follows
  // the command language): the items are rebuilt only when they differ.
  QStringList items;
  for (std::size_t i = 0; i < spec.items.size(); ++i) items.append(itemText(spec, i));
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown.append(list.itemText(i));
  if (shown == items) return;
  list.clear();
  list.addItems(items);
}

void TParaSetFamilyForm::showRadioItems(const SettingSpec& spec, const Control& control) {
  QButtonGroup& radios = *control.radios;
  if (radios.buttons().size() != static_cast<qsizetype>(spec.items.size())) {
    for (QAbstractButton* button : radios.buttons()) delete button;
    for (std::size_t i = 0; i < spec.items.size(); ++i) {
      auto* button = new QRadioButton(control.widget);
      button->setObjectName(QString::fromStdString(spec.control) + "_" + QString::number(i));
      control.widget->layout()->addWidget(button);
      radios.addButton(button, static_cast<int>(i));
    }
  }
  const int selected = family().values().index(spec.control);
  for (std::size_t i = 0; i < spec.items.size(); ++i) {
    QAbstractButton* button = radios.button(static_cast<int>(i));
    button->setText(itemText(spec, i));
    button->setChecked(static_cast<int>(i) == selected);
  }
}

void TParaSetFamilyForm::showAntiStickTip() {
  if (txtTip_ReleasePaper_ == nullptr) return;
  const SettingSpec* spec = family().find(kAntiStickList);
  txtTip_ReleasePaper_->setVisible(spec->exchanged);
  const int index = family().values().index(kAntiStickList);
  const bool listed = index >= 0 && static_cast<std::size_t>(index) < spec->items.size();
  txtTip_ReleasePaper_->setText(listed
                                    ? toQt(ShowReleasePaperTip([this](std::string_view key) { return FamilyText(key); },
                                                               index, spec->items[static_cast<std::size_t>(index)]))
                                    : QString());
}

void TParaSetFamilyForm::commitEdits() {
  // The field that still has the focus has not ended its editing: what it
  // shows is what is written.
  for (const SettingSpec& spec : family().settings()) {
    if (spec.kind != SettingKind::Text && spec.kind != SettingKind::Number) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(controls_.at(spec.control).widget); edit->isVisible()) {
      editFinished(spec.control, *edit);
    }
  }
}

void TParaSetFamilyForm::editFinished(const std::string& control, QLineEdit& edit) {
  const SettingSpec* spec = family().find(control);
  if (spec->kind == SettingKind::Number && !(spec->mayBeEmpty && edit.text().trimmed().isEmpty())) {
    const ExitCheckResult checked = CheckFieldOnExit(fromQt(edit.text()), spec->limits);
    if (checked.isNumber) edit.setText(toQt(checked.text));
  }
  if (fromQt(edit.text()) == family().values().text(control)) return;
  changed(control, fromQt(edit.text()));
}

void TParaSetFamilyForm::changed(const std::string& control, std::string value) {
  const std::optional<SettingProblem> refused = engine_->change(control, std::move(value));
  ShowFamily();
  if (refused) controls_.at(control).widget->setFocus();
}

}  // namespace vorn::ui
