/*
 * Covers AlderSettings, a form-driven front end to the same printer keys. FormShow reads every key
 * into form().values. btnSetClick takes a full value map, checks it, writes the keys in order and
 * restarts the printer. List rows hold the shown item text or the number itself, such as baud 9600
 * and speed 6. Rows that are inactive for a model are absent from the form. A helper drops the
 * read's exchanges so a write sequence can be compared alone.
 */
#include "params/alder_settings.h"

#include <gtest/gtest.h>

#include "support/key_family_fixture.h"

namespace vorn {
namespace {

using test::KeyFamilyFixture;
using Lines = std::vector<std::string>;

// Returns the lines after the first skip ones; skip must not exceed lines.size().
Lines after(const Lines& lines, std::size_t skip) {
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(skip), lines.end());
}

// The cutter variant has every optional row.
TEST(AlderSettings, ReadsEveryKeyInItsOrderWithItsZone) {
  KeyFamilyFixture f("Alder-C");
  f.parts.modes.FactoryMode = true;
  f.parts.modes.KeyRecordMode = 0;
  AlderSettings alder(f.context());
  ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
  // Eleven keys are read, each with its zone and byte length, in the same order as the family
  // variant.
  EXPECT_EQ(f.exchanges(),
            (Lines{"getkey 203 z1 len 1", "getkey 202 z1 len 1", "getkey 108 z1 len 1", "getkey 404 z1 len 1",
                   "getkey 414 z1 len 1", "getkey 208 z1 len 2", "getkey 236 z0 len 1", "getkey 213 z1 len 1",
                   "getkey 206 z0 len 1", "getkey 416 z0 len 1", "getkey 238 z1 len 2"}));
  // The form keeps display values: text keys for list rows such as cmbPaperMode and
  // cmbReleasePaper, and plain numbers for density, speed, baud rate and lengths.
  const SettingValues expected = {
      {"cmbDensity", "8"},
      {"cmbPrintSpeed", "6"},
      {"cmbBaudRate", "9600"},
      {"cmbBuzzerSound", "1"},
      {"cmbBackLight", "2"},
      {"txtPrintToStop", "0"},
      {"cmbRePrintSwitch", "Lang_All_00210107_11"},
      {"cmbCutters", "FormParaSet_Ash_close"},
      {"cmbPaperMode", "Lang_All_00210094_13"},
      {"cmbReleasePaper", "Lang_All_00210026_11"},
      {"txtMinStudyPaperLength", "40"},
  };
  EXPECT_EQ(alder.form().values, expected);
  EXPECT_TRUE(f.boxes().empty());
}

TEST(AlderSettings, WritesInOrderAndRestartsThePrinterWhichKeepsThem) {
  KeyFamilyFixture f("Alder-C");
  f.parts.modes.FactoryMode = true;
  f.parts.modes.KeyRecordMode = 0;
  AlderSettings alder(f.context());
  ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
  const std::size_t read = f.exchanges().size();
  // Starting from the read map keeps every field not overwritten below at what the printer
  // reported.
  SettingValues values = alder.form().values;
  values["cmbDensity"] = "3";
  values["cmbPrintSpeed"] = "9";
  values["cmbBaudRate"] = "115200";
  values["cmbBuzzerSound"] = "3";
  values["cmbBackLight"] = "0";
  values["txtPrintToStop"] = "-5";
  values["cmbRePrintSwitch"] = "Lang_All_00210108_11";
  values["cmbPaperMode"] = "Lang_All_00210094_12";
  values["cmbCutters"] = "FormParaSet_Ash_open";
  values["cmbReleasePaper"] = "7";
  values["txtMinStudyPaperLength"] = "120";
  ASSERT_EQ(alder.btnSetClick(values), KeySetResult::Written);
  // Worked numbers: speed "9" is sent as 09 and baud "115200" as 05. txtPrintToStop "-5" goes as
  // FB FF, the little-endian 16-bit −5. A minimum length of 120 goes as 78 00 to key 238 in zone
  // z0. The sequence ends with the reset.
  EXPECT_EQ(after(f.exchanges(), read),
            (Lines{"setkey 203 z1 03", "setkey 202 z1 09", "setkey 108 z1 05", "setkey 404 z1 03", "setkey 414 z1 00",
                   "setkey 208 z1 FB FF", "setkey 236 z0 00", "setkey 206 z0 02", "setkey 213 z1 01",
                   "setkey 416 z0 07", "setkey 238 z0 78 00", "do reset_printer"}));
  // The restart notice appears as an info box rather than in a returned report.
  EXPECT_EQ(f.boxes(), Lines{"info: msgSRP"});

  AlderSettings again(f.context());
  ASSERT_EQ(again.FormShow(), KeyReadResult::Read);
  // A new form read from the same simulated printer must equal the whole map that was set.
  EXPECT_EQ(again.form().values, values) << "the restarted printer kept every value";
}

struct StopCase {
  const char* model;
  const char* typed;
  Bytes sent;
  const char* shownAfter;
};

// Plain "Alder" lowers a negative stop position by one before sending (−1 goes as FE FF and reads
// back −2). "Alder-C" sends −1 unchanged as FF FF.
TEST(AlderSettings, StopPositionGoesOneLowerWhenNegativeUnlessTheModelKeepsItPlain) {
  const StopCase cases[] = {
      {"Alder", "-1", {0xFE, 0xFF}, "-2"},
      {"Alder", "-99", {0x9C, 0xFF}, "-100"},
      {"Alder", "99", {0x63, 0x00}, "99"},
      {"Alder-C", "-1", {0xFF, 0xFF}, "-1"},
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f(c.model);
    AlderSettings alder(f.context());
    ASSERT_EQ(alder.FormShow(), KeyReadResult::Read) << c.model;
    SettingValues values = alder.form().values;
    values["txtPrintToStop"] = c.typed;
    ASSERT_EQ(alder.btnSetClick(values), KeySetResult::Written) << c.model << " " << c.typed;
    EXPECT_EQ(f.engine.key(208), c.sent) << c.model << " " << c.typed;
    AlderSettings again(f.context());
    ASSERT_EQ(again.FormShow(), KeyReadResult::Read);
    EXPECT_EQ(again.form().value("txtPrintToStop"), c.shownAfter) << c.model << " " << c.typed;
  }
}

TEST(AlderSettings, AMinimumLengthOutsideEightTo999StopsTheSetAndKeepsTheDialog) {
  // Each refused value returns Refused, adds no exchange after the read, and shows exactly one
  // info box holding the range text key.
  for (const char* typed : {"7", "1000", "abc", "", "-8"}) {
    KeyFamilyFixture f("Alder-C");
    AlderSettings alder(f.context());
    ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
    const std::size_t read = f.exchanges().size();
    SettingValues values = alder.form().values;
    values["txtMinStudyPaperLength"] = typed;
    EXPECT_EQ(alder.btnSetClick(values), KeySetResult::Refused) << typed;
    EXPECT_EQ(f.exchanges().size(), read) << typed << ": nothing was sent";
    EXPECT_EQ(f.boxes(), Lines{"info: Lang_All_00010021_11"}) << typed;
  }
  // The limits 8 and 999 themselves are accepted.
  for (const char* typed : {"8", "999"}) {
    KeyFamilyFixture f("Alder-C");
    AlderSettings alder(f.context());
    ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
    SettingValues values = alder.form().values;
    values["txtMinStudyPaperLength"] = typed;
    EXPECT_EQ(alder.btnSetClick(values), KeySetResult::Written) << typed;
  }
}

TEST(AlderSettings, TheRangeMessageNamesTheFieldAndItsLimits) {
  KeyFamilyFixture f("Alder-C");
  KeyFamilyContext context = f.context();
  context.langText = [](std::string_view key) -> std::string {
    if (key == "Lang_All_00010021_11") return "\"{0}\" must be a whole number from {1} to {2}.";
    if (key == "Lang_All_00210139_11") return "Shortest label";
    return std::string(key);
  };
  // btnSetClick gets the unread form's values with only the minimum length changed, and 7 is still
  // refused by caption and limits.
  AlderSettings alder(context);
  SettingValues values = alder.form().values;
  values["txtMinStudyPaperLength"] = "7";
  EXPECT_EQ(alder.btnSetClick(values), KeySetResult::Refused);
  EXPECT_EQ(f.boxes(), Lines{"info: \"Shortest label\" must be a whole number from 8 to 999."});
}

TEST(AlderSettings, AFailedOpenBeforeWritingShowsOnlyThatFailure) {
  KeyFamilyFixture f("Alder");
  AlderSettings alder(f.context());
  ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
  const std::size_t read = f.exchanges().size();
  // The next open fails, so the click stops before any key is written.
  f.transports.failOpensAfter(0);
  EXPECT_EQ(alder.btnSetClick(alder.form().values), KeySetResult::OpenFailed);
  EXPECT_EQ(after(f.exchanges(), read), Lines{}) << "no reset_printer for a printer never reached";
  // The boxes list shows the open error and no restart notice.
  EXPECT_EQ(f.boxes(), Lines{"error: _Err_OpenPort:-2"}) << "and no msgSRP";
}

TEST(AlderSettings, InactiveRowsAreNeitherReadNorWritten) {
  KeyFamilyFixture f("Alder BT");
  AlderSettings alder(f.context());
  // For the "Alder BT" name the form has no release-paper, cutter or minimum-length row at all.
  EXPECT_FALSE(alder.has("cmbReleasePaper")) << "never for this listed name";
  EXPECT_FALSE(alder.has("cmbCutters"));
  EXPECT_FALSE(alder.has("txtMinStudyPaperLength"));
  EXPECT_EQ(alder.minLearnLengthNote(), "Lang_Pos_00010003_11");
  EXPECT_EQ(alder.stopMaxLength(), 2);
  ASSERT_EQ(alder.FormShow(), KeyReadResult::Read);
  ASSERT_EQ(alder.btnSetClick(alder.form().values), KeySetResult::Written);
  // Whole key numbers, padded with spaces, are searched in every exchanged line to confirm the
  // inactive keys are never read or written.
  for (const std::string& line : f.exchanges()) {
    for (const char* key : {" 236 ", " 213 ", " 206 ", " 416 ", " 238 "}) {
      EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace vorn
