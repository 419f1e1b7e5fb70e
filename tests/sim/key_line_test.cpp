#include "sim/key_line.h"

#include <gtest/gtest.h>

namespace vorn::sim {
namespace {

struct LineCase {
  const char* body;
  KeyLine expected;
};

TEST(SimKeyLine, TakesVerbNameAndArgumentsQuotedOrNot) {
  const LineCase cases[] = {
      {R"(getval "dpi")", {"getval", "dpi", ""}},
      {"getval dpi", {"getval", "dpi", ""}},
      {R"(setval "bt_name" "My Printer")", {"setval", "bt_name", R"("My Printer")"}},
      {"setval speed 4", {"setval", "speed", "4"}},
      {R"(setval "eth_ip"  "10.0.0.9")", {"setval", "eth_ip", R"("10.0.0.9")"}},
      {R"(do "reset_printer")", {"do", "reset_printer", ""}},
      {R"(do "download" "LOGO.BMP")", {"do", "download", R"("LOGO.BMP")"}},
      {R"(do "delete" FILE "x")", {"do", "delete", R"(FILE "x")"}},
      {R"(getval "unterminated)", {"getval", "unterminated", ""}},
      {"getval", {"getval", "", ""}},
      {"", {"", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseKeyLine(c.body), c.expected) << c.body;
  }
}

// A lone quote is kept because it has no separate closing quote. In "a" "b", only the outer pair
// goes, since it encloses the whole text.
TEST(SimKeyLineUnquoted, RemovesOnlyQuotesThatEncloseTheWholeText) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("on")", "on"},
      {"on", "on"},
      {R"("")", ""},
      {R"(")", R"(")"},
      {R"("a" "b")", R"(a" "b)"},
      {R"("open)", R"("open)"},
      {R"(a "b")", R"(a "b")"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Unquoted(text), expected) << text;
  }
}

}  // namespace
}  // namespace vorn::sim
