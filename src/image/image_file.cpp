/*
 * Chooses an image kind from a file name's extension and hands the file's bytes to the matching
 * decoder. Only the ASCII letters A to Z are lowered, so ".PNG" and ".Png" both match while any
 * other byte passes unchanged.
 */
#include "image/image_file.h"

#include <algorithm>
#include <filesystem>

#include "image/bmp_decoder.h"
#include "image/gif_decoder.h"
#include "image/jpeg_decoder.h"
#include "image/png_decoder.h"

namespace vorn::image {

std::optional<ImageKind> ImageKindOf(const std::string& path) {
  // extension() keeps the leading dot, and it is empty for a name without one, which then matches
  // no kind.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  if (extension == ".bmp") {
    return ImageKind::Bmp;
  }
  if (extension == ".jpg" || extension == ".jpeg") {
    return ImageKind::Jpeg;
  }
  if (extension == ".png") {
    return ImageKind::Png;
  }
  if (extension == ".gif") {
    return ImageKind::Gif;
  }
  return std::nullopt;
}

DecodeResult DecodeImage(ImageKind kind, std::span<const std::uint8_t> file) {
  switch (kind) {
    case ImageKind::Bmp:
      return DecodeBmp(file);
    case ImageKind::Jpeg:
      return DecodeJpeg(file);
    case ImageKind::Png:
      return DecodePng(file);
    case ImageKind::Gif:
      return DecodeGif(file);
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer.
  return DecodeFailure(DecodeError::Unsupported, "unknown image kind");
}

}  // namespace vorn::image
