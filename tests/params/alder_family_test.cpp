/*
 * Exercises AlderFamily, which reads and writes numbered printer keys over the channel of a
 * KeyFamilyFixture. A family is built from the fixture's context, filled by read(), edited with
 * change() and sent with write(). The fixture records each exchange as a text line, so the tests
 * compare exact key order, zone and length. They then read a fresh family to see what the printer
 * kept. Further cases cover the stop-position encoding, the minimum-length range check, a failed
 * open, rows made inactive by a model name, and the dialog factory.
 */
#include "params/alder_family.h"

#include <gtest/gtest.h>

#include "support/key_family_fixture.h"

namespace vorn {
namespace {

using test::KeyFamilyFixture;
using Lines = std::vector<std::string>;
using Values = std::map<std::string, std::string, std::less<>>;

// The cutter variant has every optional row.
TEST(AlderFamily, ReadsEveryKeyInItsOrderWithItsZone) {
  KeyFamilyFixture f("Alder-C");
  f.factoryMode();
  AlderFamily alder(f.context());
  const ReadReport report = alder.read(f.parts.channel, {});
  ASSERT_TRUE(report.opened);
  EXPECT_FALSE(report.failed);
  // Each line names the key, its zone (z0 or z1) and the byte length read; only keys 208 and 238
  // are read as two bytes.
  EXPECT_EQ(f.exchanges(),
            (Lines{"getkey 203 z1 len 1", "getkey 202 z1 len 1", "getkey 108 z1 len 1", "getkey 404 z1 len 1",
                   "getkey 414 z1 len 1", "getkey 208 z1 len 2", "getkey 236 z0 len 1", "getkey 213 z1 len 1",
                   "getkey 206 z0 len 1", "getkey 416 z0 len 1", "getkey 238 z1 len 2"}));
  const Values expected = {
      {"cmbDensity", "8"},
      {"cmbPrintSpeed", "1"},
      {"cmbBaudRate", "1"},
      {"cmbBuzzerSound", "1"},
      {"cmbBackLight", "2"},
      {"txtPrintToStop", "0"},
      {"cmbRePrintSwitch", "0"},
      {"cmbPaperMode", "1"},
      {"cmbCutters", "0"},
      {"cmbReleasePaper", "0"},
      {"txtMinStudyPaperLength", "40"},
  };
  // The family keeps list rows as positions in text, not as item text: cmbBaudRate is "1" here,
  // where the AlderSettings form shows "9600" for the same printer.
  EXPECT_EQ(alder.values().all(), expected);
  // With this item order, paper-mode value "1" selects the second listed item.
  EXPECT_EQ(alder.find("cmbPaperMode")->items,
            (Lines{"Lang_All_00210094_11", "Lang_All_00210094_13", "Lang_All_00210094_12"}));
  EXPECT_TRUE(report.messages.empty());
}

TEST(AlderFamily, WritesInOrderAndRestartsThePrinterWhichKeepsThem) {
  KeyFamilyFixture f("Alder-C");
  f.factoryMode();
  AlderFamily alder(f.context());
  ASSERT_TRUE(alder.read(f.parts.channel, {}).opened);
  // The read's exchange count is kept so only the lines the write adds are compared.
  const std::size_t read = f.exchanges().size();
  const Values typed = {
      {"cmbDensity", "3"},
      {"cmbPrintSpeed", "4"},
      {"cmbBaudRate", "5"},
      {"cmbBuzzerSound", "3"},
      {"cmbBackLight", "0"},
      {"txtPrintToStop", "-5"},
      {"cmbRePrintSwitch", "1"},
      {"cmbPaperMode", "2"},
      {"cmbCutters", "1"},
      {"cmbReleasePaper", "7"},
      {"txtMinStudyPaperLength", "120"},
  };
  for (const auto& [control, value] : typed) alder.change(control, value);
  const WriteReport report = alder.write(f.parts.channel);
  EXPECT_EQ(report.outcome, WriteOutcome::Sent);
  // Worked numbers: txtPrintToStop "-5" goes to key 208 as FB FF, the 16-bit little-endian form of
  // −5, because Alder-C keeps it plain. txtMinStudyPaperLength 120 goes to key 238 as 78 00,
  // written in zone z0 though read from z1. Keys 206 and 213 are written in the reverse of their
  // read order. The sequence ends with a reset and no save command.
  EXPECT_EQ(f.exchangesAfter(read),
            (Lines{"setkey 203 z1 03", "setkey 202 z1 09", "setkey 108 z1 05", "setkey 404 z1 03", "setkey 414 z1 00",
                   "setkey 208 z1 FB FF", "setkey 236 z0 00", "setkey 206 z0 02", "setkey 213 z1 01",
                   "setkey 416 z0 07", "setkey 238 z0 78 00", "do reset_printer"}));
  // A successful write reports exactly one info message, the restart notice.
  EXPECT_EQ(KeyFamilyFixture::texts(report.messages), Lines{"info: msgSRP"});

  AlderFamily again(f.context());
  ASSERT_TRUE(again.read(f.parts.channel, {}).opened);
  // The second family reads from the same simulated printer, so matching the typed map shows every
  // value survived the reset.
  EXPECT_EQ(again.values().all(), typed) << "the restarted printer kept every value without a save command";
}

struct StopCase {
  const char* model;
  const char* typed;
  Bytes sent;
  const char* shownAfter;
};

// For plain "Alder" a negative stop position is sent one lower: −1 goes as FE FF (−2) and −99 as
// 9C FF (−100), and the re-read shows the lowered value. Positive 99 goes unchanged as 63 00.
// "Alder-C" sends −1 as FF FF and reads −1 back.
TEST(AlderFamily, StopPositionGoesOneLowerWhenNegativeUnlessTheModelKeepsItPlain) {
  const StopCase cases[] = {
      {"Alder", "-1", {0xFE, 0xFF}, "-2"},
      {"Alder", "-99", {0x9C, 0xFF}, "-100"},
      {"Alder", "99", {0x63, 0x00}, "99"},
      {"Alder-C", "-1", {0xFF, 0xFF}, "-1"},
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f(c.model);
    AlderFamily alder(f.context());
    ASSERT_TRUE(alder.read(f.parts.channel, {}).opened) << c.model;
    alder.change("txtPrintToStop", c.typed);
    ASSERT_EQ(alder.write(f.parts.channel).outcome, WriteOutcome::Sent) << c.model << " " << c.typed;
    // engine.key(208) gives the raw bytes the simulated printer now holds for the stop-position
    // key.
    EXPECT_EQ(f.engine.key(208), c.sent) << c.model << " " << c.typed;
    AlderFamily again(f.context());
    ASSERT_TRUE(again.read(f.parts.channel, {}).opened);
    EXPECT_EQ(again.values().text("txtPrintToStop"), c.shownAfter) << c.model << " " << c.typed;
  }
}

TEST(AlderFamily, AMinimumLengthOutsideEightTo999StopsTheSetAndKeepsTheDialog) {
  // The limits are 8 to 999 inclusive. So 7 and 1000 fall outside, and non-numeric text, the empty
  // string and −8 are refused the same way: no exchange after the read and one info message.
  for (const char* typed : {"7", "1000", "abc", "", "-8"}) {
    KeyFamilyFixture f("Alder-C");
    AlderFamily alder(f.context());
    ASSERT_TRUE(alder.read(f.parts.channel, {}).opened);
    const std::size_t read = f.exchanges().size();
    alder.change("txtMinStudyPaperLength", typed);
    const WriteReport report = alder.write(f.parts.channel);
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << typed;
    EXPECT_EQ(f.exchanges().size(), read) << typed << ": nothing was sent";
    EXPECT_EQ(KeyFamilyFixture::texts(report.messages), Lines{"info: Lang_All_00010021_11"}) << typed;
  }
  // A value with surrounding spaces such as " 12 " is accepted as a number.
  for (const char* typed : {"8", "999", " 12 "}) {
    KeyFamilyFixture f("Alder-C");
    AlderFamily alder(f.context());
    ASSERT_TRUE(alder.read(f.parts.channel, {}).opened);
    alder.change("txtMinStudyPaperLength", typed);
    EXPECT_EQ(alder.write(f.parts.channel).outcome, WriteOutcome::Sent) << typed;
  }
}

// The range text is a template: {0} takes the field's caption, looked up from its own key, and {1}
// and {2} take the limits 8 and 999.
TEST(AlderFamily, TheRangeMessageNamesTheFieldAndItsLimits) {
  KeyFamilyFixture f("Alder-C");
  FamilyContext context = f.context();
  context.langText = [](std::string_view key) -> std::string {
    if (key == "Lang_All_00010021_11") return "\"{0}\" must be a whole number from {1} to {2}.";
    if (key == "Lang_All_00210139_11") return "Shortest label";
    return std::string(key);
  };
  // No read precedes this write, so the refusal depends only on the changed value.
  AlderFamily alder(context);
  alder.change("txtMinStudyPaperLength", "7");
  const WriteReport report = alder.write(f.parts.channel);
  EXPECT_EQ(KeyFamilyFixture::texts(report.messages),
            Lines{"info: \"Shortest label\" must be a whole number from 8 to 999."});
}

TEST(AlderFamily, AFailedOpenBeforeWritingShowsOnlyThatFailure) {
  KeyFamilyFixture f("Alder");
  AlderFamily alder(f.context());
  ASSERT_TRUE(alder.read(f.parts.channel, {}).opened);
  const std::size_t read = f.exchanges().size();
  // failOpensAfter(0) makes the next open fail, so the write never reaches the printer.
  f.transports.failOpensAfter(0);
  const WriteReport report = alder.write(f.parts.channel);
  EXPECT_EQ(report.outcome, WriteOutcome::OpenFailed);
  EXPECT_EQ(f.exchangesAfter(read), Lines{}) << "no reset_printer for a printer never reached";
  EXPECT_TRUE(report.messages.empty()) << "and no msgSRP";
  // The open failure goes to an error box, not into the report's messages.
  EXPECT_EQ(f.boxes(), Lines{"error: _Err_OpenPort:-2"});
}

TEST(AlderFamily, InactiveRowsAreNeitherReadNorWritten) {
  KeyFamilyFixture f("Alder BT");
  AlderFamily alder(f.context());
  // exchanged false means the row is neither read nor written; editable false only disables it in
  // the dialog.
  EXPECT_FALSE(alder.find("cmbReleasePaper")->exchanged) << "never for this listed name";
  EXPECT_FALSE(alder.find("cmbCutters")->editable);
  // The "Alder BT" name also changes the minimum-length note key and limits the stop-position
  // field to 2.
  EXPECT_EQ(alder.minLearnLengthNote(), "Lang_Pos_00010003_11");
  EXPECT_EQ(alder.stopMaxLength(), 2);
  ASSERT_TRUE(alder.read(f.parts.channel, {}).opened);
  ASSERT_EQ(alder.write(f.parts.channel).outcome, WriteOutcome::Sent);
  // Every exchanged line is scanned for the inactive keys; the surrounding spaces make only whole
  // key numbers match.
  for (const std::string& line : f.exchanges()) {
    for (const char* key : {" 236 ", " 213 ", " 206 ", " 416 ", " 238 "}) {
      EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
  }
}

TEST(AlderFamily, TheFactoryMakesBothNumericKeyFamilies) {
  KeyFamilyFixture f("Alder");
  // Both dialog names produce a family that reports the dialog name it was made for.
  EXPECT_EQ(MakeSettingsFamily("T_frmParaSet_Alder", f.context())->dialog(), "T_frmParaSet_Alder");
  EXPECT_EQ(MakeSettingsFamily("T_frmParaSet_Rowan", f.context())->dialog(), "T_frmParaSet_Rowan");
}

}  // namespace
}  // namespace vorn
