#pragma once

#include <QString>
#include <string>

#include "ui/common/qt_text.h"

namespace vorn::ui {

// A multi-line text area's text with its lines ending in CR LF, as the
// printer receives typed lines (Qt's text areas end them in LF alone).
inline std::string fromQtLines(const QString& text) {
  QString lines = text;
  return fromQt(lines.replace("\r\n", "\n").replace("\n", "\r\n"));
}

}  // namespace vorn::ui
