/*
 * Draws one line of text and turns it, and positions turned fields around their anchor.
 */
#include "render/text_field.h"

#include <cstdio>

#include "render/label_drawing.h"

namespace vorn::render {

TextField DrawTextField(TextRasteriser* text, std::u32string_view characters, const TextStyle& style,
                        int quarterTurns) {
  TextField field;
  std::optional<TextRun> run = text != nullptr ? text->draw(characters, style) : std::nullopt;
  if (run) field.picture = Turned(run->image, quarterTurns);
  if (!field.picture) {
    field.problems.push_back("the text cannot be drawn at this size");
    return field;
  }
  // The baseline is the unturned run's, whatever the turn.
  field.baseline = run->baseline;
  for (char32_t missing : run->missing) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
    field.problems.push_back(std::string("no font holds ") + code);
  }
  return field;
}

std::pair<long long, long long> AnchoredTopLeft(long long x, long long y, const LabelImage& turned, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  // For a 100 × 30 field anchored at (200, 50), one quarter turn gives (100, 50) and a half turn
  // (100, 20); -1 turns counts as 3.
  return {turns == 1 || turns == 2 ? x - turned.width() : x, turns == 2 || turns == 3 ? y - turned.height() : y};
}

}  // namespace vorn::render
