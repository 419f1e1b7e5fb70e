/*
 * Wraps text into a block and draws each line through the rasteriser onto one picture, then turns
 * it. WrappedLines decides breaks by drawing candidate lines and comparing their width with the
 * block's width. DrawTextBlock sizes the picture from maxLines, stamps each line with its
 * justification, and reports characters that no font holds.
 */
#include "render/text_block.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "render/label_drawing.h"

namespace vorn::render {

namespace {

// The text's lines as they fit the width, measured by drawing them.
std::vector<std::u32string> WrappedLines(TextRasteriser& text, std::u32string_view characters, const TextStyle& style,
                                         long long width) {
  const auto fits = [&](const std::u32string& line) {
    // A draw that fails counts as not fitting.
    const std::optional<TextRun> run = text.draw(line, style);
    return run && run->image.width() <= width;
  };
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  // Using <= keeps a last empty line after a trailing '\n', and gives one empty line for empty
  // text.
  while (start <= characters.size()) {
    const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
    const std::u32string_view paragraph = characters.substr(start, end - start);
    std::u32string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(U' ', at), paragraph.size());
      const std::u32string word(paragraph.substr(at, space - at));
      const std::u32string joined = line.empty() ? word : line + U' ' + word;
      if (fits(joined)) {
        line = joined;
      } else if (!line.empty() && fits(word)) {
        lines.push_back(line);
        line = word;
      } else {
        // A word wider than the block: as many characters a line as fit.
        if (!line.empty()) lines.push_back(line);
        line.clear();
        for (char32_t c : word) {
          // Each character starts a new line once the next one would not fit; a single character
          // wider than the block still takes a line alone.
          if (!line.empty() && !fits(line + c)) {
            lines.push_back(line);
            line.clear();
          }
          line.push_back(c);
        }
      }
      at = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

TextField DrawTextBlock(TextRasteriser* text, std::u32string_view characters, const TextStyle& style,
                        const TextBlock& block, int quarterTurns) {
  TextField field;
  const int lineHeight = style.height + block.lineSpacing;
  const int lines = std::max(1, block.maxLines);
  std::optional<LabelImage> picture =
      text == nullptr || block.width <= 0 || lineHeight <= 0 || block.width > kMaxLabelWidthDots
          ? std::nullopt
          : LabelImage::Blank(static_cast<int>(block.width), lines * lineHeight - std::max(0, block.lineSpacing));
  if (!picture) {
    field.problems.push_back("the text cannot be drawn at this size");
    return field;
  }
  const std::vector<std::u32string> wrapped = WrappedLines(*text, characters, style, block.width);
  std::u32string missing;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    // With overprintExcess false, lines past maxLines are dropped.
    if (i >= static_cast<std::size_t>(lines) && !block.overprintExcess) break;
    const std::optional<TextRun> run = text->draw(wrapped[i], style);
    if (!run) continue;
    // The baseline comes from the first line, and stays 0 when that line fails to draw.
    if (i == 0) field.baseline = run->baseline;
    missing += run->missing;
    const long long room = block.width - run->image.width();
    const long long left = block.justify == Justify::kCentre ? room / 2 : block.justify == Justify::kRight ? room : 0;
    // Extra lines take the last line's row, and the kOr stamp merges them onto it.
    const long long top = static_cast<long long>(std::min<std::size_t>(i, lines - 1)) * lineHeight;
    Stamp(*picture, run->image, left, top, StampMode::kOr);
  }
  for (char32_t c : missing) {
    field.problems.push_back("no font holds U+" + [c] {
      char code[12];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
      return std::string(code);
    }());
  }
  // Turned gives nothing when the turned block exceeds the limits, for instance a quarter turn of
  // a block taller than 2496 dots.
  field.picture = Turned(*picture, quarterTurns);
  return field;
}

}  // namespace vorn::render
