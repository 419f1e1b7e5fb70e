/*
 * Tests AntiStickRow, a list row whose options run from 0 up to 127 or 255, depending on the
 * definition name and the commands plug-in's answer. A row is built from a text lookup, a plug-in,
 * a definition name and a settable flag. select and applyReadValue move the list position and
 * refresh the tip, and valueToWrite and byteToWrite give what a write would send. keyText turns
 * the keys it knows into English and wraps every other key in angle brackets, so the tests see
 * which key was asked for.
 */
#include "params/anti_stick_row.h"

#include <gtest/gtest.h>

#include <string>

#include "support/commands_plugin_folder.h"

namespace vorn {
namespace {

// Unknown keys come back as "<key>", which is how the note keys are checked.
std::string keyText(std::string_view key) {
  if (key == "Lang_All_00210024_11") return "Anti-stick";
  if (key == "Lang_All_00010002_11") return ": ";
  if (key == "Lang_All_00210026_11") return "Off";
  if (key == "Lang_All_00210027_11") return "{0} times";
  return std::string("<").append(key).append(">");
}

// The full plug-in answers 1 for "0135000052": the list reaches 255.
using AntiStickRowTest = test::AbsentAndFullPlugin;

TEST_F(AntiStickRowTest, OptionsReach127Or255) {
  struct Case {
    const char* prtDefName;
    const CommandsPlugin& plugin;
    std::size_t options;
  };
  // "Other" gets 128 options without the plug-in and 256 with the full one; "Rowan" and "Rowan-R"
  // get 256 even without it.
  const Case cases[] = {{"Other", absent, 128}, {"Other", full, 256}, {"Rowan", absent, 256}, {"Rowan-R", absent, 256}};
  for (const Case& c : cases) {
    AntiStickRow row(keyText, c.plugin, c.prtDefName, true);
    ASSERT_EQ(row.options().size(), c.options) << c.prtDefName;
    EXPECT_EQ(row.options().front(), (ChoicePair{"0", "Off"}));
    // The last option's id is the count less one, so 128 options end at "127".
    EXPECT_EQ(row.options().back().id, std::to_string(c.options - 1));
    EXPECT_EQ(row.list().items.size(), c.options);
    EXPECT_EQ(row.list().selected, -1) << "nothing selected before the read";
    EXPECT_EQ(row.tip(), "");
  }
}

TEST_F(AntiStickRowTest, SettableRowHidesItsNoteAndReadOnlyRowShowsIt) {
  AntiStickRow settable(keyText, absent, "Other", true);
  EXPECT_TRUE(settable.listEnabled());
  EXPECT_FALSE(settable.noteVisible());
  // The note text is set even while hidden; only its visibility follows the settable flag.
  EXPECT_EQ(settable.noteText(), "<Lang_Pos_00010004_11>");
  AntiStickRow readOnly(keyText, absent, "Other", false);
  EXPECT_FALSE(readOnly.listEnabled());
  EXPECT_TRUE(readOnly.noteVisible());
  EXPECT_EQ(readOnly.noteText(), "<Lang_Pos_00010003_11>");
  EXPECT_EQ(readOnly.caption(), "Anti-stick");
}

TEST_F(AntiStickRowTest, ReadValueSelectsItsOptionAndShowsTheTip) {
  struct Case {
    const char* value;
    AntiStickRow::ReadOutcome outcome;
    int selected;
    const char* tip;
  };
  // Values beyond this 128-option list, padded forms like "05" and the empty string leave the
  // earlier selection of 3 and its tip in place. The empty string alone is reported as NoValue
  // instead of NotInList.
  const Case cases[] = {
      {"0", AntiStickRow::ReadOutcome::Selected, 0, "Anti-stick: Off"},
      {"5", AntiStickRow::ReadOutcome::Selected, 5, "Anti-stick: 5 times"},
      {"127", AntiStickRow::ReadOutcome::Selected, 127, "Anti-stick: 127 times"},
      // Beyond the 127 options of this printer, or not a value at all.
      {"200", AntiStickRow::ReadOutcome::NotInList, 3, "Anti-stick: 3 times"},
      {"05", AntiStickRow::ReadOutcome::NotInList, 3, "Anti-stick: 3 times"},
      {"", AntiStickRow::ReadOutcome::NoValue, 3, "Anti-stick: 3 times"},
  };
  for (const Case& c : cases) {
    AntiStickRow row(keyText, absent, "Other", true);
    // Preselecting 3 makes a rejected read value visible as a selection that stays at 3.
    row.select(3);
    EXPECT_EQ(row.applyReadValue(c.value), c.outcome) << c.value;
    EXPECT_EQ(row.list().selected, c.selected) << c.value;
    EXPECT_EQ(row.tip(), c.tip) << c.value;
  }
}

TEST(ShowReleasePaperTip, OffForTheFirstItemOtherwiseTheTimes) {
  // Position 0 always reads as Off, whatever item text is passed.
  EXPECT_EQ(ShowReleasePaperTip(keyText, 0, "Off"), "Anti-stick: Off");
  EXPECT_EQ(ShowReleasePaperTip(keyText, 0, "whatever"), "Anti-stick: Off");
  // For other positions the text fills {0} in "{0} times", after the caption and the ": "
  // separator.
  EXPECT_EQ(ShowReleasePaperTip(keyText, 12, "12"), "Anti-stick: 12 times");
}

TEST_F(AntiStickRowTest, OperatorsChoiceRunsTheTipAndIsWrittenAsItsValue) {
  AntiStickRow row(keyText, full, "Other", true);
  // Before any selection, neither a value nor a byte is written.
  EXPECT_EQ(row.valueToWrite(), std::nullopt) << "nothing selected, nothing written";
  EXPECT_EQ(row.byteToWrite(), std::nullopt);
  row.select(255);
  EXPECT_EQ(row.tip(), "Anti-stick: 255 times");
  EXPECT_EQ(row.valueToWrite(), std::optional<std::string>("255"));
  EXPECT_EQ(row.byteToWrite(), std::optional<std::uint8_t>(255));
  row.select(0);
  EXPECT_EQ(row.tip(), "Anti-stick: Off");
  EXPECT_EQ(row.valueToWrite(), std::optional<std::string>("0"));
  EXPECT_EQ(row.byteToWrite(), std::optional<std::uint8_t>(0));
  // Positions 256 (past the end of a 256-option list) and −1 are both ignored, so the selection
  // stays at 0.
  row.select(256);
  row.select(-1);
  EXPECT_EQ(row.list().selected, 0) << "positions outside the list are ignored";
}

}  // namespace
}  // namespace vorn
