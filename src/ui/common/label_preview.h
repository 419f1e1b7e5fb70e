#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/print_text_preview.h"
#include "render/text_rasteriser.h"

class QLabel;

namespace vorn::ui {

// The label as the printer will print it: the job a dialog's print would send,
// rendered and scaled to fit, with what the renderer could not draw as stated
// beneath. It redraws a short moment after the last change, so typing stays
// quick.
class LabelPreview : public QWidget {
  Q_OBJECT

 public:
  // `job` gives the job the dialog's print would send at the moment it is asked.
  LabelPreview(App& app, std::function<PreviewJob()> job, QWidget* parent);
  ~LabelPreview() override;

  // Redraws after the pause; calls within the pause make one redraw.
  void refresh();
  // The labels last drawn, one dot a pixel (Format_Mono, black = 1).
  [[nodiscard]] const std::vector<QImage>& labels() const { return labels_; }

  // The pause between the last change and the redraw.
  static constexpr int kPauseMs = 150;

 private:
  void redraw();
  void showLabels();
  void resizeEvent(QResizeEvent* event) override;

  App& app_;
  std::function<PreviewJob()> job_;
  std::unique_ptr<render::TextRasteriser> text_;
  QTimer pause_;
  std::vector<QImage> labels_;
  QLabel* lblPreview_ = nullptr;
  QLabel* imgPreview_ = nullptr;
  QLabel* lblPreviewNotes_ = nullptr;
};

// A one-bit label as an image of the same dots.
[[nodiscard]] QImage LabelToImage(const render::LabelImage& label);

}  // namespace vorn::ui
