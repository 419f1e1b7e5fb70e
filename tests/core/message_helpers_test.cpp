/*
 * Tests MessageHelpers against ScriptedMessageBoxes, which records every box shown and replays
 * scripted answers in order. The Helpers fixture gives a translator that wraps each key in angle
 * brackets, so a caption reveals which key was looked up. It also gives a debug flag that is read
 * through a lambda at each call.
 */
#include "core/message_helpers.h"

#include <gtest/gtest.h>

#include "core/scripted_message_boxes.h"

namespace vorn {
namespace {

using Kind = ScriptedMessageBoxes::Kind;

// Members initialise in declaration order, so boxes and debug exist before messages uses them; the
// lambda captures this, so setting debug after construction still takes effect.
struct Helpers {
  ScriptedMessageBoxes boxes;
  bool debug = false;
  MessageHelpers messages{boxes, [](std::string_view key) { return std::string("<").append(key).append(">"); },
                          [this] { return debug; }};
};

TEST(MessageHelpers, EachBoxCarriesItsKindAndCaption) {
  Helpers h;
  h.boxes.answerQuestions({true, false});
  h.messages.ShowInfoBox("info");
  h.messages.ShowErrorBox("_Err_OpenPort:-6");
  // Scripted answers are used in order: the first question gets true and the second false.
  EXPECT_TRUE(h.messages.AskOkCancel("sure?"));
  EXPECT_FALSE(h.messages.AskOkCancel("really?"));
  h.messages.ShowTextWindow("long text");

  const auto& shown = h.boxes.shown();
  // Five boxes: info, error, two questions and the text window; the second question (index 3) is
  // not checked further.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].kind, Kind::Information);
  EXPECT_EQ(shown[0].caption, "<_MSG_Title_Message>");
  EXPECT_EQ(shown[1].kind, Kind::Error);
  EXPECT_EQ(shown[1].caption, "<_MSG_Title_Error>");
  EXPECT_EQ(shown[2].kind, Kind::Question);
  EXPECT_EQ(shown[2].caption, "<_MSG_Title_Warn>");
  EXPECT_EQ(shown[4].kind, Kind::TextWindow);
  EXPECT_EQ(shown[4].text, "long text");
}

TEST(MessageHelpers, UnansweredQuestionCountsAsCancel) {
  Helpers h;
  // With no scripted answer left, the question returns false.
  EXPECT_FALSE(h.messages.AskOkCancel("sure?"));
}

struct DebugValueCase {
  bool debug;
  std::optional<std::string> typed;
  std::string result;
  bool boxShown;
};

// With debug off, no box appears and the default comes back. A cancelled input (nullopt) keeps the
// default. An empty typed string is returned as empty rather than replaced by the default.
TEST(AskDebugValue, AsksOnlyInDebugModeAndKeepsTheDefaultOnCancel) {
  const DebugValueCase cases[] = {
      {false, std::string("typed"), "default", false},
      {true, std::string("typed"), "typed", true},
      {true, std::nullopt, "default", true},
      {true, std::string(""), "", true},
  };
  for (const auto& c : cases) {
    Helpers h;
    h.debug = c.debug;
    h.boxes.answerInputs({c.typed});
    EXPECT_EQ(h.messages.AskDebugValue("caption", "prompt", "default"), c.result);
    EXPECT_EQ(h.boxes.shown().size(), c.boxShown ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vorn
