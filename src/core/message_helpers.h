#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/message_boxes.h"

namespace vorn {

// Caption keys of the message boxes, looked up as common texts.
inline constexpr const char* kCaptionMessage = "_MSG_Title_Message";
inline constexpr const char* kCaptionError = "_MSG_Title_Error";
inline constexpr const char* kCaptionWarn = "_MSG_Title_Warn";

// The small message helpers every dialog shares. Captions are common texts of
// the current language; before any text is loaded they are empty.
class MessageHelpers {
 public:
  using TextLookup = std::function<std::string(std::string_view key)>;
  using DebugQuery = std::function<bool()>;

  MessageHelpers(MessageBoxes& boxes, TextLookup captionText, DebugQuery isDebugMode);

  void ShowInfoBox(const std::string& text);
  // An information box under another caption (a notice, not a result).
  void ShowInfoBox(const std::string& text, const char* captionKey);
  [[nodiscard]] bool AskOkCancel(const std::string& text);
  void ShowErrorBox(const std::string& text);
  // An error box titled as a warning (a lack of room, not a fault).
  void ShowWarningBox(const std::string& text);
  // Gives `defaultValue`; in debug mode an input box first lets the tester
  // change it (a cancelled box keeps the default).
  std::string AskDebugValue(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
  void ShowTextWindow(const std::string& text);

  void setCaptionText(TextLookup captionText) { captionText_ = std::move(captionText); }

 private:
  std::string caption(const char* key) const;

  MessageBoxes& boxes_;
  TextLookup captionText_;
  DebugQuery isDebugMode_;
};

}  // namespace vorn
