/*
 * Checks how an anti-stick row is put on its widgets, which are a list, a tip field and a note
 * field passed together. A read-only row fills the list with 128 entries, disables it and shows
 * its note. A writable row hides the note. A value read into the row is shown without emitting the
 * list's change signal. Only the operator's own choice rewrites the tip and the value to write.
 */
#include "ui/params/anti_stick_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <string>

#include "models/commands_plugin.h"
#include "support/temp_dir.h"

using vorn::AntiStickRow;
using vorn::CommandsPlugin;
using namespace vorn::ui;

namespace {

// Answers four keys with English texts and returns any other key unchanged, which is why the note
// is compared with a raw key.
std::string keyText(std::string_view key) {
  if (key == "Lang_All_00210024_11") return "Anti-stick";
  if (key == "Lang_All_00010002_11") return ": ";
  if (key == "Lang_All_00210026_11") return "Off";
  if (key == "Lang_All_00210027_11") return "{0} times";
  return std::string(key);
}

}  // namespace

class AntiStickWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void readOnlyRowShowsItsNoteAndDisabledList() {
    CommandsPlugin plugin(folder.dir());
    // The final false makes the row read-only, which is what disables the list and makes the note
    // visible.
    AntiStickRow row(keyText, plugin, "Other", false);
    QComboBox list;
    QLineEdit tip;
    QLineEdit note;
    ShowAntiStickRow(row, {list, tip, &note});
    QCOMPARE(list.count(), 128);
    QVERIFY(!list.isEnabled());
    QVERIFY(tip.isReadOnly());
    QVERIFY(note.isReadOnly());
    QVERIFY(!note.isHidden());
    QCOMPARE(note.text(), QString("Lang_Pos_00010003_11"));
  }

  // The value read is shown without running the dialog's change handling;
  // the operator's own choice runs the tip.
  void readValueIsShownQuietlyAndChoicesRunTheTip() {
    CommandsPlugin plugin(folder.dir());
    AntiStickRow row(keyText, plugin, "Other", true);
    QComboBox list;
    QLineEdit tip;
    QLineEdit note;
    // The list is connected before the row is shown, so the spy below proves that showing a read
    // value stays quiet even with a handler attached.
    ConnectAntiStickList(row, {list, tip, &note});
    ShowAntiStickRow(row, {list, tip, &note});
    QVERIFY(list.isEnabled());
    QVERIFY(note.isHidden());
    QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
    QCOMPARE(row.applyReadValue("7"), AntiStickRow::ReadOutcome::Selected);
    ShowAntiStickRow(row, {list, tip, &note});
    QCOMPARE(changes.count(), 0);
    QCOMPARE(list.currentIndex(), 7);
    // The tip joins the label, the separator and the "{0} times" text with the value filled in: a
    // read value of 7 gives "Anti-stick: 7 times".
    QCOMPARE(tip.text(), QString("Anti-stick: 7 times"));

    // Unlike ShowAntiStickRow, this emits the change signal, so the connected handler rewrites the
    // tip to "Off" and makes "0" the value to write.
    list.setCurrentIndex(0);
    QCOMPARE(tip.text(), QString("Anti-stick: Off"));
    QCOMPARE(row.valueToWrite(), std::optional<std::string>("0"));
  }

 private:
  vorn::test::TempDir folder;
};

QTEST_MAIN(AntiStickWidgetsTest)
#include "anti_stick_widgets_test.moc"
