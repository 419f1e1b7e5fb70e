/*
 * Checks how firmware versions are read and compared. ParseMinimumVersion turns a dotted minimum
 * into numbers, ParseVersionAnswer turns the printer's three or four answer bytes into a
 * FirmwareVersion, and VersionAtLeast compares the two. CheckFirmwareVersion joins them over a key
 * channel and is tested against both the virtual printer and scripted answers. An unreadable
 * answer counts as too old, and an unreadable minimum stops the check before the port is opened.
 */
#include "protocol/firmware_version.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"

namespace vorn {
namespace {

using test::B;
using test::ScriptedChannel;
using test::SimChannel;

TEST(ParseMinimumVersion, ReadsDottedDecimalNumbersOnly) {
  // Each text is paired with the numbers expected, or nullopt. The rejected cases show that empty
  // parts, signs, inner spaces, values above 255 and more than four parts all fail, while spaces
  // around the whole text are allowed.
  const std::pair<const char*, std::optional<std::vector<int>>> cases[] = {
      {"1.0.0", std::vector<int>{1, 0, 0}},
      {"1.03.0", std::vector<int>{1, 3, 0}},
      {" 2.1 ", std::vector<int>{2, 1}},
      {"7", std::vector<int>{7}},
      {"1.2.3.4", std::vector<int>{1, 2, 3, 4}},
      {"", std::nullopt},
      {"1..0", std::nullopt},
      {"1.2.", std::nullopt},
      {".1", std::nullopt},
      {"1.a", std::nullopt},
      {"-1.0", std::nullopt},
      {"+1.0", std::nullopt},
      {"1. 0", std::nullopt},
      {"256.0", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
  };
  for (const auto& [text, numbers] : cases) {
    EXPECT_EQ(ParseMinimumVersion(text), numbers) << "'" << text << "'";
  }
}

TEST(VersionAtLeast, ComparesNumberByNumberAndEqualMeetsTheMinimum) {
  const FirmwareVersion v127{1, 2, 7, std::nullopt};
  const FirmwareVersion v203beta1{2, 0, 3, 1};
  const std::tuple<FirmwareVersion, std::vector<int>, bool> cases[] = {
      {v127, {1, 2, 7}, true},    {v127, {1, 2, 8}, false},     {v127, {1, 3, 0}, false},
      {v127, {1, 1, 9}, true},    {v127, {0, 9}, true},         {v127, {2}, false},
      {v127, {1, 2}, true},       {v203beta1, {2, 0, 3}, true}, {v203beta1, {2, 0, 3, 2}, false},
      {v127, {1, 2, 7, 0}, true}, {v127, {1, 2, 7, 1}, false},
  };
  for (const auto& [version, minimum, atLeast] : cases) {
    EXPECT_EQ(VersionAtLeast(version, minimum), atLeast)
        << FirmwareVersionText(version) << " against " << testing::PrintToString(minimum);
  }
}

TEST(ParseVersionAnswer, AcceptsThreeOrFourBytesOnly) {
  EXPECT_EQ(ParseVersionAnswer(Bytes{1, 2, 7}), (FirmwareVersion{1, 2, 7, std::nullopt}));
  EXPECT_EQ(ParseVersionAnswer(Bytes{2, 0, 3, 1}), (FirmwareVersion{2, 0, 3, 1}));
  for (const Bytes& bad : {Bytes{}, Bytes{1}, Bytes{1, 2}, Bytes{1, 2, 3, 4, 5}}) {
    EXPECT_EQ(ParseVersionAnswer(bad), std::nullopt) << bad.size();
  }
  // Beta 0 prints the same as no beta.
  EXPECT_EQ(FirmwareVersionText({2, 0, 3, 1}), "2.0.3 beta 1");
  EXPECT_EQ(FirmwareVersionText({2, 0, 3, 0}), "2.0.3");
}

TEST(CheckFirmwareVersion, AsksTheVirtualPrinterAndWaits100Ms) {
  // The Hawthorn profile reports 1.2.7, so 1.0.0 and 1.2.7 pass and 1.03.0 (read as 1.3.0) fails.
  // The single 100 ms sleep is the wait between asking and reading.
  SimChannel f(*sim::FindProfile("Hawthorn"));
  EXPECT_TRUE(CheckFirmwareVersion(f.channel, "1.0.0"));
  EXPECT_EQ(f.engine.journal().received(), B("ZZZGETVERSION\r\n"));
  EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{100});
  EXPECT_FALSE(CheckFirmwareVersion(f.channel, "1.03.0"));
  EXPECT_TRUE(CheckFirmwareVersion(f.channel, "1.2.7"));
}

TEST(ReadFirmwareVersion, CollectsAnAnswerSplitInTwo) {
  SimChannel f(*sim::FindProfile("Hawthorn"));
  sim::SimFaults faults;
  faults.splitAnswer = true;
  f.engine.setFaults(faults);
  EXPECT_EQ(ReadFirmwareVersion(f.channel), (FirmwareVersion{1, 2, 7, std::nullopt}));
}

TEST(CheckFirmwareVersion, AnUnknownVersionIsOlderThanAnyMinimum) {
  // No answer, two bytes and five bytes are all refused by ParseVersionAnswer, so even the lowest
  // minimum is not met.
  const std::deque<Bytes> answers[] = {{}, {Bytes{1, 2}}, {Bytes{9, 9, 9, 9, 9}}};
  for (const auto& pieces : answers) {
    ScriptedChannel f(pieces);
    EXPECT_FALSE(CheckFirmwareVersion(f.channel, "0.0.0"));
  }
}

TEST(CheckFirmwareVersion, AnUnreadableMinimumLeavesThePrinterAlone) {
  ScriptedChannel f({Bytes{1, 2, 7}});
  EXPECT_FALSE(CheckFirmwareVersion(f.channel, "1.x"));
  EXPECT_EQ(f.script.opens, 0);
}

TEST(CheckFirmwareVersion, AFailedOpenShowsTheResultFirst) {
  ScriptedChannel f;
  f.script.openResult = kPrtPortNotFound;
  EXPECT_FALSE(CheckFirmwareVersion(f.channel, "1.0.0"));
  EXPECT_EQ(f.parts.errorBoxes(), std::vector<std::string>{"-2:_Err_OpenPort"});
}

}  // namespace
}  // namespace vorn
