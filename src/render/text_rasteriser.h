#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "render/font_files.h"
#include "render/label_image.h"

namespace vorn::render {

// Which face a text is drawn in.
enum class Typeface {
  kSans,  // proportional: the scalable fonts
  kMono,  // fixed cells: the printers' bitmap fonts
};

// The size of a text in dots. `height` is the character cell from the top of
// the highest letter to the bottom of the lowest. `width` is, for kMono, the
// cell width every character advances by (a character wider than one and a
// quarter cells, such as a Chinese one, takes two); for kSans the width of the
// letters relative to `height`: equal is the face's own shape, 0 the same.
struct TextStyle {
  Typeface face = Typeface::kSans;
  int height = 0;
  int width = 0;
};

// A text drawn upright on its own: as wide as its advances, `height` dots
// high, the cell's top at row 0. `missing` lists the characters no face holds
// (drawn as the face's empty box).
struct TextRun {
  LabelImage image;
  int baseline = 0;  // the row the letters stand on
  std::u32string missing;
};

// Draws text with FreeType from the font files, one bit a dot. A character
// the sans or mono face lacks is taken from the CJK face.
class TextRasteriser {
 public:
  explicit TextRasteriser(const FontFiles& files);
  ~TextRasteriser();
  TextRasteriser(const TextRasteriser&) = delete;
  TextRasteriser& operator=(const TextRasteriser&) = delete;

  // Empty when every face loaded, else which file could not be read.
  [[nodiscard]] const std::string& problem() const { return problem_; }

  // The text drawn, or nothing when the faces are not loaded, the size is
  // not positive, or the run would be larger than a label may be.
  [[nodiscard]] std::optional<TextRun> draw(std::u32string_view text, const TextStyle& style);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
  std::string problem_;
};

// UTF-8 text as characters; each byte that is not part of valid UTF-8 becomes
// U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

}  // namespace vorn::render
