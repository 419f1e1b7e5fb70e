#pragma once

#include <QString>
#include <string>

namespace vorn::ui {

// Text crosses into the windows here: the program holds UTF-8, Qt holds QString.
inline QString toQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vorn::ui
