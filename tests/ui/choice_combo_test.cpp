/*
 * Tests the two directions between a ChoiceList and a QComboBox. ShowChoice replaces the box's
 * entries and selection without emitting currentIndexChanged. ReadChoice copies the box's texts
 * and current index back, dropping whatever the list held before.
 */
#include "ui/common/choice_combo.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include "models/code_page_languages.h"

using vorn::ChoiceList;
using vorn::ui::ReadChoice;
using vorn::ui::ShowChoice;

class ChoiceComboTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTextsAndSelectionWithoutChangeSignals() {
    QComboBox box;
    box.addItems({"old 1", "old 2"});
    box.setCurrentIndex(1);
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    ShowChoice(box, ChoiceList{{"Latin1(8859-1)", "标签 Ⅱ", "East Europe，Latvian 2"}, 1});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(1), QString::fromUtf8("标签 Ⅱ"));
    QCOMPARE(box.itemText(2), QString::fromUtf8("East Europe，Latvian 2"));
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(changes.count(), 0);
  }

  // A freshly filled Qt box would select its first entry by itself; a list
  // with nothing selected must stay so (and so must an out-of-range selection).
  void nothingSelectedStaysNothingSelected() {
    // Both -1 and 99 must leave the box at index -1 after it is filled with the 21 code pages.
    for (int selected : {-1, 99}) {
      QComboBox box;
      ChoiceList choice;
      vorn::FillZplCodePages(choice);
      choice.selected = selected;
      ShowChoice(box, choice);
      QCOMPARE(box.count(), 21);
      QCOMPARE(box.currentIndex(), -1);
    }
  }

  void readsTheUsersChoiceBack() {
    QComboBox box;
    ShowChoice(box, ChoiceList{{"2", "3", "4"}, 0});
    box.setCurrentIndex(2);
    // The list starts with a stale item and no selection, so the checks prove that ReadChoice
    // replaces both. An empty box then gives -1 and no items.
    ChoiceList choice{{"stale"}, -1};
    ReadChoice(box, choice);
    QCOMPARE(choice.selected, 2);
    QCOMPARE(choice.selectedText(), std::string("4"));
    QCOMPARE(choice.items.size(), std::size_t{3});

    QComboBox empty;
    ReadChoice(empty, choice);
    QCOMPARE(choice.selected, -1);
    QVERIFY(choice.items.empty());
  }
};

QTEST_MAIN(ChoiceComboTest)
#include "choice_combo_test.moc"
