#pragma once

#include <string>
#include <string_view>

#include "core/message_helpers.h"
#include "models/text_lookup.h"

namespace vorn {

// A message of the parameter dialogs: an error box (caption
// "_MSG_Title_Error") or an information box (caption "_MSG_Title_Message").
struct ParaMessage {
  bool isError;
  std::string text;

  bool operator==(const ParaMessage&) const = default;
};

// The catalogue key of the note beside an optional setting: "Lang_Pos_00010004_11"
// when the printer lets it be set, "Lang_Pos_00010003_11" when it only reports it.
std::string_view SupportNoteKey(bool settable);

// Shows the message in its kind of box.
void ShowParaMessage(MessageHelpers& messages, const ParaMessage& message);

// `text` with every `placeholder` ("{0}" unless named) replaced by `value`.
std::string FillPlaceholder(std::string_view text, std::string_view value, std::string_view placeholder = "{0}");

// The settings were written: "_ParaSet_OK".
ParaMessage ParaSetOkMessage(const TextLookup& langText);
// Writing the settings failed: "_Err_ParaSet".
ParaMessage ParaSetFailedMessage(const TextLookup& langText);
// The port did not open: "_Err_OpenPort" + ":" + result, or result + ":" +
// text where the dialog puts the code first.
ParaMessage OpenPortFailedMessage(const TextLookup& langText, int result, bool codeFirst = false);
// The printer library could not be created: "_Err_CreatePrinter" + ":" + result.
ParaMessage CreatePrinterFailedMessage(const TextLookup& langText, int result);
// Sending failed: "_Err_WriteData".
ParaMessage WriteDataFailedMessage(const TextLookup& langText);
// The answer was missing or malformed: "_Err_ReadData".
ParaMessage ReadDataFailedMessage(const TextLookup& langText);
// The checksum of an answer was wrong: "_Err_CheckSum".
ParaMessage CheckSumWrongMessage(const TextLookup& langText);
// The Bluetooth password does not have exactly 4 characters: "_Err_BTPWD_Len".
ParaMessage BluetoothPasswordLengthMessage(const TextLookup& langText);
// One optional setting could not be read ("Lang_All_00010011_11") or written
// ("Lang_All_00010013_11"), "{0}" replaced by the setting's caption; a
// non-empty `detail` (what went wrong) follows after two line breaks.
ParaMessage OptionalReadFailedMessage(const TextLookup& langText, std::string_view caption,
                                      std::string_view detail = {});
ParaMessage OptionalWriteFailedMessage(const TextLookup& langText, std::string_view caption,
                                       std::string_view detail = {});
// A field's text is not a whole number: "_Err_NotANumber" with "{0}" replaced
// by the text.
ParaMessage NotAWholeNumberMessage(const TextLookup& langText, std::string_view text);

// True when the trimmed Bluetooth password has exactly 4 characters.
[[nodiscard]] bool IsBluetoothPasswordLengthValid(std::string_view password);

}  // namespace vorn
