/*
 * Runs the shared life of a parameter dialog. The constructor makes the set and close buttons,
 * Timer1 and a one-shot read timer, and wires their signals. The opening runs once, from
 * RunFormCreate for a dialog that reads at creation, or else from the first show. It sets the font
 * and common captions, then calls the derived InitLanguage and PrepareForModel, then reads at once
 * or through the timer. readAndReport and btnSetClick turn each step's outcome into a message, a
 * disabled set button, a started Timer1 or a closed window.
 */
#include "ui/params/para_set_form.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <string>

#include "app/printer_channel.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

// The delay of a timed read after the window is shown.
constexpr int kReadTimerMs = 10;

}  // namespace

TParaSetForm::TParaSetForm(App& app, const char* formName, Behaviour behaviour, QWidget* parent)
    : QDialog(parent), app_(app), behaviour_(behaviour) {
  setObjectName(formName);
  setModal(true);
  btnSet_ = new QPushButton(this);
  btnSet_->setObjectName("btnSet");
  btnClose_ = new QPushButton(this);
  btnClose_->setObjectName("btnClose");
  // Neither button may become the default that Enter presses when it has the focus, so Enter in a
  // field presses nothing by itself.
  btnClose_->setAutoDefault(false);
  btnSet_->setAutoDefault(false);
  timer1_ = &CreateTimer1(*this);
  readTimer_ = new QTimer(this);
  readTimer_->setObjectName("tmRead");
  readTimer_->setSingleShot(true);
  readTimer_->setInterval(kReadTimerMs);
  // The timer does the read itself; runOpening only starts it, and only for kReadTimer.
  connect(readTimer_, &QTimer::timeout, this, &TParaSetForm::readAndReport);
  connect(btnSet_, &QPushButton::clicked, this, &TParaSetForm::btnSetClick);
  connect(btnClose_, &QPushButton::clicked, this, &TParaSetForm::btnCloseClick);
}

TParaSetForm::~TParaSetForm() = default;

void TParaSetForm::RunFormCreate() {
  // Only kFormCreate opens here; showEvent handles the other two moments, so each behaviour opens
  // through exactly one path.
  if (behaviour_.readAt == ReadMoment::kFormCreate) runOpening();
}

void TParaSetForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs on every show, but opened_ in runOpening turns every show after the first into nothing.
  if (behaviour_.readAt != ReadMoment::kFormCreate) runOpening();
}

void TParaSetForm::runOpening() {
  // Hiding and showing the window again neither reads the printer nor resets captions a second
  // time.
  if (opened_) return;
  opened_ = true;
  ApplyLangFont(*this, app_.texts.font());
  setWindowTitle(CommonText("_ParaSet"));
  btnSet_->setText(CommonText("_Set"));
  btnClose_->setText(CommonText("_Close"));
  // The common captions are set first so InitLanguage can replace them. PrepareForModel runs
  // before any read, whether direct or timed.
  InitLanguage();
  PrepareForModel();
  if (behaviour_.readAt == ReadMoment::kReadTimer) {
    readTimer_->start();
  } else {
    readAndReport();
  }
}

void TParaSetForm::readAndReport() {
  const ParaStepOutcome read = ReadSettings();
  if (read.message) ShowMessage(*read.message);
  // The read's message is shown before its consequences. Read-only edits are painted after every
  // read, failed or not, because the read may have made fields read-only.
  const AfterRead after = AfterReadOf(read, behaviour_.onReadFailure);
  if (after.disableSet) btnSet_->setEnabled(false);
  paintReadOnlyEdits();
  if (after.startTimer1) timer1_->start();
}

void TParaSetForm::paintReadOnlyEdits() {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (edit->isReadOnly()) SetEditReadOnly(*edit);
  }
}

void TParaSetForm::btnSetClick() {
  if (const std::optional<ParaMessage> refused = CheckBeforeSet()) {
    ShowMessage(*refused);
    return;
  }
  const ParaStepOutcome written = ReplacePrintSetting();
  if (written.message) ShowMessage(*written.message);
  // A refused write keeps the window open whatever afterSet says; its message has already been
  // shown.
  if (!written.refused && ClosesAfterSet(behaviour_.afterSet)) close();
}

void TParaSetForm::btnCloseClick() { close(); }

void TParaSetForm::ArrangePage(TObj_Ult_PrtParaManage& rows, int top, QWidget& page) {
  // In debug mode nothing is moved or resized.
  if (!StacksRows(app_.modes)) return;
  const int bottom = ArrangeRowWidgets(rows, top, [this](const std::string& text) { app_.log.DebugLog(text); });
  page.setFixedHeight(PageHeightForRows(bottom));
  // The layout is activated before adjustSize so the window is sized from the page's new fixed
  // height, not the old one.
  if (layout() != nullptr) layout()->activate();
  adjustSize();
}

QString TParaSetForm::LangText(std::string_view key) const { return toQt(app_.ReadLangText(key)); }

QString TParaSetForm::CommonText(std::string_view key) const { return toQt(app_.texts.text(key)); }

void TParaSetForm::ShowMessage(const ParaMessage& message) { ShowParaMessage(app_.messages, message); }

std::unique_ptr<KeyChannel> TParaSetForm::MakeChannel() { return MakeKeyChannel(app_); }

}  // namespace vorn::ui
