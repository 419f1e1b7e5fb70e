/*
 * Routes the shared message calls to a MessageBoxes implementation, filling each caption from a
 * key through the replaceable text lookup. Information, error and warning boxes differ only in
 * caption key and icon; a warning uses the error icon. The debug query is asked on each
 * AskDebugValue call, so a later switch to debug mode takes effect at once.
 */
#include "core/message_helpers.h"

namespace vorn {

MessageHelpers::MessageHelpers(MessageBoxes& boxes, TextLookup captionText, DebugQuery isDebugMode)
    : boxes_(boxes), captionText_(std::move(captionText)), isDebugMode_(std::move(isDebugMode)) {}

void MessageHelpers::ShowInfoBox(const std::string& text) { boxes_.showInformation(caption(kCaptionMessage), text); }

void MessageHelpers::ShowInfoBox(const std::string& text, const char* captionKey) {
  boxes_.showInformation(caption(captionKey), text);
}

bool MessageHelpers::AskOkCancel(const std::string& text) { return boxes_.askOkCancel(caption(kCaptionWarn), text); }

void MessageHelpers::ShowErrorBox(const std::string& text) { boxes_.showError(caption(kCaptionError), text); }

void MessageHelpers::ShowWarningBox(const std::string& text) { boxes_.showError(caption(kCaptionWarn), text); }

std::string MessageHelpers::AskDebugValue(const std::string& caption, const std::string& prompt,
                                          const std::string& defaultValue) {
  if (!isDebugMode_()) {
    return defaultValue;
  }
  return boxes_.askText(caption, prompt, defaultValue).value_or(defaultValue);
}

void MessageHelpers::ShowTextWindow(const std::string& text) { boxes_.showTextWindow(text); }

// Without a lookup the caption is empty rather than the key itself.
std::string MessageHelpers::caption(const char* key) const { return captionText_ ? captionText_(key) : std::string(); }

}  // namespace vorn
