// The parameter dialogs drawn from their settings families (Oak, Maple,
// Rowan, Alder) in demo mode, driven as an operator would: the printer
// selected, the parameter button, the dialog shows what the virtual printer
// holds, a changed density is set, and the next opening shows it. Pictures of
// each dialog are kept under /tmp, in English and in Chinese.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/demo_program.h"
#include "ui/modal_dialog.h"
#include "ui/scaled_window_clock.h"

namespace {

// The window clock of the desktop program (its time scaled), telling whether a
// wait is running: the dialogs read the printer while they are being shown,
// and the operator's input is discarded until the read has ended.
class WatchedWindowClock : public vorn::test::ScaledWindowClock {
 public:
  void sleepMs(int milliseconds) override {
    ++waits_;
    ScaledWindowClock::sleepMs(milliseconds);
    --waits_;
  }
  void keepAlive() override {
    ++waits_;
    ScaledWindowClock::keepAlive();
    --waits_;
  }
  bool waiting() const { return waits_ > 0; }

 private:
  int waits_ = 0;
};

// The desktop program in demo mode, the printer waited for on the window clock.
struct DemoProgram : vorn::test::DemoProgram {
  explicit DemoProgram(const char* languageSwitch)
      : vorn::test::DemoProgram(languageSwitch, std::make_unique<WatchedWindowClock>()) {}

  // Opens the parameter dialog once the window clock has no wait running.
  bool openParameters(const QString& dialog, const std::function<void(QWidget*)>& handle) {
    const auto& watched = static_cast<const WatchedWindowClock&>(*clock);
    return vorn::test::DemoProgram::openParameters(dialog, handle, [&watched] { return !watched.waiting(); });
  }
};

// Brings the page that holds the widget to the front, as the operator's
// click on its tab does.
void ShowPageOf(QWidget* form, QWidget* widget) {
  for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->widget(i)->isAncestorOf(widget)) tabs->setCurrentIndex(i);
    }
  }
}

QString PictureName(const QString& model, const char* language) {
  return QString("/tmp/vorn_para_set_%1_%2.png").arg(QString(model).replace(' ', '_'), language);
}

}  // namespace

class ParaSetFamiliesTest : public QObject {
  Q_OBJECT

 private slots:
  void eachDialogReadsSetsAndShowsTheSetValueNextTime_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Oak") << "Hawthorn"
                         << "T_frmParaSet_Oak";
    QTest::newRow("Maple") << "Juniper RT"
                           << "T_frmParaSet_Maple";
    QTest::newRow("Rowan") << "Laurel"
                           << "T_frmParaSet_Rowan";
    QTest::newRow("Alder") << "Alder-C"
                           << "T_frmParaSet_Alder";
  }

  void eachDialogReadsSetsAndShowsTheSetValueNextTime() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select(model));

    int readDensity = -1;
    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QVERIFY(form->findChild<QPushButton*>("btnSet")->isEnabled());
      QCOMPARE(form->windowTitle(), QString::fromStdString(program.app->texts.text("_ParaSet")));
      auto* density = form->findChild<QComboBox*>("cmbDensity");
      QVERIFY(density != nullptr && density->isVisible());
      readDensity = density->currentIndex();
      QVERIFY(readDensity >= 0 && readDensity + 1 < density->count());
      QVERIFY(vorn::test::TextsFit(form));
      QVERIFY(form->grab().save(PictureName(model, "en")));

      density->setFocus();
      QTest::keyClick(density, Qt::Key_Down);
      QCOMPARE(density->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
      QVERIFY2(!form->isVisible(), "the dialog closes after setting");
    }));

    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QCOMPARE(form->findChild<QComboBox*>("cmbDensity")->currentIndex(), readDensity + 1);
      QTest::mouseClick(form->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }));
    for (const auto& box : program.boxes.shown()) {
      QVERIFY2(box.kind == vorn::ScriptedMessageBoxes::Kind::Information, box.text.c_str());
    }
  }

  void theChineseDialogsShowTheirWholeTexts_data() { eachDialogReadsSetsAndShowsTheSetValueNextTime_data(); }

  void theChineseDialogsShowTheirWholeTexts() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    DemoProgram program("-CN");
    QVERIFY(program.window);
    QVERIFY(program.select(model));
    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QVERIFY(vorn::test::TextsFit(form));
      QVERIFY(form->grab().save(PictureName(model, "cn")));
    }));
  }

  // Labels, groups, pages and notes carry the texts of their catalogue keys
  // (parts joined; a part in quotes is written as it stands).
  void captionsAreTheTextsOfTheirKeys_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("Oak label") << "Hawthorn"
                               << "T_frmParaSet_Oak"
                               << "lblDensity" << QStringList{"FormParaSet_118_lblDensity"};
    QTest::newRow("Oak group") << "Hawthorn"
                               << "T_frmParaSet_Oak"
                               << "gpbLanguage" << QStringList{"FormParaSet_118_gpbLanguage"};
    QTest::newRow("Oak page") << "Hawthorn"
                              << "T_frmParaSet_Oak"
                              << "tabsUserParaBt" << QStringList{"Lang_All_00210091_14"};
    QTest::newRow("Maple optional group") << "Juniper RT"
                                          << "T_frmParaSet_Maple"
                                          << "gpbBT" << QStringList{"_BTSet", "' ('", "_Optional", "')'"};
    QTest::newRow("Maple stop range") << "Juniper RT"
                                      << "T_frmParaSet_Maple"
                                      << "Label3" << QStringList{"'-120~+120'"};
    QTest::newRow("Rowan code page") << "Laurel"
                                     << "T_frmParaSet_Rowan"
                                     << "edtlbl_Codepage"
                                     << QStringList{"Lang_All_00210218_11", "Lang_All_00010002_11"};
    QTest::newRow("Rowan Bluetooth page") << "Laurel"
                                          << "T_frmParaSet_Rowan"
                                          << "tabsUserParaBt" << QStringList{"Lang_All_00210129_51"};
    QTest::newRow("Alder reprint") << "Alder-C"
                                   << "T_frmParaSet_Alder"
                                   << "lblRePrintSwitch" << QStringList{"Lang_All_00210109_11", "Lang_All_00010002_11"};
    QTest::newRow("Alder learning length note")
        << "Alder-C"
        << "T_frmParaSet_Alder"
        << "txtSupport_MinStudyPaperLength" << QStringList{"'8~999'", "Lang_All_00210105_11"};
  }

  void captionsAreTheTextsOfTheirKeys() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(QString, widget);
    QFETCH(QStringList, parts);
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select(model));
    std::string expected;
    for (const QString& part : parts) {
      if (part.startsWith('\'')) {
        expected += part.mid(1, part.size() - 2).toStdString();
        continue;
      }
      const std::string& common = program.app->texts.text(part.toStdString());
      expected += common.empty() ? program.app->ReadLangText(part.toStdString()) : common;
    }
    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      QWidget* found = form->findChild<QWidget*>(widget);
      QVERIFY(found != nullptr);
      QString shown;
      if (auto* label = qobject_cast<QLabel*>(found)) shown = label->text();
      if (auto* box = qobject_cast<QGroupBox*>(found)) shown = box->title();
      if (auto* edit = qobject_cast<QLineEdit*>(found)) shown = edit->text();
      for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        if (const int page = tabs->indexOf(found); page >= 0) shown = tabs->tabText(page);
      }
      QCOMPARE(shown.toStdString(), expected);
    }));
  }

  // Rowan's rows stand one under the other, 6 pixels apart, from the first
  // visible row to the last; the page ends 25 pixels below them.
  void rowanRowsAreStackedAndThePageSizedToThem() {
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select("Laurel"));
    QVERIFY(program.openParameters("T_frmParaSet_Rowan", [&](QWidget* form) {
      const char* rows[] = {"cmbDensity",      "cmbDetectMode",       "cmbPrintSpeed", "txtPrintToStop",
                            "cmbReleasePaper", "txtTip_ReleasePaper", "cmbCodepage",   "cmbFinetuneHeatingTime"};
      int bottom = -1;
      for (const char* name : rows) {
        auto* row = form->findChild<QWidget*>(name);
        QVERIFY2(row != nullptr && row->isVisible(), name);
        if (bottom >= 0) QCOMPARE(row->y(), bottom + 6);
        bottom = row->y() + row->height();
      }
      QCOMPARE(form->findChild<QWidget*>("tabsUserParaA")->height(), bottom + 6 + 25);
    }));
  }

  // Oak's status line says the read has ended and is cleared by its status
  // timer a while later.
  void theOakStatusLineIsClearedByItsTimer() {
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select("Hawthorn"));
    QVERIFY(program.openParameters("T_frmParaSet_Oak", [&](QWidget* form) {
      auto* status = form->findChild<QLabel*>("lblStatus");
      std::string ended = program.app->texts.text("Lang_All_00210099_53");
      if (ended.empty()) ended = program.app->ReadLangText("Lang_All_00210099_53");
      QCOMPARE(status->text().toStdString(), ended);
      auto* timer = form->findChild<QTimer*>("tmStatus");
      QVERIFY(timer->isActive());
      QCOMPARE(timer->interval(), 5000);
      QVERIFY(timer->isSingleShot());
      QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
      QVERIFY(status->text().isEmpty());
    }));
  }

  // Both families stay open for a correction; neither sends anything.
  void aRefusedBluetoothPasswordSendsNothing_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Oak") << "Hawthorn"
                         << "T_frmParaSet_Oak" << true;
    QTest::newRow("Rowan") << "Laurel"
                           << "T_frmParaSet_Rowan" << true;
  }

  void aRefusedBluetoothPasswordSendsNothing() {
    QFETCH(QString, model);
    QFETCH(QString, dialog);
    QFETCH(bool, staysOpen);
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select(model));
    QString readPassword;
    QVERIFY(program.openParameters(dialog, [&](QWidget* form) {
      auto* password = form->findChild<QLineEdit*>("txtBTPWD");
      QVERIFY(password != nullptr);
      ShowPageOf(form, password);
      QVERIFY(password->isVisible());
      readPassword = password->text();
      QCOMPARE(readPassword.size(), 4);
      // Still being edited when the set button is pressed.
      password->setFocus();
      password->selectAll();
      QTest::keyClicks(password, "12");
      QTest::mouseClick(form->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
      QCOMPARE(form->isVisible(), staysOpen);
      QVERIFY(!program.boxes.shown().empty());
      QCOMPARE(program.boxes.shown().back().kind, vorn::ScriptedMessageBoxes::Kind::Error);
      QCOMPARE(program.boxes.shown().back().text, program.app->texts.text("_Err_BTPWD_Len"));
    }));
    QVERIFY(program.openParameters(
        dialog, [&](QWidget* form) { QCOMPARE(form->findChild<QLineEdit*>("txtBTPWD")->text(), readPassword); }));
  }
};

QTEST_MAIN(ParaSetFamiliesTest)
#include "para_set_families_test.moc"
