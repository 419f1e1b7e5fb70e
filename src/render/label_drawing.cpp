/*
 * Draws onto LabelImage: it turns pictures by quarter turns, stamps one image onto another with
 * clipping and a combine mode, outlines boxes, and loads stored pictures by name. StoredPicture
 * and StoredWithoutContent find a name the same way: the exact key first, then a comparison
 * through BareName. FilePicture reads the bytes, choosing the BMP reader or the image record. Each
 * new image comes from LabelImage::Blank, so a size beyond the label limits yields nothing instead
 * of an allocation.
 */
#include "render/label_drawing.h"

#include <algorithm>
#include <span>

#include "image/mono_bmp.h"
#include "render/job_values.h"

namespace vorn::render {

std::optional<LabelImage> Turned(const LabelImage& picture, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  const int w = picture.width();
  const int h = picture.height();
  if (turns == 0) return picture;
  const bool sideways = turns % 2 == 1;
  // An odd number of quarter turns swaps the sides, so a 100 × 30 picture becomes 30 × 100; Blank
  // refuses a result beyond the limits.
  std::optional<LabelImage> turned = LabelImage::Blank(sideways ? h : w, sideways ? w : h);
  if (!turned) return std::nullopt;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!picture.black(x, y)) continue;
      // Clockwise: one quarter turn sends the top left dot (0, 0) to the top right (h - 1, 0), and
      // three send it to the bottom left (0, w - 1).
      if (turns == 1) turned->set(h - 1 - y, x);
      if (turns == 2) turned->set(w - 1 - x, h - 1 - y);
      if (turns == 3) turned->set(y, w - 1 - x);
    }
  }
  return turned;
}

void Stamp(LabelImage& label, const LabelImage& picture, long long x, long long y, StampMode mode) {
  // Only the part that lands on the label is visited: a picture 10 wide stamped at x = -3 on a
  // label 8 wide reads columns 3 to 9 into label columns 0 to 6.
  const long long top = std::max(0LL, -y);
  const long long left = std::max(0LL, -x);
  const long long bottom = std::min<long long>(picture.height(), label.height() - y);
  const long long right = std::min<long long>(picture.width(), label.width() - x);
  for (long long row = top; row < bottom; ++row) {
    for (long long column = left; column < right; ++column) {
      const bool black = picture.black(static_cast<int>(column), static_cast<int>(row));
      const auto at = [&](DrawMode drawMode) {
        label.set(static_cast<int>(x + column), static_cast<int>(y + row), drawMode);
      };
      switch (mode) {
        case StampMode::kOverwrite:
          at(black ? DrawMode::kBlack : DrawMode::kWhite);
          break;
        case StampMode::kOr:
          if (black) at(DrawMode::kBlack);
          break;
        case StampMode::kXor:
          if (black) at(DrawMode::kXor);
          break;
        case StampMode::kWhite:
          if (black) at(DrawMode::kWhite);
          break;
      }
    }
  }
}

void DrawBox(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
             DrawMode mode) {
  if (w <= 0 || h <= 0 || thickness <= 0) return;
  // When the lines would meet, the whole box is filled: w = 10, h = 6, thickness 3 gives 6 >= 6,
  // one fill.
  if (thickness * 2 >= std::min(w, h)) {
    label.fill(x, y, w, h, mode);
    return;
  }
  label.fill(x, y, w, thickness, mode);
  label.fill(x, y + h - thickness, w, thickness, mode);
  // The side lines run between the top and bottom lines, so no dot is filled twice; under kXor a
  // second fill would undo the first.
  label.fill(x, y + thickness, thickness, h - 2 * thickness, mode);
  label.fill(x + w - thickness, y + thickness, thickness, h - 2 * thickness, mode);
}

namespace {

// The name without storage prefix and extension, in upper case.
std::string BareName(std::string_view name) {
  // A ':' as second character marks a storage prefix: "E:LOGO.BMP" becomes "LOGO" once the
  // extension is cut at the last dot.
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return UpperAscii(name);
}

// The image record: bytes per row R and row groups G (two bytes each,
// little-endian), then G × 8 rows of R bytes, a set bit for a black dot.
std::optional<LabelImage> RecordPicture(const std::vector<std::uint8_t>& file) {
  if (file.size() < 4) return std::nullopt;
  const int rowBytes = file[0] | (file[1] << 8);
  const int rows = (file[2] | (file[3] << 8)) * 8;
  // The size must match exactly: R = 2 and G = 1 give 8 rows of 2 bytes, 20 bytes in all, a
  // picture 16 dots wide; Blank refuses a zero R or G.
  if (file.size() != 4 + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(rows)) return std::nullopt;
  std::optional<LabelImage> picture = LabelImage::Blank(rowBytes * 8, rows);
  if (!picture) return std::nullopt;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < rowBytes * 8; ++x) {
      if ((file[4 + static_cast<std::size_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0) picture->set(x, y);
    }
  }
  return picture;
}

std::optional<LabelImage> FilePicture(const std::vector<std::uint8_t>& file) {
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
    image::MonoBitmapRead read = image::ReadMonoBitmap(std::span<const std::uint8_t>(file));
    if (!read.ok()) return std::nullopt;
    std::optional<LabelImage> picture =
        LabelImage::Blank(static_cast<int>(read.bitmap.width), static_cast<int>(read.bitmap.height));
    if (!picture) return std::nullopt;
    for (std::uint32_t y = 0; y < read.bitmap.height; ++y) {
      for (std::uint32_t x = 0; x < read.bitmap.width; ++x) {
        if (read.bitmap.black(x, y)) picture->set(static_cast<int>(x), static_cast<int>(y));
      }
    }
    return picture;
  }
  return RecordPicture(file);
}

}  // namespace

std::optional<LabelImage> StoredPicture(const StoredFiles* stored, std::string_view name) {
  if (stored == nullptr) return std::nullopt;
  if (const auto exact = stored->find(std::string(name)); exact != stored->end()) return FilePicture(exact->second);
  const std::string bare = BareName(name);
  // The first match in the map's sorted order is read; if it cannot be read, no later match is
  // tried.
  for (const auto& [storedName, file] : *stored) {
    if (BareName(storedName) == bare) return FilePicture(file);
  }
  return std::nullopt;
}

bool StoredWithoutContent(const StoredFiles* stored, std::string_view name) {
  if (stored == nullptr) return false;
  // An exact key decides alone; otherwise any stored name with the same bare name and no bytes
  // counts.
  if (const auto exact = stored->find(std::string(name)); exact != stored->end()) return exact->second.empty();
  const std::string bare = BareName(name);
  return std::any_of(stored->begin(), stored->end(),
                     [&](const auto& file) { return BareName(file.first) == bare && file.second.empty(); });
}

LabelImage EmptyFrame(int dpi) {
  constexpr int kFrameLine = 2;
  LabelImage frame = *LabelImage::Blank(dpi, dpi);
  DrawBox(frame, 0, 0, dpi, dpi, kFrameLine);
  return frame;
}

}  // namespace vorn::render
