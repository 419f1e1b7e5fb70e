#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/app.h"

class QLabel;
class QScrollArea;

namespace vorn::ui {

// What an image download would store, before anything is sent: the chosen
// file beside the one-bit bitmap it converts to, one screen pixel per printed
// dot, its size in dots, and the width check against the printer's widest
// image. A file that cannot be converted says why here already.
class ImagePreview : public QGroupBox {
  Q_OBJECT

 public:
  // `askResolution` gives the printer's "dpi" answer; it is asked only for
  // an image whose width fits one resolution and not the other, and once.
  using ResolutionQuery = std::function<std::string()>;
  ImagePreview(App& app, ResolutionQuery askResolution, QWidget* parent);

  // Converts `path` at `scale` and shows it; an empty path clears the preview.
  void showImage(const QString& path, double scale);
  // The message of the last preview's check ("_E_ITW" or a conversion
  // failure); empty when the bitmap can be sent.
  [[nodiscard]] const std::string& refusal() const { return refusal_; }

 private:
  void clear();
  std::string check(std::uint32_t width);

  App& app_;
  ResolutionQuery askResolution_;
  std::optional<std::string> resolution_;
  std::string refusal_;
  QLabel* original_ = nullptr;
  QLabel* converted_ = nullptr;
  QScrollArea* convertedArea_ = nullptr;
  QLabel* size_ = nullptr;
  QLabel* widthCheck_ = nullptr;
};

}  // namespace vorn::ui
