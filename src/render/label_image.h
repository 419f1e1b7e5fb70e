#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::render {

// The largest label the renderer draws, in dots. The widest Vorn print head is
// 1248 dots (104 mm at 300 dpi); the width limit is twice that, so a job that
// states a wider label than its printer prints is still drawn (and clipped by
// nobody), while a label wider than any printer could take is refused. The
// height limit is one metre at 300 dpi. The full label is then 3 MB at most
// (one bit a dot), and a size beyond the limits is refused before anything is
// allocated.
inline constexpr int kMaxLabelWidthDots = 2496;
inline constexpr int kMaxLabelHeightDots = 11811;

// How a drawn dot meets the dot already there.
enum class DrawMode {
  kBlack,  // the dot becomes black
  kWhite,  // the dot becomes white
  kXor,    // the dot changes colour
};

// A one-bit label at the printer's resolution: `width` × `height` dots, rows
// from the top, each packed into `rowBytes` bytes, the leftmost dot in the
// most significant bit, a set bit for a black dot.
class LabelImage {
 public:
  LabelImage() = default;

  // A white label of width × height dots, or nothing when a side is not
  // positive or above the limits.
  [[nodiscard]] static std::optional<LabelImage> Blank(int width, int height);
  // Whether a label of width × height dots is within the limits.
  [[nodiscard]] static bool SizeAllowed(long long width, long long height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] int rowBytes() const { return rowBytes_; }
  [[nodiscard]] const std::vector<std::uint8_t>& rows() const { return bits_; }
  [[nodiscard]] const std::uint8_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * rowBytes_; }

  [[nodiscard]] bool black(int x, int y) const;
  // Sets one dot; a dot outside the label is left out.
  void set(int x, int y, DrawMode mode = DrawMode::kBlack);
  // Fills the rectangle of w × h dots from (x, y), clipped to the label.
  void fill(long long x, long long y, long long w, long long h, DrawMode mode = DrawMode::kBlack);
  // Whether the rectangle of w × h dots from (x, y) lies wholly on the label.
  [[nodiscard]] bool contains(long long x, long long y, long long w, long long h) const;
  // The number of black dots.
  [[nodiscard]] std::size_t blackCount() const;
  // The label turned half a turn.
  [[nodiscard]] LabelImage turnedHalf() const;

 private:
  LabelImage(int width, int height);

  int width_ = 0;
  int height_ = 0;
  int rowBytes_ = 0;
  std::vector<std::uint8_t> bits_;
};

}  // namespace vorn::render
