#pragma once

#include <QWidget>
#include <functional>

#include "core/message_boxes.h"
#include "lang/common_texts.h"

namespace vorn::ui {

// The message boxes as Qt dialogs. The parent is asked for when a box opens, so
// boxes centre on whichever window is the main one at that time. Each box
// takes the language font of the moment it opens, like every other window.
class QtMessageBoxes : public MessageBoxes {
 public:
  using TextLookup = std::function<std::string(const char* key)>;
  using FontLookup = std::function<LanguageFont()>;

  // `buttonText` gives the captions of the message window's two buttons,
  // `languageFont` the language font; either may be empty.
  explicit QtMessageBoxes(TextLookup buttonText = {}, FontLookup languageFont = {});

  void showInformation(const std::string& caption, const std::string& text) override;
  void showError(const std::string& caption, const std::string& text) override;
  [[nodiscard]] bool askOkCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                     const std::string& value) override;
  void showTextWindow(const std::string& text) override;

  void setButtonText(TextLookup buttonText) { buttonText_ = std::move(buttonText); }
  void setLanguageFont(FontLookup languageFont) { languageFont_ = std::move(languageFont); }

 private:
  LanguageFont languageFont() const;

  TextLookup buttonText_;
  FontLookup languageFont_;
};

}  // namespace vorn::ui
