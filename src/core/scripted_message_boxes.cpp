/*
 * Plays back scripted answers in the order they were queued, taking one per question or input box.
 * Every box is appended to the shown list before it answers.
 */
#include "core/scripted_message_boxes.h"

namespace vorn {

void ScriptedMessageBoxes::showInformation(const std::string& caption, const std::string& text) {
  shown_.push_back({Kind::Information, caption, text});
}

void ScriptedMessageBoxes::showError(const std::string& caption, const std::string& text) {
  shown_.push_back({Kind::Error, caption, text});
}

bool ScriptedMessageBoxes::askOkCancel(const std::string& caption, const std::string& text) {
  shown_.push_back({Kind::Question, caption, text});
  if (answers_.empty()) {
    return false;
  }
  const bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedMessageBoxes::askText(const std::string& caption, const std::string& prompt,
                                                         const std::string& value) {
  // The prompt is recorded as the text. A queued nullopt is returned as it is and stands for a
  // cancelled box.
  shown_.push_back({Kind::Input, caption, prompt});
  if (inputs_.empty()) {
    return value;
  }
  auto answer = inputs_.front();
  inputs_.pop_front();
  return answer;
}

void ScriptedMessageBoxes::showTextWindow(const std::string& text) { shown_.push_back({Kind::TextWindow, "", text}); }

}  // namespace vorn
