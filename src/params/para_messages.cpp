/*
 * Builds the parameter dialogs' messages from catalogue keys looked up through a TextLookup, each
 * marked as an error box or an information box, and shows them through MessageHelpers. Most errors
 * carry the looked-up text alone. The port and printer failures append a result code, and the
 * optional-setting messages fill "{0}" with a caption and may append a detail. Also checks a
 * Bluetooth password's length in characters.
 */
#include "params/para_messages.h"

#include <algorithm>

#include "params/exit_checks.h"

namespace vorn {

namespace {

// Counted in characters of the trimmed password, not in bytes.
constexpr int kBluetoothPasswordLength = 4;

ParaMessage errorOf(const TextLookup& langText, std::string_view key) { return {true, langText(key)}; }

// Reported in an information box, not an error box, although it describes a failed read or write
// of one setting.
ParaMessage optionalSettingMessage(const TextLookup& langText, std::string_view key, std::string_view caption,
                                   std::string_view detail) {
  std::string text = FillPlaceholder(langText(key), caption);
  if (!detail.empty()) text.append("\r\n\r\n").append(detail);
  return {false, text};
}

}  // namespace

std::string_view SupportNoteKey(bool settable) { return settable ? "Lang_Pos_00010004_11" : "Lang_Pos_00010003_11"; }

void ShowParaMessage(MessageHelpers& messages, const ParaMessage& message) {
  if (message.isError) {
    messages.ShowErrorBox(message.text);
  } else {
    messages.ShowInfoBox(message.text);
  }
}

// Copies the text between occurrences and appends `value` in place of each one. The search
// continues in `text`, never in the output, so a `value` that itself holds the placeholder is not
// replaced again. Example: "a{0}b{0}" with "x" gives "axbx".
std::string FillPlaceholder(std::string_view text, std::string_view value, std::string_view placeholder) {
  std::string filled;
  std::size_t from = 0;
  for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
    filled.append(text.substr(from, at - from)).append(value);
    from = at + placeholder.size();
  }
  return filled.append(text.substr(from));
}

ParaMessage ParaSetOkMessage(const TextLookup& langText) { return {false, langText("_ParaSet_OK")}; }

ParaMessage ParaSetFailedMessage(const TextLookup& langText) { return errorOf(langText, "_Err_ParaSet"); }

// With result -3 and text "T" this gives "T:-3", or "-3:T" when codeFirst is set.
ParaMessage OpenPortFailedMessage(const TextLookup& langText, int result, bool codeFirst) {
  const std::string text = langText("_Err_OpenPort");
  const std::string code = std::to_string(result);
  return {true, codeFirst ? std::string(code).append(":").append(text) : std::string(text).append(":").append(code)};
}

ParaMessage CreatePrinterFailedMessage(const TextLookup& langText, int result) {
  return {true, langText("_Err_CreatePrinter").append(":").append(std::to_string(result))};
}

ParaMessage WriteDataFailedMessage(const TextLookup& langText) { return errorOf(langText, "_Err_WriteData"); }

ParaMessage ReadDataFailedMessage(const TextLookup& langText) { return errorOf(langText, "_Err_ReadData"); }

ParaMessage CheckSumWrongMessage(const TextLookup& langText) { return errorOf(langText, "_Err_CheckSum"); }

ParaMessage BluetoothPasswordLengthMessage(const TextLookup& langText) { return errorOf(langText, "_Err_BTPWD_Len"); }

ParaMessage OptionalReadFailedMessage(const TextLookup& langText, std::string_view caption, std::string_view detail) {
  return optionalSettingMessage(langText, "Lang_All_00010011_11", caption, detail);
}

ParaMessage OptionalWriteFailedMessage(const TextLookup& langText, std::string_view caption, std::string_view detail) {
  return optionalSettingMessage(langText, "Lang_All_00010013_11", caption, detail);
}

ParaMessage NotAWholeNumberMessage(const TextLookup& langText, std::string_view text) {
  return {true, FillPlaceholder(langText("_Err_NotANumber"), text)};
}

// Example: " 12é4 " trims to "12é4", which is five bytes. The two bytes of "é" are 0xC3 and 0xA9,
// and 0xA9 is a continuation byte, so four characters are counted and the password is valid.
bool IsBluetoothPasswordLengthValid(std::string_view password) {
  const std::string_view trimmed = TrimText(password);
  // Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
  const auto characters = std::count_if(trimmed.begin(), trimmed.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return characters == kBluetoothPasswordLength;
}

}  // namespace vorn
