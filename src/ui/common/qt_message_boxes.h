#pragma once

#include <QWidget>
#include <functional>

#include "core/message_boxes.h"

namespace vorn::ui {

// The message boxes as Qt dialogs. The parent is asked for when a box opens, so
// boxes centre on whichever window is the main one at that time.
class QtMessageBoxes : public MessageBoxes {
 public:
  using TextLookup = std::function<std::string(const char* key)>;

  // `buttonText` gives the captions of the message window's two buttons.
  explicit QtMessageBoxes(TextLookup buttonText = {});

  void showInformation(const std::string& caption, const std::string& text) override;
  void showError(const std::string& caption, const std::string& text) override;
  bool askOkCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                     const std::string& value) override;
  void showTextWindow(const std::string& text) override;

  void setButtonText(TextLookup buttonText) { buttonText_ = std::move(buttonText); }

 private:
  TextLookup buttonText_;
};

}  // namespace vorn::ui
