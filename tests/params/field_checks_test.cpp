// What happens to an edit field when the operator leaves it, which values may
// travel in a command line, and how a refused value is named.
#include <gtest/gtest.h>

#include <string>

#include "params/settings_engine.h"

namespace vorn {
namespace {

// Builds a numeric setting whose caption key is "Caption", which the message test maps to "IP
// address".
SettingSpec numberField(FieldLimits limits, ExitCheck exitCheck, bool mayBeEmpty = false) {
  SettingSpec setting{.control = "txtField", .kind = SettingKind::Number, .captionKey = "Caption", .limits = limits};
  setting.exitCheck = exitCheck;
  setting.mayBeEmpty = mayBeEmpty;
  return setting;
}

// Clamp pulls a value into its limits and turns an empty field into "0". A lone minus is not a
// number, so it is left as typed and reported. With mayBeEmpty, a blank is kept as is even under
// Clamp. EmptyToZero only fills an empty field and keeps 300 beyond 255. None keeps everything,
// and a text field keeps quotes and spaces untouched.
TEST(FieldChecks, LeavingAFieldChecksItAsItsKindSays) {
  const struct {
    const char* what;
    SettingSpec setting;
    const char* typed;
    FieldExit left;
  } cases[] = {
      {"clamped above", numberField({-10, 10}, ExitCheck::Clamp), "12", {"10", true}},
      {"clamped below", numberField({-10, 10}, ExitCheck::Clamp), "-11", {"-10", true}},
      {"clamped, empty", numberField({-10, 10}, ExitCheck::Clamp), "", {"0", true}},
      {"clamped, a lone minus", numberField({-10, 10}, ExitCheck::Clamp), "-", {"-", false}},
      {"clamped, may be empty", numberField({0, 15}, ExitCheck::Clamp, true), " ", {" ", true}},
      {"empty to zero keeps a number beyond the limits",
       numberField({0, 255}, ExitCheck::EmptyToZero),
       "300",
       {"300", true}},
      {"empty to zero, empty", numberField({0, 255}, ExitCheck::EmptyToZero), "", {"0", true}},
      {"empty to zero, a lone minus", numberField({0, 255}, ExitCheck::EmptyToZero), "-", {"-", false}},
      {"unchecked keeps a number below the limits", numberField({8, 999}, ExitCheck::None), "7", {"7", true}},
      {"unchecked keeps an empty field", numberField({8, 999}, ExitCheck::None), "", {"", true}},
      {"text", SettingSpec{.control = "txtBTName", .kind = SettingKind::Text}, " a\"b ", {" a\"b ", true}},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckFieldExit(c.setting, c.typed), c.left) << c.what;
}

// A quote or a line break ends a command line early; in a key record or the
// parameter block it is only a character.
TEST(FieldChecks, OnlyAValueInACommandLineMayNotHoldAQuote) {
  // NamedValue and Composed values travel in a command line and are refused; KeyRecord and Block
  // values are accepted.
  const struct {
    SettingExchange exchange;
    bool refused;
  } cases[] = {
      {SettingExchange::NamedValue, true},
      {SettingExchange::Composed, true},
      {SettingExchange::KeyRecord, false},
      {SettingExchange::Block, false},
  };
  for (const auto& c : cases) {
    SettingSpec name{.control = "txtBTName", .kind = SettingKind::Text};
    name.exchange = c.exchange;
    // The quote, carriage return and line feed are each tried alone, so each of them must be
    // refused by itself.
    for (const char* value : {"Vorn\"1", "Vorn\r1", "Vorn\n1"}) {
      const auto problem = CheckSettingValue(name, value);
      EXPECT_EQ(problem.has_value(), c.refused) << static_cast<int>(c.exchange) << " " << value;
      if (problem) {
        EXPECT_EQ(problem->kind, SettingProblemKind::NotSendable);
      }
    }
  }
}

TEST(FieldChecks, ARefusedValueIsNamedByItsCaption) {
  // Unknown keys come back as themselves, so a missing text would show up as the bare key in a
  // compared message.
  const TextLookup texts = [](std::string_view key) -> std::string {
    if (key == "Lang_All_00010021_11") return "\"{0}\" must be from {1} to {2}.";
    if (key == "_Err_NotANumber") return "\"{0}\" is no number.";
    if (key == "_Err_ParaSetValueChars") return "\"{0}\" has a quote.";
    if (key == "_Err_ParaSetValueLength") return "\"{0}\" holds {1} at most.";
    if (key == "_Err_ParaSetValueList") return "\"{0}\" has no such item.";
    if (key == "Caption") return "IP address";
    return std::string(key);
  };
  // A maximum length of 3 gives the TooLong case the number it substitutes for {1}.
  SettingSpec field = numberField({0, 255}, ExitCheck::EmptyToZero);
  field.maxLength = 3;
  // Most messages name the field by its caption, "IP address", with the limits 0 and 255 or the
  // maximum length filling {1} and {2}. NotANumber and Empty instead quote the typed value, which
  // is "-" or "", so the Empty case shows "\"\"".
  const struct {
    SettingProblemKind kind;
    const char* value;
    ParaMessage message;
  } cases[] = {
      {SettingProblemKind::OutsideLimits, "300", {true, "\"IP address\" must be from 0 to 255."}},
      {SettingProblemKind::NotANumber, "-", {true, "\"-\" is no number."}},
      {SettingProblemKind::Empty, "", {true, "\"\" is no number."}},
      {SettingProblemKind::NotSendable, "a\"", {true, "\"IP address\" has a quote."}},
      {SettingProblemKind::TooLong, "1234", {true, "\"IP address\" holds 3 at most."}},
      {SettingProblemKind::OutsideList, "7", {true, "\"IP address\" has no such item."}},
  };
  for (const auto& c : cases) {
    // The control name "txtIP1" appears in no expected message; the name comes from the setting's
    // caption.
    EXPECT_EQ(SettingProblemMessage(field, SettingProblem{c.kind, "txtIP1", c.value}, texts), c.message) << c.value;
  }
}

}  // namespace
}  // namespace vorn
