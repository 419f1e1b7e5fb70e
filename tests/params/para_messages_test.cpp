/*
 * Checks the message builders of the parameter dialogs. Each builder takes a text lookup and
 * returns a ParaMessage that pairs an error flag with its text, and ShowParaMessage sends that
 * message to an information or an error box by the flag. keyText has fixed templates for three
 * keys and wraps every other key in angle brackets, so an expected text shows which key was used
 * and where arguments were joined or filled in. The Bluetooth password length check is tested
 * separately.
 */
#include "params/para_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scripted_message_boxes.h"

namespace vorn {
namespace {

// Any other key comes back bracketed; for example "_ParaSet_OK" becomes "<_ParaSet_OK>", so a
// builder that looks up a key with no template is still recognisable in the expected text.
std::string keyText(std::string_view key) {
  if (key == "Lang_All_00010011_11") return "Could not read \"{0}\".";
  if (key == "Lang_All_00010013_11") return "Could not set \"{0}\" ({0}).";
  if (key == "_Err_NotANumber") return "{0}?";
  return std::string("<").append(key).append(">");
}

TEST(ParaMessages, TextsAndKindsOfTheFrameworkMessages) {
  struct Case {
    const char* name;
    ParaMessage message;
    ParaMessage expected;
  };
  // An error code is joined to the text with a colon, after it by default and before it when the
  // third argument is true: -3 gives "<_Err_OpenPort>:-3", while 2 with true gives
  // "2:<_Err_OpenPort>". Every "{0}" in a template is replaced, a caption that itself holds "{0}"
  // is not expanded a second time, and a detail follows two CRLF pairs.
  const Case cases[] = {
      {"written", ParaSetOkMessage(keyText), {false, "<_ParaSet_OK>"}},
      {"write failed", ParaSetFailedMessage(keyText), {true, "<_Err_ParaSet>"}},
      {"open failed", OpenPortFailedMessage(keyText, -3), {true, "<_Err_OpenPort>:-3"}},
      {"open failed, code first", OpenPortFailedMessage(keyText, 2, true), {true, "2:<_Err_OpenPort>"}},
      {"create failed", CreatePrinterFailedMessage(keyText, -6), {true, "<_Err_CreatePrinter>:-6"}},
      {"send failed", WriteDataFailedMessage(keyText), {true, "<_Err_WriteData>"}},
      {"no answer", ReadDataFailedMessage(keyText), {true, "<_Err_ReadData>"}},
      {"checksum", CheckSumWrongMessage(keyText), {true, "<_Err_CheckSum>"}},
      {"password length", BluetoothPasswordLengthMessage(keyText), {true, "<_Err_BTPWD_Len>"}},
      {"optional read", OptionalReadFailedMessage(keyText, "Anti-stick"), {false, "Could not read \"Anti-stick\"."}},
      {"optional read with detail",
       OptionalReadFailedMessage(keyText, "Anti-stick", "no answer"),
       {false, "Could not read \"Anti-stick\".\r\n\r\nno answer"}},
      {"optional write, every placeholder",
       OptionalWriteFailedMessage(keyText, "Paper"),
       {false, "Could not set \"Paper\" (Paper)."}},
      {"caption holding the placeholder",
       OptionalReadFailedMessage(keyText, "{0}"),
       {false, "Could not read \"{0}\"."}},
      {"not a number", NotAWholeNumberMessage(keyText, "-"), {true, "-?"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message, c.expected) << c.name;
}

TEST(ParaMessages, ShownInTheBoxOfTheirKind) {
  ScriptedMessageBoxes boxes;
  // The lookup returns each key unchanged, which is why the expected captions below are key names.
  MessageHelpers messages(
      boxes, [](std::string_view key) { return std::string(key); }, [] { return false; });
  ShowParaMessage(messages, {false, "done"});
  ShowParaMessage(messages, {true, "failed"});
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].kind, ScriptedMessageBoxes::Kind::Information);
  EXPECT_EQ(boxes.shown()[1].kind, ScriptedMessageBoxes::Kind::Error);
  EXPECT_EQ(boxes.shown()[0].caption, "_MSG_Title_Message");
  EXPECT_EQ(boxes.shown()[0].text, "done");
  EXPECT_EQ(boxes.shown()[1].caption, "_MSG_Title_Error");
  EXPECT_EQ(boxes.shown()[1].text, "failed");
}

TEST(ParaMessages, BluetoothPasswordNeedsExactlyFourCharactersAfterTrimming) {
  struct Case {
    const char* password;
    bool valid;
  };
  // Only outer spaces are trimmed before counting, so "12 4" keeps its inner space and passes.
  // Characters are counted rather than bytes, so two Chinese characters and two digits make four.
  const Case cases[] = {{"1234", true}, {" 1234 ", true}, {"123", false},   {"12345", false},
                        {"", false},    {"12 4", true},   {"密码12", true}, {"密码123", false}};
  for (const Case& c : cases) EXPECT_EQ(IsBluetoothPasswordLengthValid(c.password), c.valid) << c.password;
}

}  // namespace
}  // namespace vorn
