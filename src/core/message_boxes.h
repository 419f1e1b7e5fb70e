#pragma once

#include <optional>
#include <string>

namespace vorn {

// The modal message boxes of the platform. Every box is modal and shown on the
// window thread; the caption is given ready to show (it is a common text of the
// current language, looked up by the caller).
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Information box: information icon, one OK button.
  virtual void showInformation(const std::string& caption, const std::string& text) = 0;
  // Error box: error icon, one OK button.
  virtual void showError(const std::string& caption, const std::string& text) = 0;
  // Question box: question icon, OK and Cancel, Cancel the default button, kept
  // on top of other windows. True only for OK.
  [[nodiscard]] virtual bool askOkCancel(const std::string& caption, const std::string& text) = 0;
  // Input box with `value` filled in; what the tester leaves there, or nothing
  // when the box is cancelled.
  virtual std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                             const std::string& value) = 0;
  // The message window: shows `text` read-only and waits until it is closed.
  virtual void showTextWindow(const std::string& text) = 0;
};

}  // namespace vorn
