/*
 * Tests the demo switch helpers. IsDemoRun looks for an exact "--demo" after the program path.
 * WithDemoSwitchLast moves that switch to the end and keeps only one copy. DemoWindowCaption
 * appends the demo text after a space only when the text is non-empty.
 */
#include "demo/demo_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::demo {
namespace {

using Arguments = std::vector<std::string>;

// The first element is the program path, so "--demo" there does not count; "--demo=1" is not the
// switch, and an empty list gives false.
TEST(DemoMode, SwitchIsFoundAfterTheProgramPathOnly) {
  EXPECT_TRUE(IsDemoRun({"vorn-utility", "--demo"}));
  EXPECT_TRUE(IsDemoRun({"vorn-utility", "-EN", "--demo"}));
  EXPECT_FALSE(IsDemoRun({"--demo"}));
  EXPECT_FALSE(IsDemoRun({"vorn-utility", "-EN", "--demo=1"}));
  EXPECT_FALSE(IsDemoRun({}));
}

TEST(DemoMode, SwitchMovesBehindTheLanguageSwitch) {
  struct Case {
    Arguments given;
    Arguments expected;
  };
  // Duplicate switches collapse into one at the end. The last case is unchanged because its
  // "--demo" is in the program-path position.
  const Case cases[] = {
      {{"p", "--demo", "-EN"}, {"p", "-EN", "--demo"}}, {{"p", "--demo", "-CN", "--demo"}, {"p", "-CN", "--demo"}},
      {{"p", "-TW", "--demo"}, {"p", "-TW", "--demo"}}, {{"p", "-TW"}, {"p", "-TW"}},
      {{"--demo", "-EN"}, {"--demo", "-EN"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithDemoSwitchLast(c.given), c.expected) << ::testing::PrintToString(c.given);
  }
}

TEST(DemoMode, CaptionGetsTheDemoTextWhenThereIsOne) {
  EXPECT_EQ(DemoWindowCaption("Label Printer Utility V0.1.0", "[Demo: virtual printers]"),
            "Label Printer Utility V0.1.0 [Demo: virtual printers]");
  EXPECT_EQ(DemoWindowCaption("Label Printer Utility", ""), "Label Printer Utility");
}

}  // namespace
}  // namespace vorn::demo
