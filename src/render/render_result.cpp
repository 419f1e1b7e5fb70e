/*
 * Formats notes for display.
 */
#include "render/render_result.h"

namespace vorn::render {

std::string NotesText(const std::vector<RenderNote>& notes) {
  std::string text;
  for (const RenderNote& note : notes) {
    text += "line " + std::to_string(note.line) + ": " + note.text + "\n";
  }
  return text;
}

}  // namespace vorn::render
