/*
 * Keeps a one-bit label in a packed byte vector and gives bounds-checked access to single dots,
 * clipped rectangle fills, a count of black dots and a half turn. Blank is the checked way in: it
 * tests SizeAllowed before the private constructor allocates.
 */
#include "render/label_image.h"

#include <algorithm>
#include <bit>

namespace vorn::render {

LabelImage::LabelImage(int width, int height)
    : width_(width),
      height_(height),
      rowBytes_((width + 7) / 8),
      bits_(static_cast<std::size_t>(rowBytes_) * static_cast<std::size_t>(height), 0) {}

// It takes long long so callers can test sizes before narrowing them to int.
bool LabelImage::SizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxLabelWidthDots && height <= kMaxLabelHeightDots;
}

std::optional<LabelImage> LabelImage::Blank(int width, int height) {
  if (!SizeAllowed(width, height)) return std::nullopt;
  return LabelImage(width, height);
}

bool LabelImage::black(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return (row(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

void LabelImage::set(int x, int y, DrawMode mode) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t& byte = bits_[static_cast<std::size_t>(y) * rowBytes_ + x / 8];
  const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
  switch (mode) {
    case DrawMode::kBlack:
      byte |= bit;
      break;
    case DrawMode::kWhite:
      byte &= static_cast<std::uint8_t>(~bit);
      break;
    case DrawMode::kXor:
      byte ^= bit;
      break;
  }
}

void LabelImage::fill(long long x, long long y, long long w, long long h, DrawMode mode) {
  const long long left = std::max(0LL, x);
  const long long top = std::max(0LL, y);
  // Clipping is worked out in long long, so x + w cannot overflow; a negative w or h leaves right
  // before left and nothing is filled.
  const long long right = std::min<long long>(width_, x + w);
  const long long bottom = std::min<long long>(height_, y + h);
  for (long long row = top; row < bottom; ++row) {
    for (long long column = left; column < right; ++column) {
      set(static_cast<int>(column), static_cast<int>(row), mode);
    }
  }
}

bool LabelImage::contains(long long x, long long y, long long w, long long h) const {
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width_ && y + h <= height_;
}

std::size_t LabelImage::blackCount() const {
  std::size_t count = 0;
  // The count includes padding bits, but set never touches them, so they stay 0.
  for (std::uint8_t byte : bits_) count += static_cast<std::size_t>(std::popcount(byte));
  return count;
}

LabelImage LabelImage::turnedHalf() const {
  LabelImage turned(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (black(x, y)) turned.set(width_ - 1 - x, height_ - 1 - y);
    }
  }
  return turned;
}

}  // namespace vorn::render
