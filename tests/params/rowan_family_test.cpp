/*
 * Drives RowanFamily against the simulated printer behind KeyFamilyFixture, checking the exact
 * getkey, setkey and do lines it exchanges, the values it shows, and the reports and message boxes
 * it produces. Every test reads before it writes and compares only the exchanges after the read.
 * The expectations show that list rows hold positions rather than key bytes, and that
 * print-to-stop is shown in units of eight dots. Port failures are staged by letting a set number
 * of opens succeed.
 */
#include "params/rowan_family.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/key_family_fixture.h"

namespace vorn {
namespace {

using test::KeyFamilyFixture;
using Lines = std::vector<std::string>;
using Values = std::map<std::string, std::string, std::less<>>;

// Laurel has every row: Bluetooth page, heating fine-tune, anti-stick and code page.
TEST(RowanFamily, ReadsEveryKeyInItsOrderWithTheRecordModeAsZone) {
  KeyFamilyFixture f("Laurel");
  // Factory mode makes the read use zone 0, seen as "z0" in every getkey line. Without it, reads
  // ask zone 1.
  f.factoryMode();
  RowanFamily rowan(f.context());
  const ReadReport report = rowan.read(f.parts.channel, {});
  ASSERT_TRUE(report.opened);
  EXPECT_FALSE(report.failed);
  // Ten keys are asked in this order. The Bluetooth name is read as 12 bytes and the password as
  // 6.
  EXPECT_EQ(f.exchanges(),
            (Lines{"getkey 104 z0 len 12", "getkey 105 z0 len 6", "getkey 106 z0 len 1", "getkey 206 z0 len 1",
                   "getkey 203 z0 len 1", "getkey 202 z0 len 1", "getkey 240 z0 len 1", "getkey 208 z0 len 2",
                   "getkey 416 z0 len 1", "getkey 322 z0 len 2"}));
  const Values expected = {
      {"txtBTName", "VornBT"},  {"txtBTPWD", "0000"},   {"chkSimplePairing", "0"}, {"cmbDetectMode", "2"},
      {"cmbDensity", "8"},      {"cmbPrintSpeed", "1"}, {"txtPrintToStop", "0"},   {"cmbFinetuneHeatingTime", "50"},
      {"cmbReleasePaper", "0"}, {"cmbCodepage", "0"},
  };
  EXPECT_EQ(rowan.values().all(), expected);
  // Speed items are 4 to 7 on this model, so the shown "1" is the second item, 5.
  EXPECT_EQ(rowan.find("cmbPrintSpeed")->items, (Lines{"4", "5", "6", "7"}));
  EXPECT_TRUE(report.messages.empty());
  EXPECT_TRUE(f.boxes().empty());
}

TEST(RowanFamily, WritesInOrderThenSavesDrainsAndRestarts) {
  KeyFamilyFixture f("Laurel");
  f.factoryMode();
  RowanFamily rowan(f.context());
  ASSERT_TRUE(rowan.read(f.parts.channel, {}).opened);
  const std::size_t read = f.exchanges().size();
  const Values typed = {
      {"txtBTName", "Shop"},    {"txtBTPWD", " 1234 "}, {"chkSimplePairing", "1"}, {"cmbDetectMode", "1"},
      {"cmbDensity", "12"},     {"cmbPrintSpeed", "2"}, {"txtPrintToStop", "-3"},  {"cmbFinetuneHeatingTime", "60"},
      {"cmbReleasePaper", "3"}, {"cmbCodepage", "1"},
  };
  // List rows take positions. Speed 2 picks the third item, 6, sent as 06. Detect mode 1 goes out
  // as 02, and simple pairing 1 goes out inverted as 00.
  for (const auto& [control, value] : typed) rowan.change(control, value);
  const WriteReport report = rowan.write(f.parts.channel);
  EXPECT_EQ(report.outcome, WriteOutcome::Sent);
  // "Shop" goes out as its four character codes padded with zeros to the 12-byte record, and the
  // password trimmed to 31 32 33 34. Print-to-stop -3 becomes -24 dots, little-endian E8 FF, and
  // fine-tune 60 becomes 0x6E (110). Here anti-stick and code page go to zone 0 while the rest use
  // zone 1; save and restart come last.
  EXPECT_EQ(
      f.exchangesAfter(read),
      (Lines{"setkey 104 z1 53 68 6F 70 00 00 00 00 00 00 00 00", "setkey 105 z1 31 32 33 34", "setkey 106 z1 00",
             "setkey 206 z1 02", "setkey 203 z1 0C", "setkey 202 z1 06", "setkey 208 z1 E8 FF", "setkey 240 z1 6E",
             "setkey 416 z0 03", "setkey 322 z0 10 00", "do save_param_zone", "do reset_printer"}));
  EXPECT_EQ(KeyFamilyFixture::texts(report.messages), Lines{"info: _ParaSet_OK"});
  EXPECT_TRUE(f.boxes().empty());

  // A fresh instance reads the saved keys back. Only the spaces around the password are lost.
  RowanFamily again(f.context());
  ASSERT_TRUE(again.read(f.parts.channel, {}).opened);
  Values expected = typed;
  expected["txtBTPWD"] = "1234";
  EXPECT_EQ(again.values().all(), expected) << "the restarted printer kept what was saved";
}

// One stored key value and what its row shows. outOfList expects the read to report that row,
// alone, as holding a value its list lacks.
struct ShownCase {
  std::uint16_t key;
  Bytes stored;
  const char* control;
  const char* shown;
  bool outOfList;
};

TEST(RowanFamily, ShowsWhatTheKeysHold) {
  // Detect-mode bytes map to positions in reverse: 1 shows 2, 2 shows 1, and 3 is out of the list,
  // showing 0. Simple pairing is shown inverted. Density 16 is outside the list and shows position
  // 0.
  const ShownCase cases[] = {
      {208, {0xEC, 0xFF}, "txtPrintToStop", "-2", false},  // -20 dots
      {208, {0x17, 0x00}, "txtPrintToStop", "2", false},   // 23 dots
      {206, {1}, "cmbDetectMode", "2", false},
      {206, {2}, "cmbDetectMode", "1", false},
      {206, {3}, "cmbDetectMode", "0", true},
      {106, {0}, "chkSimplePairing", "1", false},
      {203, {16}, "cmbDensity", "0", true},
      {322, {0x10, 0x00}, "cmbCodepage", "1", false},
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f("Laurel");
    // Each case gets its own fixture, so only one key differs from the model's defaults.
    f.engine.setKey(c.key, c.stored);
    RowanFamily rowan(f.context());
    const ReadReport report = rowan.read(f.parts.channel, {});
    ASSERT_FALSE(report.failed) << c.control;
    EXPECT_EQ(rowan.values().text(c.control), c.shown) << c.control;
    EXPECT_EQ(report.outOfList == Lines{c.control}, c.outOfList) << c.control;
  }
}

// asked means the read must open with getval max_speed followed by getval min_speed.
struct SpeedCase {
  const char* model;
  const char* maxSpeed;
  const char* minSpeed;
  bool asked;
  Lines items;
};

TEST(RowanFamily, AsksThePrinterForItsSpeedRangeOnlyWhenTheListsLeaveTheMaximumOpen) {
  // A valid answer replaces the list with min to max, so 3 to 6. A minimum above the maximum, or a
  // non-number, keeps the default 4 to 7. For Fir the list is settled at construction and nothing
  // is asked.
  const SpeedCase cases[] = {
      {"Rowan", "6", "3", true, {"3", "4", "5", "6"}},
      {"Rowan", "2", "3", true, {"4", "5", "6", "7"}},    // refused: the minimum is above the maximum
      {"Rowan", "six", "3", true, {"4", "5", "6", "7"}},  // refused: not a number
      {"Fir", "7", "2", false, {"4", "5"}},               // the listed name decides
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f(c.model);
    // Every case gets the same feature value, so only the model name changes whether the printer
    // is asked.
    f.setFeature("0123000053");
    f.engine.setValue("max_speed", c.maxSpeed);
    f.engine.setValue("min_speed", c.minSpeed);
    RowanFamily rowan(f.context());
    if (!c.asked) {
      EXPECT_EQ(rowan.find("cmbPrintSpeed")->items, c.items) << "the lists decide before the printer is asked";
    }
    ASSERT_TRUE(rowan.read(f.parts.channel, {}).opened) << c.model;
    const Lines exchanges = f.exchanges();
    const bool asked =
        exchanges.size() >= 2 && exchanges[0] == "getval max_speed" && exchanges[1] == "getval min_speed";
    EXPECT_EQ(asked, c.asked) << c.maxSpeed << "/" << c.minSpeed;
    EXPECT_EQ(rowan.find("cmbPrintSpeed")->items, c.items) << c.maxSpeed << "/" << c.minSpeed;
  }
}

TEST(RowanFamily, AMainKeyWithoutAnswerEndsTheReadAnOptionalOneOnlyReportsItself) {
  // Density is a main key: without an answer the read is marked failed, raises the read error and
  // asks nothing more. Anti-stick is optional: the read goes on to the code page key and only adds
  // an info message.
  const struct {
    std::uint16_t missing;
    bool failed;
    Lines messages;
    const char* lastAsked;
  } cases[] = {
      {203, true, {"error: _Err_ReadData"}, "getkey 203 z1 len 1"},         // density: nothing asked after it
      {416, false, {"info: Lang_All_00010011_11"}, "getkey 322 z1 len 2"},  // anti-stick
  };
  for (const auto& c : cases) {
    sim::ModelProfile profile = *sim::FindProfile("Laurel");
    // Erasing the key from this copy of the profile leaves the simulated printer without an answer
    // for it.
    profile.settings.keys.erase(c.missing);
    KeyFamilyFixture f(profile, "Laurel", "Laurel");
    RowanFamily rowan(f.context());
    const ReadReport report = rowan.read(f.parts.channel, {});
    EXPECT_EQ(report.failed, c.failed) << c.missing;
    EXPECT_EQ(KeyFamilyFixture::texts(report.messages), c.messages) << c.missing;
    EXPECT_EQ(f.exchanges().back(), c.lastAsked) << c.missing;
  }
}

TEST(RowanFamily, ChecksBeforeSendingAnything) {
  struct Case {
    const char* control;
    const char* value;
    Lines messages;
  };
  // Password length, print-to-stop range, a non-number, and a speed position past the four items
  // are each refused by write. The message comes back in the report and no line is sent.
  const Case cases[] = {
      {"txtBTPWD", "123", {"error: _Err_BTPWD_Len"}},
      {"txtPrintToStop", "11", {"error: Lang_All_00010021_11"}},
      {"txtPrintToStop", "-", {"error: _Err_NotANumber"}},
      {"cmbPrintSpeed", "4", {"error: _Err_ParaSetValueList"}},
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f("Laurel");
    RowanFamily rowan(f.context());
    ASSERT_TRUE(rowan.read(f.parts.channel, {}).opened);
    const std::size_t read = f.exchanges().size();
    rowan.change(c.control, c.value);
    const WriteReport report = rowan.write(f.parts.channel);
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << c.control << "=" << c.value;
    EXPECT_EQ(KeyFamilyFixture::texts(report.messages), c.messages) << c.control << "=" << c.value;
    EXPECT_EQ(f.exchanges().size(), read) << c.control << "=" << c.value;
  }
}

// A quote in the Bluetooth name travels inside a key record, where it ends
// nothing: it is taken and sent as typed.
TEST(RowanFamily, ABluetoothNameWithAQuoteIsSentInItsKeyRecord) {
  KeyFamilyFixture f("Laurel");
  SettingsEngine engine(std::make_unique<RowanFamily>(f.context()), f.parts.channel);
  ASSERT_FALSE(engine.read().failed);
  const std::size_t read = f.exchanges().size();
  // leave returns the text as typed with a true flag, and change reports no error, so the quote is
  // neither refused nor escaped. It goes out as 22, between A (41) and B (42).
  EXPECT_EQ(engine.leave("txtBTName", "A\"B"), (FieldExit{"A\"B", true}));
  EXPECT_EQ(engine.change("txtBTName", "A\"B"), std::nullopt);
  const WriteReport report = engine.write();
  EXPECT_EQ(report.outcome, WriteOutcome::Sent);
  const Lines sent = f.exchangesAfter(read);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "setkey 104 z1 41 22 42 00 00 00 00 00 00 00 00 00");
}

// What the drain before the read and before the restart discards goes to the
// diagnostic log the dialog's context names.
TEST(RowanFamily, TheDrainsReachTheDiagnosticLog) {
  KeyFamilyFixture f("Laurel");
  Lines logged;
  FamilyContext context = f.context();
  // The logger is set on the context before the family is constructed from it.
  context.debugLog = [&logged](const std::string& line) { logged.push_back(line); };
  RowanFamily rowan(context);
  const auto drains = [&logged] {
    return std::count_if(logged.begin(), logged.end(),
                         [](const std::string& line) { return line.starts_with("Drain:"); });
  };
  ASSERT_TRUE(rowan.read(f.parts.channel, {}).opened);
  // The read drains once before asking its keys.
  EXPECT_EQ(drains(), 1);
  // Before the records are sent and after "save_param_zone".
  ASSERT_EQ(rowan.write(f.parts.channel).outcome, WriteOutcome::Sent);
  // The write drains twice, bringing the count to three.
  EXPECT_EQ(drains(), 3);
}

TEST(RowanFamily, APortThatGoesAwayIsReportedOnceAndNothingClaimsSuccess) {
  struct Case {
    int opensLeft;
    Lines sent;
  };
  // The write opens the port for its records, again for "save_param_zone",
  // for the drain after it and for "reset_printer".
  const Lines records = {"setkey 206 z1 01", "setkey 203 z1 08", "setkey 202 z1 04", "setkey 208 z1 00 00",
                         "setkey 416 z1 00"};
  // The records followed by the save command, the lines sent when the save's open succeeds.
  Lines saved = records;
  saved.push_back("do save_param_zone");
  // opensLeft is how many opens succeed. 0 sends nothing, 1 sends only the records, and 2 adds the
  // save. 3 also lets the drain open, so only the restart fails and the same lines go out. Every
  // case reports OpenFailed with no report messages and exactly one open-error box, so nothing
  // announces success. On this model 416 goes to zone 1.
  const Case cases[] = {{0, {}}, {1, records}, {2, saved}, {3, saved}};
  for (const auto& c : cases) {
    KeyFamilyFixture f("Rowan-R");
    RowanFamily rowan(f.context());
    ASSERT_TRUE(rowan.read(f.parts.channel, {}).opened);
    const std::size_t read = f.exchanges().size();
    f.transports.failOpensAfter(c.opensLeft);
    const WriteReport report = rowan.write(f.parts.channel);
    EXPECT_EQ(report.outcome, WriteOutcome::OpenFailed) << c.opensLeft;
    EXPECT_TRUE(report.messages.empty()) << c.opensLeft;
    EXPECT_EQ(f.exchangesAfter(read), c.sent) << c.opensLeft;
    EXPECT_EQ(f.boxes(), Lines{"error: _Err_OpenPort:-2"}) << c.opensLeft;
  }
}

struct ShownRowsCase {
  const char* model;
  bool bluetooth;
  bool codePage;
  bool fineTune;
  bool antiStickNote;
};

TEST(RowanFamily, TheModelDecidesWhichPagesAndRowsAreShown) {
  // Columns: Bluetooth page, code page row, fine-tune row, anti-stick note. Fir shows the note and
  // makes the anti-stick list read-only.
  const ShownRowsCase cases[] = {
      {"Laurel", true, true, true, false},
      {"Rowan", true, false, false, false},
      {"Fir", false, false, false, true},
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f(c.model);
    RowanFamily rowan(f.context());
    EXPECT_EQ(rowan.shown("tabsUserParaBt"), c.bluetooth) << c.model;
    // A hidden Bluetooth page also keeps its name from being exchanged with the printer.
    EXPECT_EQ(rowan.find("txtBTName")->exchanged, c.bluetooth) << c.model;
    // tabsUserParaB is hidden on all three models.
    EXPECT_FALSE(rowan.shown("tabsUserParaB")) << c.model;
    EXPECT_EQ(rowan.shown("cmbCodepage"), c.codePage) << c.model;
    EXPECT_EQ(rowan.shown("finetunerate"), c.fineTune) << c.model;
    EXPECT_EQ(rowan.shown("txtSupport_ReleasePaper"), c.antiStickNote) << c.model;
    EXPECT_EQ(rowan.find("cmbReleasePaper")->editable, !c.antiStickNote) << c.model;
  }
}

TEST(RowanFamily, ShowingTakesOnlyAPortThatOpensAtOnce) {
  KeyFamilyFixture f("Rowan");
  // No open is allowed to succeed. The read reports not opened, shows one open error and exchanges
  // nothing.
  f.transports.failOpensAfter(0);
  RowanFamily rowan(f.context());
  const ReadReport report = rowan.read(f.parts.channel, {});
  EXPECT_FALSE(report.opened);
  EXPECT_EQ(f.boxes(), Lines{"error: _Err_OpenPort:-2"});
  EXPECT_TRUE(f.exchanges().empty());
}

}  // namespace
}  // namespace vorn
