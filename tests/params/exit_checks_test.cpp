#include "params/exit_checks.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(ExitChecks, ClampsToTheFieldsLimitsAfterTrimming) {
  struct Case {
    const char* text;
    FieldLimits limits;
    ExitCheckResult expected;
  };
  const Case cases[] = {
      {"5", {-10, 10}, {true, "5"}},
      {"  7 \t", {-10, 10}, {true, "7"}},
      {"11", {-10, 10}, {true, "10"}},
      {"-11", {-10, 10}, {true, "-10"}},
      {"10", {-10, 10}, {true, "10"}},
      {"-10", {-10, 10}, {true, "-10"}},
      {"007", {0, 89}, {true, "007"}},
      {"100", {-99, 99}, {true, "99"}},
      // Empty becomes "0" before the range check.
      {"", {0, 255}, {true, "0"}},
      {"   ", {-10, 10}, {true, "0"}},
      {"", {38, 400}, {true, "38"}},
      // Too long for any integer: beyond the limit on its side.
      {"99999999999999999999999", {0, 500}, {true, "500"}},
      {"-99999999999999999999999", {-99, 99}, {true, "-99"}},
      // Not whole numbers: reported by the caller, the text left trimmed.
      {"-", {-10, 10}, {false, "-"}},
      {" 1-2 ", {-10, 10}, {false, "1-2"}},
      {"--1", {-10, 10}, {false, "--1"}},
      {"+5", {-10, 10}, {false, "+5"}},
      {"1 2", {0, 500}, {false, "1 2"}},
      {"abc", {0, 500}, {false, "abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFieldOnExit(c.text, c.limits), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vorn
