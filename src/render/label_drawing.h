#pragma once

#include <optional>
#include <string_view>

#include "render/label_image.h"
#include "render/render_settings.h"

namespace vorn::render {

// How a picture's dots meet the label.
enum class StampMode {
  kOverwrite,  // every dot of the picture, black or white, replaces the label's
  kOr,         // black dots are added
  kXor,        // black dots change the label's colour
  kWhite,      // black dots are made white
};

// The picture turned `quarterTurns` quarter turns clockwise; nothing when the
// turned picture would be larger than a label may be.
[[nodiscard]] std::optional<LabelImage> Turned(const LabelImage& picture, int quarterTurns);

// Puts the picture on the label with its top left at (x, y); dots off the
// label are left out.
void Stamp(LabelImage& label, const LabelImage& picture, long long x, long long y, StampMode mode);

// A box outline w × h dots from (x, y), its lines `thickness` dots thick
// inside the box; a thickness of half the smaller side or more fills it.
void DrawBox(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
             DrawMode mode = DrawMode::kBlack);

// A picture stored by name: the name as given, else compared without case and
// without a storage prefix ("E:", "R:") or extension. A one-bit BMP file or
// the file manager's image record is read; nothing for a missing name or a
// file that is neither.
[[nodiscard]] std::optional<LabelImage> StoredPicture(const StoredFiles* stored, std::string_view name);

// Whether the name (found as StoredPicture finds it) is stored without
// content: the printer knows the file but does not keep what it holds.
[[nodiscard]] bool StoredWithoutContent(const StoredFiles* stored, std::string_view name);

// What stands in for a stored picture without content: an empty frame an
// inch square at `dpi`.
[[nodiscard]] LabelImage EmptyFrame(int dpi);

}  // namespace vorn::render
