#pragma once

#include <string>
#include <vector>

#include "render/label_image.h"

namespace vorn::render {

// Something in a job the renderer did not draw as stated: a command it does
// not know, a bad value, a field that fell partly off the label. `line` is the
// job's line (from 1) the command stands on.
struct RenderNote {
  int line = 0;
  std::string text;
};

// One label the job prints, with the number of copies it asks for; 0 copies
// for the label a job drew but ended without printing (kept for a preview).
struct RenderedLabel {
  LabelImage image;
  int copies = 1;
};

// What a job renders to: its labels in print order, and the notes. A refused
// job (a label larger than the renderer draws) has no labels and says why in
// its notes; so does a job that draws nothing.
struct RenderResult {
  std::vector<RenderedLabel> labels;
  std::vector<RenderNote> notes;
  bool refused = false;

  void note(int line, std::string text) { notes.push_back(RenderNote{line, std::move(text)}); }
};

// The notes as text, one "line N: TEXT" a line.
[[nodiscard]] std::string NotesText(const std::vector<RenderNote>& notes);

}  // namespace vorn::render
