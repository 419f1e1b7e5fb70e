/*
 * Shows a chosen image twice inside a group box: the original, shrunk into a fixed square, and the
 * one-bit bitmap it converts to, at its own size in a scroll area, along with the bitmap's size
 * and a warning when the image cannot be used. showImage clears everything, converts the file and
 * keeps in refusal_ the language key of the reason for refusal, or an empty string. The width
 * check asks for the printer resolution only for widths between the two fixed limits, and it keeps
 * the answer for later images.
 */
#include "ui/transfer/image_preview.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

#include "app/file_store.h"
#include "core/text_helpers.h"
#include "image/image_conversion.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// The original is shown shrunk to this box; the bitmap at its own size in a
// scrolled area of the same height.
constexpr int kOriginalSide = 200;
constexpr int kConvertedWidth = 360;
// Widths every printer takes, and none takes.
constexpr std::uint32_t kFitsAnyPrinter = 864;
constexpr std::uint32_t kFitsNoPrinter = 1248;

// Black dots become grey 0 and white dots 255, one byte per pixel, written straight into each scan
// line.
QImage dotsImage(const image::MonoBitmap& bitmap) {
  QImage picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.height), QImage::Format_Grayscale8);
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    uchar* line = picture.scanLine(static_cast<int>(y));
    for (std::uint32_t x = 0; x < bitmap.width; ++x) line[x] = bitmap.black(x, y) ? 0 : 255;
  }
  return picture;
}

}  // namespace

ImagePreview::ImagePreview(App& app, ResolutionQuery askResolution, QWidget* parent)
    : QGroupBox(parent), app_(app), askResolution_(std::move(askResolution)) {
  setObjectName("gpbPreview");
  setTitle(toQt(app_.ReadLangText("FormDLFile_gpbPreview")));
  auto* grid = new QGridLayout(this);
  original_ = new QLabel(this);
  original_->setObjectName("imgOriginal");
  original_->setFixedSize(kOriginalSide, kOriginalSide);
  original_->setAlignment(Qt::AlignCenter);
  original_->setFrameShape(QFrame::StyledPanel);
  // Made without a parent; setWidget below gives the scroll area ownership of it.
  converted_ = new QLabel;
  converted_->setObjectName("imgConverted");
  convertedArea_ = new QScrollArea(this);
  convertedArea_->setFixedSize(kConvertedWidth, kOriginalSide);
  convertedArea_->setWidget(converted_);
  convertedArea_->setAlignment(Qt::AlignCenter);
  size_ = new QLabel(this);
  size_->setObjectName("lblPreviewSize");
  widthCheck_ = new QLabel(this);
  widthCheck_->setObjectName("lblWidthCheck");
  widthCheck_->setWordWrap(true);
  widthCheck_->setStyleSheet("color: #b00020;");
  auto* originalCaption = new QLabel(toQt(app_.ReadLangText("FormDLFile_lblPreviewOriginal")), this);
  auto* convertedCaption = new QLabel(toQt(app_.ReadLangText("FormDLFile_lblPreviewConverted")), this);
  grid->addWidget(originalCaption, 0, 0);
  grid->addWidget(convertedCaption, 0, 1);
  grid->addWidget(original_, 1, 0);
  grid->addWidget(convertedArea_, 1, 1);
  grid->addWidget(size_, 2, 0, 1, 2);
  grid->addWidget(widthCheck_, 3, 0, 1, 2);
  // Run once at construction so the labels and refusal_ start out empty.
  clear();
}

void ImagePreview::clear() {
  original_->clear();
  converted_->clear();
  // Shrinking the label to nothing drops the scroll range left over from the previous bitmap.
  converted_->resize(0, 0);
  size_->clear();
  widthCheck_->clear();
  refusal_.clear();
}

void ImagePreview::showImage(const QString& path, double scale) {
  clear();
  // An empty path leaves the preview cleared and refusal_ empty.
  if (path.isEmpty()) return;
  const QImage original(path);
  // A file QImage cannot read leaves the original box empty, but the conversion below still reads
  // the path itself.
  if (!original.isNull()) {
    original_->setPixmap(
        QPixmap::fromImage(original.scaled(kOriginalSide, kOriginalSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
  }
  const image::MonoConversion conversion = image::ConvertImageToMono(fromQt(path), scale);
  if (!conversion.ok()) {
    refusal_ = conversion.result.messageKey;
    widthCheck_->setText(
        toQt(app_.ReadLangText(refusal_) + (conversion.result.detail.empty() ? "" : "\n" + conversion.result.detail)));
    return;
  }
  const image::MonoBitmap& bitmap = conversion.bitmap;
  converted_->setPixmap(QPixmap::fromImage(dotsImage(bitmap)));
  converted_->resize(converted_->pixmap().size());
  std::string size = ReplaceFirst(app_.ReadLangText("FormDLFile_lblPreviewSize"), "{0}", std::to_string(bitmap.width));
  // The first "{0}" takes the width and the first "{1}" the height, for example 400 and 240.
  size_->setText(toQt(ReplaceFirst(std::move(size), "{1}", std::to_string(bitmap.height))));
  refusal_ = check(bitmap.width);
  if (!refusal_.empty()) widthCheck_->setText(toQt(app_.ReadLangText(refusal_)));
}

// A width of 800 passes and 1300 is refused without asking anything; 1000 asks for the resolution,
// only the first time, and is compared against MaxImageWidth for it.
std::string ImagePreview::check(std::uint32_t width) {
  if (width <= kFitsAnyPrinter) return {};
  if (width > kFitsNoPrinter) return "_E_ITW";
  if (!resolution_) resolution_ = askResolution_();
  return width > MaxImageWidth(*resolution_) ? "_E_ITW" : "";
}

}  // namespace vorn::ui
