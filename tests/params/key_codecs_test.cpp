/*
 * Checks the small conversions between values typed in the settings dialogs and the words, bytes
 * and answers a printer exchanges. These cover stop positions in millimetres and dots, a signed
 * stop word with an optional plain form, a paper-type list numbered out of order, an inverted
 * pairing checkbox, and speed ranges from printer answers or model lists. Each test feeds fixed
 * inputs and compares exact results, so the expected numbers record each encoding.
 */
#include "params/key_codecs.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(RowanStopPosition, MillimetresBecomeDotsAndReadsDropTheRemainder) {
  // -3 mm becomes -24 dots, which is 0xFFE8 when read as an unsigned 16-bit word, and 10 mm
  // becomes 80, so a millimetre is 8 dots here.
  EXPECT_EQ(static_cast<std::uint16_t>(RowanStopToDots(-3)), 0xFFE8);
  EXPECT_EQ(RowanStopToDots(10), 80);
  // Dots divide by 8 toward zero: -20 gives -2.5, kept as -2, and 23 gives 2.875, kept as 2.
  EXPECT_EQ(RowanStopFromDots(-20), -2);
  EXPECT_EQ(RowanStopFromDots(23), 2);
  EXPECT_EQ(RowanStopFromDots(-80), -10);
}

struct AlderStopCase {
  int typed;
  bool plain;
  std::uint16_t sent;
};

TEST(AlderStopPosition, NegativeNumbersGoOneLowerUnlessTheModelKeepsThePlainForm) {
  // Without the plain form a negative entry is sent one lower: -1 goes as 0xFFFE (-2) and -99 as
  // 0xFF9C (-100). With it, -1 stays 0xFFFF. Zero and positive entries are unchanged either way.
  const AlderStopCase cases[] = {
      {-1, false, 0xFFFE}, {-99, false, 0xFF9C}, {0, false, 0}, {99, false, 99},
      {-1, true, 0xFFFF},  {-99, true, 0xFF9D},  {5, true, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint16_t>(AlderStopToWord(c.typed, c.plain)), c.sent) << c.typed << " " << c.plain;
  }
}

TEST(AlderStopPosition, ReadsShowSignedValuesUpTo99AndWrapLargerOnes) {
  EXPECT_EQ(AlderStopFromWord(static_cast<std::int16_t>(0xFFFE), false), -2);
  EXPECT_EQ(AlderStopFromWord(99, false), 99);
  // Above 99 the non-plain read subtracts 65535, so 100 shows as -65435, while the plain form
  // shows it unchanged.
  EXPECT_EQ(AlderStopFromWord(100, false), 100 - 65535);
  EXPECT_EQ(AlderStopFromWord(100, true), 100);
}

TEST(RowanPaperType, ThePrinterNumbersTheLastTwoItemsTheOtherWayRound) {
  const int items[] = {0, 2, 1};
  for (int value = 0; value < 3; ++value) {
    EXPECT_EQ(RowanPaperTypeItem(value), items[value]);
    EXPECT_EQ(RowanPaperTypeValue(items[value]), value);
  }
  EXPECT_EQ(RowanPaperTypeItem(3), -1) << "a value the list lacks selects no item";
  EXPECT_EQ(RowanPaperTypeValue(-1), std::nullopt);
}

TEST(SimplePairing, CheckedMeansZero) {
  EXPECT_TRUE(SimplePairingChecked(0));
  EXPECT_FALSE(SimplePairingChecked(7));
  EXPECT_EQ(SimplePairingByte(true), 0);
  EXPECT_EQ(SimplePairingByte(false), 1);
}

struct PrinterRangeCase {
  const char* maxSpeed;
  const char* minSpeed;
  std::optional<std::pair<int, int>> range;
};

TEST(RowanSpeedRange, ThePrinterAnswersCountOnlyAsWholeNumbersInOrder) {
  // Only plain digit strings count. A sign, a trailing letter, an empty answer or a maximum below
  // the minimum all give no range, while equal ends are allowed.
  const PrinterRangeCase cases[] = {
      {"6", "3", std::pair{3, 6}}, {"4", "4", std::pair{4, 4}}, {"2", "3", std::nullopt},
      {"", "3", std::nullopt},     {"6x", "3", std::nullopt},   {"6", "+3", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto range = RowanSpeedRangeFromPrinter(c.maxSpeed, c.minSpeed);
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.maxSpeed << "/" << c.minSpeed;
    if (range) {
      EXPECT_EQ(std::pair(range->minimum, range->maximum), *c.range);
    }
  }
}

struct ListRangeCase {
  const char* model;
  const char* listed;
  int minimum;
  int maximum;
  bool decided;
};

TEST(RowanSpeedRange, TheModelListsDecideTheMinimumAndMaybeTheMaximum) {
  const ListRangeCase cases[] = {
      {"Rowan", "Rowan", 4, 7, false}, {"Laurel", "Laurel", 2, 7, false}, {"Mahogany-G2", "Mahogany", 2, 6, true},
      {"Fir", "Fir", 4, 5, true},      {"Fir-G1", "Fir-P", 4, 5, true},
  };
  for (const auto& c : cases) {
    const RowanSpeedRange range = RowanSpeedRangeFromLists(c.model, c.listed);
    EXPECT_EQ(range.minimum, c.minimum) << c.model;
    EXPECT_EQ(range.maximum, c.maximum) << c.model;
    EXPECT_EQ(range.maximumDecided, c.decided) << c.model;
  }
}

}  // namespace
}  // namespace vorn
