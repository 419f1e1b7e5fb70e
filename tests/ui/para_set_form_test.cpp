// The life cycle every parameter dialog shares, on a dialog that records its
// steps: the order of the opening steps, what a failed read leads to, the set
// button's flow, the page sized to its rows and the read-only edits' colour.
#include "ui/params/para_set_form.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"
#include "ui/modal_dialog.h"
#include "ui/params/param_widgets.h"

namespace {

using vorn::ParaMessage;
using vorn::ParaStepOutcome;
using vorn::test::HandleModal;
using vorn::ui::TParaSetForm;

// Row heights of the probe's page and where its rows start.
constexpr int kRowTop = 10;
// These are the heights handed to the rows, not to the edits; outside debug mode ArrangePage
// stacks the visible rows from kRowTop, 6 pixels apart. For example, the last row starts at 10 +
// 20 + 6 = 36.
constexpr int kFirstRowHeight = 20;
constexpr int kLastRowHeight = 30;

// A parameter dialog that records its steps and answers as it is told.
class ProbeDialog : public TParaSetForm {
 public:
  // All three edits start at the same spot, (8, 300), on a 300 by 400 page. This lets the tests
  // tell whether ArrangePage moved them and resized the page. Each ReadSettings call returns the
  // read outcome given here.
  ProbeDialog(vorn::App& app, Behaviour behaviour, ParaStepOutcome read)
      : TParaSetForm(app, "T_frmParaSet_Probe", behaviour, nullptr), read_(std::move(read)) {
    page = new QWidget(this);
    page->setGeometry(0, 0, 300, 400);
    first = new QLineEdit(page);
    hidden = new QLineEdit(page);
    last = new QLineEdit(page);
    last->setReadOnly(true);
    for (QLineEdit* edit : {first, hidden, last}) edit->setGeometry(8, 300, 100, 20);
    btnSet().move(8, 420);
    btnClose().move(120, 420);
  }

  // Each override appends its name here in call order. The tests compare either the whole list or
  // its last entry.
  std::vector<std::string> steps;
  // When set, CheckBeforeSet returns this. The set test then expects its text in a box, the dialog
  // still open, and no ReplacePrintSetting step.
  std::optional<ParaMessage> refusal;
  // ReplacePrintSetting returns this outcome. Its message "written" is the box the set test
  // expects after a write.
  ParaStepOutcome written = ParaStepOutcome::Done(ParaMessage{false, "written"});
  QWidget* page;
  QLineEdit* first;
  QLineEdit* hidden;
  QLineEdit* last;

 private:
  // Records the title as it stood before renaming. The tests expect it to be empty here and
  // "Probe" afterwards.
  void InitLanguage() override {
    steps.push_back("InitLanguage:" + windowTitle().toStdString());
    setWindowTitle("Probe");
  }
  void PrepareForModel() override {
    steps.push_back("PrepareForModel");
    // Starts from an empty row list each time the step runs, so the page holds just these three
    // rows.
    rows_.ClearRows();
    rows_.AddRow(std::make_unique<vorn::TObj_Ult_PrtPara>("first", kFirstRowHeight))
        .AddControl(vorn::ui::RowControl(*first));
    rows_.AddRow(std::make_unique<vorn::TObj_Ult_PrtPara>("hidden", 50)).AddControl(vorn::ui::RowControl(*hidden));
    // The middle row is marked invisible. Outside debug mode the hidden edit is therefore not
    // shown, and the last row follows the first directly.
    rows_.Rows()[1]->RowVisible = false;
    rows_.AddRow(std::make_unique<vorn::TObj_Ult_PrtPara>("last", kLastRowHeight))
        .AddControl(vorn::ui::RowControl(*last));
    // With kRowTop 10, the first edit lands at y 10 and the last at y 36. The page becomes 36 + 30
    // + 6 + 25 = 97 pixels high.
    ArrangePage(rows_, kRowTop, *page);
  }
  ParaStepOutcome ReadSettings() override {
    steps.push_back("ReadSettings");
    return read_;
  }
  std::optional<ParaMessage> CheckBeforeSet() override {
    steps.push_back("CheckBeforeSet");
    return refusal;
  }
  ParaStepOutcome ReplacePrintSetting() override {
    steps.push_back("ReplacePrintSetting");
    return written;
  }

  ParaStepOutcome read_;
  vorn::TObj_Ult_PrtParaManage rows_;
};

// An App over an empty program folder: no texts, scripted message boxes.
struct Program {
  // dir, boxes and clock are declared before app, so they are built before app's constructor
  // receives them.
  Program() : app({dir.dir() + "exe/", dir.dir() + "root/", dir.dir() + "local/"}, boxes, clock) {}
  // Box texts in the order they were shown.
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : boxes.shown()) texts.push_back(shown.text);
    return texts;
  }
  vorn::test::TempDir dir;
  vorn::ScriptedMessageBoxes boxes;
  vorn::VirtualClock clock;
  vorn::App app;
};

using Behaviour = TParaSetForm::Behaviour;
using vorn::AfterSetAction;
using vorn::ReadFailureAction;

// A read failure that carries a message; with the default Behaviour the test expects this key as
// the box text.
const ParaMessage kReadFailed{true, "_Err_ReadData"};

}  // namespace

class ParaSetFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Default Behaviour: Timer1 (100 ms) is idle until a failed read starts it, and its timeout
  // closes the dialog on its own.
  void openingRunsTheStepsInOrderAndAFailedReadClosesThroughTimer1() {
    Program program;
    ProbeDialog dialog(program.app, {}, ParaStepOutcome::Failed(kReadFailed));
    QVERIFY(!dialog.Timer1().isActive());
    QCOMPARE(dialog.Timer1().interval(), 100);
    QVERIFY(HandleModal(
        [&] { dialog.exec(); },
        [&](QWidget*) {
          // "InitLanguage:" with nothing after the colon shows the title was still empty when
          // InitLanguage ran.
          QCOMPARE(dialog.steps, (std::vector<std::string>{"InitLanguage:", "PrepareForModel", "ReadSettings"}));
          QCOMPARE(program.shownTexts(), std::vector<std::string>{"_Err_ReadData"});
          QVERIFY(dialog.Timer1().isActive());
          // qWaitFor keeps the event loop turning so Timer1's timeout can fire and close the
          // dialog.
          QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
        }));
    // A read failure handled by Timer1 leaves the set button enabled.
    QVERIFY(dialog.btnSet().isEnabled());
  }

  void aFailedReadDisablesTheSetButtonOrLeavesTheDialogAsItIs() {
    // A Failed() outcome with no message shows no box and never starts Timer1. kDisableSet then
    // disables the set button, while kStayOpen leaves it enabled.
    for (const ReadFailureAction action : {ReadFailureAction::kDisableSet, ReadFailureAction::kStayOpen}) {
      Program program;
      ProbeDialog dialog(program.app, {Behaviour{TParaSetForm::ReadMoment::kFormShow, action}},
                         ParaStepOutcome::Failed());
      QVERIFY(HandleModal([&] { dialog.exec(); },
                          [&](QWidget*) {
                            QVERIFY(program.boxes.shown().empty());
                            QVERIFY(!dialog.Timer1().isActive());
                            QCOMPARE(dialog.btnSet().isEnabled(), action == ReadFailureAction::kStayOpen);
                            QVERIFY(dialog.isVisible());
                          }));
    }
  }

  void theSetButtonChecksWritesReportsAndClosesAsTheDialogSays() {
    Program program;
    ProbeDialog dialog(program.app, {}, ParaStepOutcome::Done());
    dialog.refusal = ParaMessage{true, "_Err_BTPWD_Len"};
    QVERIFY(HandleModal([&] { dialog.exec(); },
                        [&](QWidget*) {
                          QTest::mouseClick(&dialog.btnSet(), Qt::LeftButton);
                          // A refusal stops the flow at CheckBeforeSet, before any write.
                          QCOMPARE(dialog.steps.back(), std::string("CheckBeforeSet"));
                          QVERIFY2(dialog.isVisible(), "a refused set leaves the dialog open");
                          // With no refusal, the second click passes the check and reaches the
                          // write.
                          dialog.refusal.reset();
                          QTest::mouseClick(&dialog.btnSet(), Qt::LeftButton);
                          QCOMPARE(dialog.steps.back(), std::string("ReplacePrintSetting"));
                          QVERIFY(!dialog.isVisible());
                        }));
    // Two boxes appear in order: the refusal, then the write's own message.
    QCOMPARE(program.shownTexts(), (std::vector<std::string>{"_Err_BTPWD_Len", "written"}));

    Program staying;
    // Only the after-set action is given here; the read moment and failure action keep their
    // defaults.
    ProbeDialog stays(staying.app, {Behaviour{{}, {}, AfterSetAction::kStayOpen}}, ParaStepOutcome::Done());
    // A Done() with no message shows no box after the write.
    stays.written = ParaStepOutcome::Done();
    QVERIFY(HandleModal([&] { stays.exec(); },
                        [&](QWidget*) {
                          QTest::mouseClick(&stays.btnSet(), Qt::LeftButton);
                          QCOMPARE(stays.steps.back(), std::string("ReplacePrintSetting"));
                          QVERIFY(stays.isVisible());
                          QVERIFY(staying.boxes.shown().empty());
                          QTest::mouseClick(&stays.btnClose(), Qt::LeftButton);
                          QVERIFY(!stays.isVisible());
                        }));
    // Pressing the close button runs no further step.
    QCOMPARE(stays.steps.back(), std::string("ReplacePrintSetting"));
  }

  void thePageIsSizedToItsRowsOutsideDebugMode() {
    Program program;
    ProbeDialog dialog(program.app, {}, ParaStepOutcome::Done());
    QVERIFY(HandleModal(
        [&] { dialog.exec(); },
        [&](QWidget*) {
          QCOMPARE(dialog.first->y(), kRowTop);
          QCOMPARE(dialog.last->y(), kRowTop + kFirstRowHeight + 6);
          QVERIFY(!dialog.hidden->isVisible());
          // 10 + 20 + 6 + 30 + 6 + 25 = 97: rows, gaps, and the 25-pixel margin below the last
          // row.
          QCOMPARE(dialog.page->height(), kRowTop + kFirstRowHeight + 6 + kLastRowHeight + 6 + 25);
          // The read-only edit takes the application's Button colour as its Base colour, while the
          // editable one keeps the normal Base.
          QCOMPARE(dialog.last->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Button));
          QCOMPARE(dialog.first->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));
        }));

    Program debug;
    // In debug mode ArrangePage leaves the page as built.
    debug.app.modes.DebugMode = true;
    ProbeDialog stored(debug.app, {}, ParaStepOutcome::Done());
    QVERIFY(HandleModal([&] { stored.exec(); },
                        [&](QWidget*) {
                          // The edit stays at the constructor's y of 300, the hidden edit remains
                          // visible, and the page keeps its height of 400.
                          QCOMPARE(stored.first->y(), 300);
                          QVERIFY(stored.hidden->isVisible());
                          QCOMPARE(stored.page->height(), 400);
                        }));
  }

  void aDialogThatReadsAtCreationHasReadBeforeItIsShown() {
    Program program;
    class CreateProbe : public ProbeDialog {
     public:
      explicit CreateProbe(vorn::App& app)
          : ProbeDialog(app, {Behaviour{TParaSetForm::ReadMoment::kFormCreate, ReadFailureAction::kStayOpen}},
                        ParaStepOutcome::Done()) {
        // RunFormCreate is called at construction, so all three opening steps and the title change
        // happen before exec.
        RunFormCreate();
      }
    };
    CreateProbe dialog(program.app);
    QCOMPARE(dialog.steps, (std::vector<std::string>{"InitLanguage:", "PrepareForModel", "ReadSettings"}));
    QCOMPARE(dialog.windowTitle(), QString("Probe"));
    // Showing the dialog adds no step, so the read is not repeated.
    QVERIFY(HandleModal([&] { dialog.exec(); }, [&](QWidget*) { QCOMPARE(dialog.steps.size(), std::size_t{3}); }));
  }
};

QTEST_MAIN(ParaSetFormTest)
#include "para_set_form_test.moc"
