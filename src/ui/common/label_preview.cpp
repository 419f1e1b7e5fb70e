/*
 * Renders the job from the job callback into label bitmaps and shows them stacked in one scaled
 * picture, with a notes line beneath. refresh only restarts a single-shot timer, so a burst of
 * refreshes ends in a single redraw after the pause. redraw rebuilds the images and notes;
 * showLabels, also run on every resize, repaints from the kept images without rendering again. One
 * rasteriser built from the installed font files is kept across redraws, and its problem text
 * feeds the notes.
 */
#include "ui/common/label_preview.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "core/text_helpers.h"
#include "render/font_files.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// The job lines the renderer noted something on, "3, 7": the window names
// them in the catalogue's words; vornctl render gives the notes themselves.
std::string NotedLines(const std::vector<render::RenderNote>& notes) {
  std::vector<int> lines;
  for (const render::RenderNote& note : notes) {
    if (std::find(lines.begin(), lines.end(), note.line) == lines.end()) lines.push_back(note.line);
  }
  std::string text;
  for (const int line : lines) text.append(text.empty() ? "" : ", ").append(std::to_string(line));
  return text;
}

constexpr int kMinimumSide = 220;
constexpr int kGap = 6;
const QColor kBackground(0xE0, 0xE0, 0xE0);
const QColor kEdge(0x90, 0x90, 0x90);

}  // namespace

QImage LabelToImage(const render::LabelImage& label) {
  // Colour 0 is white and 1 is black, so a set bit in the label's rows shows as a black dot.
  QImage image(label.width(), label.height(), QImage::Format_Mono);
  image.setColorCount(2);
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  const auto rowBytes = static_cast<std::size_t>(label.rowBytes());
  // Rows are copied one at a time because QImage pads each scan line to a 32-bit boundary, so its
  // lines can be longer than the label's rows.
  for (int y = 0; y < label.height(); ++y) std::memcpy(image.scanLine(y), label.row(y), rowBytes);
  return image;
}

LabelPreview::LabelPreview(App& app, std::function<PreviewJob()> job, QWidget* parent)
    : QWidget(parent),
      app_(app),
      job_(std::move(job)),
      text_(std::make_unique<render::TextRasteriser>(render::InstalledFontFiles())) {
  setObjectName("LabelPreview");
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  lblPreview_ = Named(new QLabel(toQt(app_.ReadLangText("LabelPreview_Caption")), this), "lblPreview");
  imgPreview_ = Named(new QLabel(this), "imgPreview");
  imgPreview_->setMinimumSize(kMinimumSide, kMinimumSide);
  imgPreview_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The ignored size policy lets the layout shrink the label below its pixmap, so a shown picture
  // never forces the window larger; showLabels then refits it to the new size.
  imgPreview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  lblPreviewNotes_ = Named(new QLabel(this), "lblPreviewNotes");
  lblPreviewNotes_->setWordWrap(true);
  lblPreviewNotes_->setTextFormat(Qt::PlainText);
  QFont small = lblPreviewNotes_->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  lblPreviewNotes_->setFont(small);
  page->addWidget(lblPreview_);
  page->addWidget(imgPreview_, 1);
  page->addWidget(lblPreviewNotes_);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &LabelPreview::redraw);
}

LabelPreview::~LabelPreview() = default;

// Starting the single-shot timer again while it runs postpones the redraw, so only the last of
// rapid refreshes renders.
void LabelPreview::refresh() { pause_.start(); }

void LabelPreview::redraw() {
  const PreviewJob job = job_();
  const render::RenderResult result = RenderPreviewJob(job, *text_);
  labels_.clear();
  for (const render::RenderedLabel& label : result.labels) labels_.push_back(LabelToImage(label.image));
  QStringList notes;
  // A refusal replaces the "no label" note; the missing-font and noted-lines notes are added
  // either way, each on its own line.
  if (!job.refusal.empty()) {
    notes << toQt(job.refusal);
  } else if (result.labels.empty()) {
    notes << toQt(app_.ReadLangText("LabelPreview_NoLabel"));
  }
  if (!text_->problem().empty()) {
    notes << toQt(ReplaceFirst(app_.ReadLangText("LabelPreview_FontMissing"), "{0}", text_->problem()));
  }
  if (!result.notes.empty()) {
    notes << toQt(ReplaceFirst(app_.ReadLangText("LabelPreview_Notes"), "{0}", NotedLines(result.notes)));
  }
  lblPreviewNotes_->setText(notes.join('\n'));
  showLabels();
}

// The labels one under the other on a grey ground, each with its edge, scaled
// to the room there is (never enlarged beyond two screen pixels a dot).
void LabelPreview::showLabels() {
  if (labels_.empty()) {
    imgPreview_->clear();
    return;
  }
  int width = 0;
  int height = kGap;
  for (const QImage& label : labels_) {
    width = std::max(width, label.width());
    height += label.height() + kGap;
  }
  width += 2 * kGap;
  // The room is never taken as smaller than 220 by 220, even before the widget has been laid out.
  const QSize room = imgPreview_->size().expandedTo(QSize(kMinimumSide, kMinimumSide));
  const double scale =
      std::min({2.0, static_cast<double>(room.width()) / width, static_cast<double>(room.height()) / height});
  // At least one pixel each way, so even a tiny scale gives a non-empty pixmap.
  QPixmap picture(std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
  picture.fill(kBackground);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  double y = kGap * scale;
  for (const QImage& label : labels_) {
    const QRectF place(kGap * scale, y, label.width() * scale, label.height() * scale);
    // Converted to 8-bit grey so the smooth transform has grey levels to blend when scaling the
    // dots.
    painter.drawImage(place, label.convertToFormat(QImage::Format_Grayscale8));
    painter.setPen(kEdge);
    // The frame starts one pixel above and left of the label, so its top and left lines do not
    // cover the label's first row and column.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    y += (label.height() + kGap) * scale;
  }
  painter.end();
  imgPreview_->setPixmap(picture);
}

void LabelPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Refits the picture to the new size from the kept images, without rendering the job again.
  showLabels();
}

}  // namespace vorn::ui
