/*
 * Turns an image file into a one-bit bitmap, or checks a BMP file's width, and reports each
 * outcome as a ConversionResult. ConvertImageToMono runs the chain in order: the file must exist,
 * its extension must name a kind, its bytes must read and decode, and both sides scaled by
 * ScaledSide must pass CheckImageSize. Only then is the decoded image flattened to a grey plane
 * and drawn stretched. ConvertToMonoBitmap writes that bitmap as a one-bit BMP, while
 * CheckImageWidth parses only the BMP layout, and Failure pairs each code with its message key.
 */
#include "image/image_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/bytes.h"
#include "core/file_system.h"
#include "image/bmp_decoder.h"
#include "image/grey_plane.h"
#include "image/image_file.h"
#include "image/mono_bmp.h"

namespace vorn::image {
namespace {

// Only NotConvertible keeps the detail; Ok falls through to NotConvertible too, so Failure never
// yields a success.
ConversionResult Failure(ConversionCode code, std::string detail = {}) {
  switch (code) {
    case ConversionCode::FileNotExist:
      return {code, "_Err_FileNotExist", {}};
    case ConversionCode::UnknownKind:
      return {code, "_E_IC", {}};
    case ConversionCode::TooWide:
      return {code, "_E_ITW", {}};
    case ConversionCode::NotConvertible:
    case ConversionCode::Ok:
      break;
  }
  return {ConversionCode::NotConvertible, "_Err_ImageToBitmap", std::move(detail)};
}

}  // namespace

std::uint64_t ScaledSide(std::uint32_t size, double scale) {
  const double scaled = std::nearbyint(static_cast<double>(size) * scale);  // the default mode: halves to even
  // Written as a negated comparison because any comparison with NaN is false, so a NaN product
  // lands here as well as a negative one.
  if (!(scaled >= 0.0)) {
    return 0;  // a negative or not-a-number scale
  }
  // Anything above the pixel limit is refused alike; the cap keeps the
  // conversion to an integer defined.
  return static_cast<std::uint64_t>(std::min(scaled, 1e15));
}

MonoConversion ConvertImageToMono(const std::string& source, double scale, Colouring colouring) {
  if (!FileExists(source)) {
    return {Failure(ConversionCode::FileNotExist), {}};
  }
  // The kind comes from the name alone, so a file with an unknown extension is never read.
  const std::optional<ImageKind> kind = ImageKindOf(source);
  if (!kind) {
    return {Failure(ConversionCode::UnknownKind), {}};
  }
  const std::optional<Bytes> file = ReadFileBytes(source);
  if (!file) {
    return {Failure(ConversionCode::NotConvertible, source + ": the file cannot be read"), {}};
  }
  DecodeResult decoded = DecodeImage(*kind, *file);
  if (!decoded.ok()) {
    return {Failure(ConversionCode::NotConvertible, source + ": " + decoded.reason), {}};
  }
  // Read out before the image is moved into GreyPlane below.
  const std::uint32_t width = decoded.image.width;
  const std::uint32_t height = decoded.image.height;
  const std::uint64_t targetWidth = ScaledSide(width, scale);
  const std::uint64_t targetHeight = ScaledSide(height, scale);
  const DecodeResult targetSize = CheckImageSize(targetWidth, targetHeight);
  if (!targetSize.ok()) {
    return {Failure(ConversionCode::NotConvertible, source + " scaled: " + targetSize.reason), {}};
  }
  // The grey plane keeps the decoded width and height; only the bitmap takes the target size.
  const std::vector<std::uint8_t> grey = GreyPlane(std::move(decoded.image));
  return {{},
          DrawStretched(grey, width, height, static_cast<std::uint32_t>(targetWidth),
                        static_cast<std::uint32_t>(targetHeight), colouring)};
}

ConversionResult ConvertToMonoBitmap(const std::string& source, const std::string& target, double scale,
                                     Colouring colouring) {
  MonoConversion conversion = ConvertImageToMono(source, scale, colouring);
  if (!conversion.ok()) {
    return std::move(conversion.result);
  }
  const int error = WriteMonoBmp(target, conversion.bitmap);
  if (error != 0) {
    return Failure(ConversionCode::NotConvertible, target + ": " + std::strerror(error));
  }
  return {};
}

ConversionResult CheckImageWidth(const std::string& path, std::uint32_t maxWidth) {
  if (!FileExists(path)) {
    return Failure(ConversionCode::FileNotExist);
  }
  const std::optional<Bytes> file = ReadFileBytes(path);
  if (!file) {
    return Failure(ConversionCode::NotConvertible, path + ": the file cannot be read");
  }
  // The extension is not looked at here, so a file that is no BMP fails as NotConvertible rather
  // than UnknownKind.
  BmpLayoutResult layout = ReadBmpLayout(*file);
  if (!layout.ok()) {
    return Failure(ConversionCode::NotConvertible, path + ": " + layout.failure.reason);
  }
  // A width equal to maxWidth passes.
  if (layout.layout.width > maxWidth) {
    return Failure(ConversionCode::TooWide);
  }
  return {};
}

}  // namespace vorn::image
