/*
 * Oak parameter dialog built on the family form. It reads the settings when the read timer fires,
 * and adds Save and Load buttons that write the family's settings to an .ini file and read them
 * back. It also raises itself to the front once after PrepareForModel. During a read, the window
 * and its Set, Save and Load buttons take no input; once the read ends, tmStatus clears the status
 * label five seconds later.
 */
#include "ui/params/para_set_oak.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "params/settings_file.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

const QString kSettingsFileFilter = "*.ini";
constexpr int kStatusShownMs = 5000;
constexpr int kFrontMs = 50;
constexpr int kFrontDebugMs = 2000;

}  // namespace

T_frmParaSet_Oak::T_frmParaSet_Oak(App& app, QWidget* parent)
    : TParaSetFamilyForm(app, "T_frmParaSet_Oak",
                         {ReadMoment::kReadTimer, ReadFailureAction::kStayOpen, AfterSetAction::kCloseDialog},
                         FirstQuestions::kOnOpenConnection, parent),
      btnSave_(new QPushButton(this)),
      btnLoad_(new QPushButton(this)),
      tmStatus_(new QTimer(this)),
      tmA_(new QTimer(this)) {
  // tmA brings the window to the front once, a moment after it is shown.
  tmA_->setObjectName("tmA");
  tmA_->setSingleShot(true);
  // In debug mode the raise waits 2000 ms instead of 50 ms after PrepareForModel starts the timer.
  tmA_->setInterval(app.modes.DebugMode ? kFrontDebugMs : kFrontMs);
  connect(tmA_, &QTimer::timeout, this, [this] {
    raise();
    activateWindow();
  });
  tmStatus_->setObjectName("tmStatus");
  tmStatus_->setSingleShot(true);
  tmStatus_->setInterval(kStatusShownMs);
  // Single-shot, so each start after a read arms one clear of the status label; a new read before
  // it fires restarts the countdown.
  connect(tmStatus_, &QTimer::timeout, &lblStatus(), &QLabel::clear);
  btnSave_->setObjectName("btnSave");
  btnLoad_->setObjectName("btnLoad");
  // Not auto-default, so neither button becomes the dialog's default when it has focus, and Enter
  // does not open a file dialog.
  btnSave_->setAutoDefault(false);
  btnLoad_->setAutoDefault(false);
  AddButton(*btnSave_);
  AddButton(*btnLoad_);
  connect(btnSave_, &QPushButton::clicked, this, &T_frmParaSet_Oak::btnSaveClick);
  connect(btnLoad_, &QPushButton::clicked, this, &T_frmParaSet_Oak::btnLoadClick);
}

void T_frmParaSet_Oak::InitLanguage() {
  TParaSetFamilyForm::InitLanguage();
  btnSave_->setText(LangText("Lang00010027"));
  btnLoad_->setText(LangText("Lang00010026"));
}

void T_frmParaSet_Oak::PrepareForModel() {
  TParaSetFamilyForm::PrepareForModel();
  // Each button shows only when the family marks it as shown for the current model, after the base
  // has prepared that model.
  btnSave_->setVisible(family().shown("btnSave"));
  btnLoad_->setVisible(family().shown("btnLoad"));
  // Fires once after its interval and brings the window to the front.
  tmA_->start();
}

ParaStepOutcome T_frmParaSet_Oak::ReadSettings() {
  // The buttons and the window take no input while the printer answers; they
  // are enabled again however the read ended.
  setReadEnabled(false);
  ParaStepOutcome read = TParaSetFamilyForm::ReadSettings();
  setReadEnabled(true);
  // Armed whatever the read's outcome, which is returned unchanged.
  tmStatus_->start();
  return read;
}

void T_frmParaSet_Oak::setReadEnabled(bool enabled) {
  // The Set, Save and Load buttons are switched one by one, and so is the window itself.
  for (QPushButton* button : {&btnSet(), btnSave_, btnLoad_}) button->setEnabled(enabled);
  setEnabled(enabled);
}

void T_frmParaSet_Oak::btnSaveClick() {
  QString path = QFileDialog::getSaveFileName(this, QString(), QString(), kSettingsFileFilter);
  if (path.isEmpty()) return;
  // A name typed without the extension gets ".ini" appended; "DATA.INI" is kept as it is, since
  // the test ignores case.
  if (!path.endsWith(".ini", Qt::CaseInsensitive)) path += ".ini";
  const TextLookup text = [this](std::string_view key) { return FamilyText(key); };
  const std::optional<ParaMessage> failed = SaveSettingsFile(fromQt(path), family(), text);
  // SaveSettingsFile gives a message only when it fails; otherwise a message built from the
  // "_ParaSave_OK" text is shown.
  ShowMessage(failed ? *failed : ParaMessage{false, FamilyText("_ParaSave_OK")});
}

void T_frmParaSet_Oak::btnLoadClick() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kSettingsFileFilter);
  if (path.isEmpty()) return;
  const TextLookup text = [this](std::string_view key) { return FamilyText(key); };
  const std::optional<ParaMessage> failed = LoadSettingsFile(fromQt(path), family(), text);
  // The controls are refreshed from the family whether or not the load succeeded, and only then is
  // a failure message shown.
  ShowFamily();
  if (failed) ShowMessage(*failed);
}

}  // namespace vorn::ui
