#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/message_boxes.h"

namespace vorn {

// Message boxes that answer from a script instead of a person: questions take
// the next scripted answer (Cancel when none is left), input boxes the next
// scripted text (the offered value when none is left). Every box shown is
// recorded, so a caller can see what the operator would have seen. Used by the
// tests and by the command-line front end, which has no one to ask.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  enum class Kind { Information, Error, Question, Input, TextWindow };
  struct Shown {
    Kind kind;
    std::string caption;
    std::string text;
  };

  void answerQuestions(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
  void answerInputs(std::initializer_list<std::optional<std::string>> texts) { inputs_.insert(inputs_.end(), texts); }

  const std::vector<Shown>& shown() const { return shown_; }

  void showInformation(const std::string& caption, const std::string& text) override;
  void showError(const std::string& caption, const std::string& text) override;
  [[nodiscard]] bool askOkCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                     const std::string& value) override;
  void showTextWindow(const std::string& text) override;

 private:
  std::deque<bool> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::vector<Shown> shown_;
};

}  // namespace vorn
