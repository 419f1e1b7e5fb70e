#include "image/mono_resample.h"

#include <algorithm>
#include <vector>

namespace vorn::image {
namespace {

// Source pixel s spans [s × targets, (s + 1) × targets) and target pixel t
// spans [t × sources, (t + 1) × sources) on a common axis; a target pixel's
// weights are the lengths of those overlaps, which add up to `sources`.
struct AxisWeights {
  std::vector<std::uint32_t> first;  // per target pixel: its first source pixel
  std::vector<std::size_t> begin;    // per target pixel, and one past the last: where its weights are
  std::vector<std::uint64_t> weight;
};

AxisWeights WeighAxis(std::uint64_t sources, std::uint64_t targets) {
  AxisWeights axis;
  axis.first.reserve(targets);
  axis.begin.reserve(targets + 1);
  for (std::uint64_t t = 0; t < targets; ++t) {
    const std::uint64_t from = t * sources;
    const std::uint64_t to = from + sources;
    const std::uint64_t firstSource = from / targets;
    axis.first.push_back(static_cast<std::uint32_t>(firstSource));
    axis.begin.push_back(axis.weight.size());
    for (std::uint64_t s = firstSource; s * targets < to; ++s) {
      axis.weight.push_back(std::min((s + 1) * targets, to) - std::max(s * targets, from));
    }
  }
  axis.begin.push_back(axis.weight.size());
  return axis;
}

// Floyd–Steinberg: each dot's error (its level less the level printed) goes
// 7/16 to the right, 3/16 below left, 5/16 below and 1/16 below right. Levels
// and errors are whole sixteenths of a grey step, and the last share takes
// what the others' rounding left, so no error is lost; whole numbers keep the
// chain from one dot to the next short, which is what bounds the speed here.
class Diffusion {
 public:
  static constexpr std::int32_t kOne = 16;  // one grey step

  explicit Diffusion(std::uint32_t width) : current_(width + 2, 0), next_(width + 2, 0) {}

  // `level` in sixteenths of a grey step.
  bool black(std::uint32_t x, std::int32_t level) {
    const std::int32_t wanted = level + current_[x + 1];
    const bool dot = wanted < 128 * kOne;
    const std::int32_t error = wanted - (dot ? 0 : 255 * kOne);
    const std::int32_t right = error * 7 / 16;
    const std::int32_t belowLeft = error * 3 / 16;
    const std::int32_t below = error * 5 / 16;
    current_[x + 2] += right;
    next_[x] += belowLeft;
    next_[x + 1] += below;
    next_[x + 2] += error - right - belowLeft - below;
    return dot;
  }

  void nextRow() {
    current_.swap(next_);
    std::fill(next_.begin(), next_.end(), 0);
  }

 private:
  std::vector<std::int32_t> current_;  // index x + 1 holds dot x, so the neighbours need no bounds checks
  std::vector<std::int32_t> next_;
};

}  // namespace

MonoBitmap DrawStretched(std::span<const std::uint8_t> grey, std::uint32_t width, std::uint32_t height,
                         std::uint32_t targetWidth, std::uint32_t targetHeight, Colouring colouring) {
  MonoBitmap bitmap{targetWidth, targetHeight, std::vector<std::uint8_t>(std::size_t{targetWidth} * targetHeight)};
  const AxisWeights columns = WeighAxis(width, targetWidth);
  const AxisWeights rows = WeighAxis(height, targetHeight);
  // A dot's weighted sum is its average level times the whole area, width ×
  // height, which stays in 64 bits for any image within the pixel limit.
  const std::uint64_t area = std::uint64_t{width} * height;
  std::vector<std::uint64_t> rowSum(width);
  Diffusion diffusion(targetWidth);
  const double toSixteenths = static_cast<double>(Diffusion::kOne) / static_cast<double>(area);
  for (std::uint32_t y = 0; y < targetHeight; ++y) {
    std::fill(rowSum.begin(), rowSum.end(), 0);
    for (std::size_t w = rows.begin[y]; w < rows.begin[y + 1]; ++w) {
      const std::uint8_t* source = grey.data() + std::size_t{rows.first[y] + (w - rows.begin[y])} * width;
      const std::uint64_t weight = rows.weight[w];
      for (std::uint32_t x = 0; x < width; ++x) {
        rowSum[x] += source[x] * weight;
      }
    }
    std::uint8_t* out = bitmap.dots.data() + std::size_t{y} * targetWidth;
    for (std::uint32_t x = 0; x < targetWidth; ++x) {
      std::uint64_t sum = 0;
      const std::size_t begin = columns.begin[x];
      for (std::size_t w = begin; w < columns.begin[x + 1]; ++w) {
        sum += rowSum[columns.first[x] + (w - begin)] * columns.weight[w];
      }
      if (colouring == Colouring::Threshold) {
        out[x] = sum < 128 * area ? 1 : 0;
      } else {
        const auto level = static_cast<std::int32_t>(static_cast<double>(sum) * toSixteenths + 0.5);
        out[x] = diffusion.black(x, level) ? 1 : 0;
      }
    }
    diffusion.nextRow();
  }
  return bitmap;
}

}  // namespace vorn::image
