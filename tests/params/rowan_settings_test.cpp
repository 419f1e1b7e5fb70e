/*
 * Exercises RowanSettings, where FormShow reads the keys into form values, ReplacePrintSetting
 * checks a whole value set and then writes it, and check names the first refused field. Unlike the
 * key family, lists here hold item texts or message keys rather than positions. So speed shows
 * "5", detect mode a message key, and code page a description. Every test calls FormShow first and
 * compares only the exchanges after it.
 */
#include "params/rowan_settings.h"

#include <gtest/gtest.h>

#include "support/key_family_fixture.h"

namespace vorn {
namespace {

using test::KeyFamilyFixture;
using Lines = std::vector<std::string>;

// The exchanges after the first `skip`.
Lines after(const Lines& lines, std::size_t skip) {
  // skip must not exceed the size. The cast matches the iterator's difference type.
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(skip), lines.end());
}

// Message keys of the detect-mode items: stored 2 shows item 2, and stored 1 shows item 3.
constexpr const char* kPaperItem2 = "FormParaSet_Spruce_cmbDetectMode_Item2";
constexpr const char* kPaperItem3 = "FormParaSet_Spruce_cmbDetectMode_Item3";

// Laurel has every row: Bluetooth page, heating fine-tune, anti-stick and code page.
TEST(RowanSettings, ReadsEveryKeyInItsOrderWithTheRecordModeAsZone) {
  KeyFamilyFixture f("Laurel");
  // Factory mode with KeyRecordMode 0 makes every getkey ask zone 0.
  f.parts.modes.FactoryMode = true;
  f.parts.modes.KeyRecordMode = 0;
  RowanSettings rowan(f.context());
  ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read);
  EXPECT_EQ(f.exchanges(),
            (Lines{"getkey 104 z0 len 12", "getkey 105 z0 len 6", "getkey 106 z0 len 1", "getkey 206 z0 len 1",
                   "getkey 203 z0 len 1", "getkey 202 z0 len 1", "getkey 240 z0 len 1", "getkey 208 z0 len 2",
                   "getkey 416 z0 len 1", "getkey 322 z0 len 2"}));
  // Fine-tune is shown as its byte value, 100. Detect mode and anti-stick show message keys, and
  // code page its full item text.
  const SettingValues expected = {
      {"txtBTName", "VornBT"},
      {"txtBTPWD", "0000"},
      {"chkSimplePairing", "0"},
      {"cmbDetectMode", kPaperItem3},
      {"cmbDensity", "8"},
      {"cmbPrintSpeed", "5"},
      {"cmbFinetuneHeatingTime", "100"},
      {"txtPrintToStop", "0"},
      {"cmbReleasePaper", "Lang_All_00210026_11"},
      {"cmbCodepage", "0 : U.S.A, Standard Europe : CP_437"},
  };
  EXPECT_EQ(rowan.form().values, expected);
  EXPECT_EQ(rowan.form().list("cmbPrintSpeed")->items, (std::vector<std::string>{"4", "5", "6", "7"}));
  EXPECT_TRUE(f.boxes().empty());
}

TEST(RowanSettings, WritesInOrderThenSavesDrainsAndRestarts) {
  KeyFamilyFixture f("Laurel");
  f.parts.modes.FactoryMode = true;
  f.parts.modes.KeyRecordMode = 0;
  RowanSettings rowan(f.context());
  ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read);
  const std::size_t read = f.exchanges().size();
  // Starting from the values just read leaves every field with a value.
  SettingValues values = rowan.form().values;
  values["txtBTName"] = "Shop";
  values["txtBTPWD"] = " 1234 ";
  values["chkSimplePairing"] = "1";
  values["cmbDetectMode"] = kPaperItem2;
  values["cmbDensity"] = "12";
  values["cmbPrintSpeed"] = "6";
  values["txtPrintToStop"] = "-3";
  values["cmbFinetuneHeatingTime"] = "110";
  values["cmbReleasePaper"] = "3";
  values["cmbCodepage"] = "16 : Multilingual : CP_850";
  ASSERT_EQ(rowan.ReplacePrintSetting(values), KeySetResult::Written);
  // The same bytes as the family write: speed item "6" is 06, fine-tune 110 is 6E, and code page
  // 16 is 10 00. -3 goes out as -24 dots, E8 FF.
  EXPECT_EQ(
      after(f.exchanges(), read),
      (Lines{"setkey 104 z1 53 68 6F 70 00 00 00 00 00 00 00 00", "setkey 105 z1 31 32 33 34", "setkey 106 z1 00",
             "setkey 206 z1 02", "setkey 203 z1 0C", "setkey 202 z1 06", "setkey 208 z1 E8 FF", "setkey 240 z1 6E",
             "setkey 416 z0 03", "setkey 322 z0 10 00", "do save_param_zone", "do reset_printer"}));
  EXPECT_EQ(f.boxes(), Lines{"info: _ParaSet_OK"});
  // Read straight from the simulated engine, so the keys hold the new bytes before the restart.
  EXPECT_EQ(f.engine.key(208), (Bytes{0xE8, 0xFF})) << "saved before the restart";
  EXPECT_EQ(f.engine.key(206), Bytes{2});

  RowanSettings again(f.context());
  ASSERT_EQ(again.FormShow(), KeyReadResult::Read);
  EXPECT_EQ(
      again.form().values, values = [&] {
        values["txtBTPWD"] = "1234";
        return values;
      }());
}

struct ShownCase {
  std::uint16_t key;
  Bytes stored;
  const char* name;
  const char* shown;
};

TEST(RowanSettings, ShowsWhatTheKeysHold) {
  // 0xFFEC is -20 dots and 0x0017 is 23. Both are shown in units of eight dots, the fraction
  // dropped toward zero.
  const ShownCase cases[] = {
      {208, {0xEC, 0xFF}, "txtPrintToStop", "-2"},  // -20 dots
      {208, {0x17, 0x00}, "txtPrintToStop", "2"},   // 23 dots
      {206, {1}, "cmbDetectMode", kPaperItem3},
      {206, {2}, "cmbDetectMode", kPaperItem2},
      {106, {0}, "chkSimplePairing", "1"},
      {203, {16}, "cmbDensity", "0"},  // outside the list: the first item stays
  };
  for (const auto& c : cases) {
    KeyFamilyFixture f("Laurel");
    f.engine.setKey(c.key, c.stored);
    RowanSettings rowan(f.context());
    ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read) << c.name;
    EXPECT_EQ(rowan.form().value(c.name), c.shown) << c.name;
  }
}

struct SpeedCase {
  const char* model;
  const char* listed;
  const char* maxSpeed;
  const char* minSpeed;
  bool asked;
  std::vector<std::string> items;
};

TEST(RowanSettings, AsksThePrinterForItsSpeedRangeOnlyWhenTheListsLeaveTheMaximumOpen) {
  const SpeedCase cases[] = {
      {"Rowan", "Rowan", "6", "3", true, {"3", "4", "5", "6"}},
      {"Rowan", "Rowan", "2", "3", true, {"4", "5", "6", "7"}},    // refused: the minimum is above the maximum
      {"Rowan", "Rowan", "six", "3", true, {"4", "5", "6", "7"}},  // refused: not a number
      {"Fir", "Fir", "7", "2", false, {"4", "5"}},                 // the listed name decides
  };
  for (const auto& c : cases) {
    // The model and the listed name are the same in every case.
    KeyFamilyFixture f(c.model, c.listed);
    f.setFeature("0123000053");
    f.engine.setValue("max_speed", c.maxSpeed);
    f.engine.setValue("min_speed", c.minSpeed);
    RowanSettings rowan(f.context());
    ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read) << c.model;
    const Lines exchanges = f.exchanges();
    const bool asked =
        exchanges.size() >= 2 && exchanges[0] == "getval max_speed" && exchanges[1] == "getval min_speed";
    EXPECT_EQ(asked, c.asked) << c.maxSpeed << "/" << c.minSpeed;
    EXPECT_EQ(rowan.form().list("cmbPrintSpeed")->items, c.items) << c.maxSpeed << "/" << c.minSpeed;
  }
}

TEST(RowanSettings, AMainKeyWithoutAnswerEndsTheReadAnOptionalOneOnlyReportsItself) {
  // Density is a main key: without an answer FormShow returns ReadFailed, shows one error box and
  // asks nothing more.
  sim::ModelProfile noDensity = *sim::FindProfile("Laurel");
  noDensity.settings.keys.erase(203);
  KeyFamilyFixture main(noDensity, "Laurel", "Laurel");
  RowanSettings rowan(main.context());
  EXPECT_EQ(rowan.FormShow(), KeyReadResult::ReadFailed);
  EXPECT_EQ(main.boxes(), Lines{"error: _Err_ReadData"});
  EXPECT_EQ(main.exchanges().back(), "getkey 203 z1 len 1") << "nothing asked after the failed key";

  sim::ModelProfile noAntiStick = *sim::FindProfile("Laurel");
  noAntiStick.settings.keys.erase(416);
  // Anti-stick is optional: the read still succeeds and continues to the code page key, with one
  // info box.
  KeyFamilyFixture optional(noAntiStick, "Laurel", "Laurel");
  RowanSettings withoutAntiStick(optional.context());
  EXPECT_EQ(withoutAntiStick.FormShow(), KeyReadResult::Read);
  EXPECT_EQ(optional.boxes(), Lines{"info: Lang_All_00010011_11"});
  EXPECT_EQ(optional.exchanges().back(), "getkey 322 z1 len 2");
  EXPECT_EQ(withoutAntiStick.form().value("cmbReleasePaper"), "") << "nothing selected, so nothing is written";
}

TEST(RowanSettings, ChecksBeforeSendingAnything) {
  KeyFamilyFixture f("Laurel");
  RowanSettings rowan(f.context());
  ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read);
  const std::size_t read = f.exchanges().size();
  // Speed 8 is not among the items 4 to 7, and "437" is not a code-page item text.
  const std::pair<const char*, const char*> refused[] = {
      {"txtBTPWD", "123"},    {"txtPrintToStop", "11"}, {"txtPrintToStop", "-"},
      {"cmbPrintSpeed", "8"}, {"cmbCodepage", "437"},
  };
  for (const auto& [name, value] : refused) {
    SettingValues values = rowan.form().values;
    values[name] = value;
    // A refused set sends nothing, and check names the same field that was changed.
    EXPECT_EQ(rowan.ReplacePrintSetting(values), KeySetResult::Refused) << name << "=" << value;
    ASSERT_TRUE(rowan.check(values).has_value());
    EXPECT_EQ(rowan.check(values)->name, name);
  }
  EXPECT_EQ(f.exchanges().size(), read);
  // Only two of the five refusals raise a box, the password length and the non-number; the others
  // are refused without one.
  EXPECT_EQ(f.boxes(), (Lines{"error: _Err_BTPWD_Len", "error: _Err_NotANumber"}));
}

TEST(RowanSettings, APortThatGoesAwayIsReportedOnceAndNothingClaimsSuccess) {
  struct Case {
    int opensLeft;
    Lines sent;
  };
  // The set opens the port for its writes, again for "save_param_zone",
  // for the drain after it and for "reset_printer".
  const Lines writes = {"setkey 206 z1 01", "setkey 203 z1 08", "setkey 202 z1 04", "setkey 208 z1 00 00",
                        "setkey 416 z1 00"};
  Lines saved = writes;
  saved.push_back("do save_param_zone");
  // opensLeft opens succeed before the rest fail. With 3, the drain's open also succeeds and only
  // the restart fails, so the sent lines match the case before.
  const Case cases[] = {{0, {}}, {1, writes}, {2, saved}, {3, saved}};
  for (const auto& c : cases) {
    KeyFamilyFixture f("Rowan-R");
    RowanSettings rowan(f.context());
    ASSERT_EQ(rowan.FormShow(), KeyReadResult::Read);
    const std::size_t read = f.exchanges().size();
    f.transports.failOpensAfter(c.opensLeft);
    // Writing back the values just read still sends these keys, so no edits are needed.
    EXPECT_EQ(rowan.ReplacePrintSetting(rowan.form().values), KeySetResult::OpenFailed) << c.opensLeft;
    EXPECT_EQ(after(f.exchanges(), read), c.sent) << c.opensLeft;
    // The failed open is shown once, and no success box follows.
    EXPECT_EQ(f.boxes(), Lines{"error: _Err_OpenPort:-2"}) << c.opensLeft;
  }
}

}  // namespace
}  // namespace vorn
