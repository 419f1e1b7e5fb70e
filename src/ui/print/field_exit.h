#pragma once

#include <functional>

class QLineEdit;

namespace vorn::ui {

// Calls `left` each time the edit loses the focus.
void OnFocusLeft(QLineEdit& edit, std::function<void()> left);

}  // namespace vorn::ui
