#include <gtest/gtest.h>

#include <algorithm>

#include "core/shared_library.h"

namespace vorn {
namespace {

constexpr int kCapacity = PluginTextBuffer::kCapacity;

TEST(PluginTextBuffer, StartsZeroFilledOverTheAnnouncedSize) {
  PluginTextBuffer buffer;
  EXPECT_TRUE(std::all_of(buffer.data(), buffer.data() + kCapacity, [](char16_t c) { return c == 0; }));
  EXPECT_EQ(buffer.text(), "");
}

struct RoundTripCase {
  std::string text;
  std::string expected;
};

// What goes in comes back as the plug-in sees it: cut to 254 characters with
// a terminator after it, never ending on half a character.
TEST(PluginTextBuffer, TextsRoundTripAndAreCutBeforeTheTerminator) {
  const std::string emoji = "\xF0\x9F\x96\xA8";  // U+1F5A8, two UTF-16 units
  const RoundTripCase cases[] = {
      {"VL-300", "VL-300"},
      {"标签机 Ⅱ", "标签机 Ⅱ"},
      {emoji, emoji},
      {std::string(254, 'a'), std::string(254, 'a')},
      {std::string(300, 'a'), std::string(254, 'a')},
      {std::string(252, 'a') + emoji, std::string(252, 'a') + emoji},
      {std::string(253, 'a') + emoji, std::string(253, 'a')},
      {"", ""},
  };
  for (const auto& c : cases) {
    PluginTextBuffer buffer(c.text);
    EXPECT_EQ(buffer.data()[kCapacity - 1], u'\0') << c.text.size();
    EXPECT_EQ(buffer.text(), c.expected) << c.text.size();
  }
  // The plug-in itself never receives the first half of a cut character.
  PluginTextBuffer cut(std::string(253, 'a') + emoji);
  EXPECT_EQ(cut.data()[252], u'a');
  EXPECT_EQ(cut.data()[253], u'\0');
}

struct AnswerCase {
  const char* what;
  std::u16string written;
  std::string expected;
};

// What a plug-in writes into an output buffer, with or without terminator.
TEST(PluginTextBuffer, AnswersAreTakenUpToTheFirstZeroOrTheCapacity) {
  const AnswerCase cases[] = {
      {"terminated", u"Pine", "Pine"},
      {"zero inside", std::u16string(u"Pi\0ne", 5), "Pi"},
      {"300 without terminator", std::u16string(300, u'L'), std::string(254, 'L')},
      {"much more than announced", std::u16string(2000, u'L'), std::string(254, 'L')},
      {"pair across the cut", std::u16string(253, u'a') + u"\U0001F5A8", std::string(253, 'a')},
      {"pair before the cut", std::u16string(252, u'a') + u"\U0001F5A8", std::string(252, 'a') + "\xF0\x9F\x96\xA8"},
  };
  for (const auto& c : cases) {
    PluginTextBuffer buffer;
    std::copy(c.written.begin(), c.written.end(), buffer.data());
    EXPECT_EQ(buffer.text(), c.expected) << c.what;
  }
}

TEST(SharedLibrary, OnlyAbsolutePathsOfLibrariesLoad) {
  std::string error;
  EXPECT_EQ(SharedLibrary::Load("libc.so.6", &error), nullptr);
  EXPECT_NE(error, "");
  error.clear();
  EXPECT_EQ(SharedLibrary::Load("/nonexistent/PrtCommandsDll.so", &error), nullptr);
  EXPECT_NE(error, "");
  const auto library = SharedLibrary::Load(VORN_TEST_PLUGIN_DIR "libcommands_alias_only_plugin.so", &error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_NE(library->symbol("Cmds_TransformPrtName"), nullptr);
  EXPECT_EQ(library->symbol("Cmds_GetPermissionByNo"), nullptr);
}

}  // namespace
}  // namespace vorn
