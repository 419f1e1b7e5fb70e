#pragma once

#include <cstdint>
#include <string>

#include "image/mono_bitmap.h"
#include "image/mono_resample.h"

namespace vorn::image {

// How an image conversion or width check ended. The window shows the text of
// `messageKey` in an error box titled "_MSG_Title_Error"; this layer shows
// nothing.
enum class ConversionCode {
  Ok,
  FileNotExist,    // "_Err_FileNotExist": the file is missing
  UnknownKind,     // "_E_IC": the extension is none of .bmp .jpg .jpeg .png .gif
  NotConvertible,  // "_Err_ImageToBitmap": damaged, truncated, unsupported, too large, not written
  TooWide,         // "_E_ITW": wider than the printer prints
};

struct [[nodiscard]] ConversionResult {
  ConversionCode code = ConversionCode::Ok;
  std::string messageKey;  // empty on success
  // For NotConvertible: the file's path, ": " and the reason in words (for
  // example "/home/op/logo.png: the PNG file ends before the image does"), to
  // put after the message's text or in the diagnostic log. Empty otherwise.
  std::string detail;

  [[nodiscard]] bool ok() const { return code == ConversionCode::Ok; }
};

// The scaled size of one side: size × scale, rounded to the nearest integer,
// halves to the even one (5 × 1.5 = 7.5 gives 8, 3 × 1.5 = 4.5 gives 4).
[[nodiscard]] std::uint64_t ScaledSide(std::uint32_t size, double scale);

// The bitmap a conversion makes, or why it could not be made.
struct [[nodiscard]] MonoConversion {
  ConversionResult result;
  MonoBitmap bitmap;
  [[nodiscard]] bool ok() const { return result.ok(); }
};

// Loads the image at `source` and draws it as ConvertToMonoBitmap does,
// without writing a file: what a preview shows is what would be stored.
[[nodiscard]] MonoConversion ConvertImageToMono(const std::string& source, double scale,
                                                Colouring colouring = Colouring::Threshold);

// Loads the image at `source` (its kind by the extension; a GIF by its first
// frame), draws it stretched onto a one-bit bitmap of its width and height
// each scaled by `scale`, and writes that as a one-bit BMP file at `target`
// (normally ConvertedImagePath). A scaled size of 0, or above kMaxImagePixels,
// is NotConvertible.
[[nodiscard]] ConversionResult ConvertToMonoBitmap(const std::string& source, const std::string& target, double scale,
                                                   Colouring colouring = Colouring::Threshold);

// Ok when the BMP file at `path` is at most `maxWidth` dots wide; TooWide
// ("_E_ITW") when wider, FileNotExist when missing, NotConvertible when it is
// no BMP file this program reads. Only the headers are read.
[[nodiscard]] ConversionResult CheckImageWidth(const std::string& path, std::uint32_t maxWidth);

}  // namespace vorn::image
