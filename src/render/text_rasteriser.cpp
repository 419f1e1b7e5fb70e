/*
 * Turns a run of characters into a one-bit image with FreeType, sized so that the face's
 * ascender-to-descender span fills the requested cell height. The constructor starts the library
 * and opens the sans, mono and CJK faces, recording a message for each one that fails, and draw
 * refuses to work while that message is non-empty. draw sizes the chosen face and the CJK face,
 * then places every character along a pen kept in 1/64 dot, falling back to the CJK face for
 * characters the first face lacks. Only then does it allocate the image and render each glyph onto
 * it at the shared baseline. DecodeUtf8 turns UTF-8 bytes into the characters draw takes.
 */
#include "render/text_rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <vector>

namespace vorn::render {

// Owns the FreeType library and the three faces; a face left null failed to open.
struct TextRasteriser::Faces {
  FT_Library library = nullptr;
  FT_Face sans = nullptr;
  FT_Face mono = nullptr;
  FT_Face cjk = nullptr;

  // Faces are released before the library that created them, as FreeType requires; null members
  // are skipped, so a partly failed constructor still cleans up.
  ~Faces() {
    for (FT_Face face : {sans, mono, cjk}) {
      if (face != nullptr) FT_Done_Face(face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

// One character placed on the run: its face and glyph, and where its cell
// starts, in dots from the run's left edge.
struct PlacedGlyph {
  FT_Face face = nullptr;
  FT_UInt index = 0;
  long left = 0;
};

// Sets the face's size so that its ascender-to-descender span is `height` dots
// and its letters are `emWidth / emHeight` as wide as the face draws them.
bool SetSize(FT_Face face, double emWidth, double emHeight) {
  // Converts to 26.6 fixed point: 20.48 dots becomes lround(1310.72) = 1311. At 72 dpi one point
  // is one dot, so these em sizes are in dots. A size that rounds to zero fails before FreeType is
  // called.
  const auto width = static_cast<FT_F26Dot6>(std::lround(emWidth * 64));
  const auto height = static_cast<FT_F26Dot6>(std::lround(emHeight * 64));
  return width > 0 && height > 0 && FT_Set_Char_Size(face, width, height, 72, 72) == 0;
}

// The em size (in dots) that makes the face's cell `height` dots high.
double EmForCellHeight(FT_Face face, int height) {
  // Example: height 24, 2048 units per em, ascender 1900 and descender −500 give a span of 2400
  // and an em of 24 × 2048 / 2400 = 20.48 dots. A face with no span uses the height itself as the
  // em.
  const double span = static_cast<double>(face->ascender - face->descender);
  return span > 0 ? height * face->units_per_EM / span : height;
}

// The advance of "M" in font units: a monospaced face's cell width.
double CellAdvanceUnits(FT_Face face) {
  FT_Fixed advance = 0;
  const FT_UInt index = FT_Get_Char_Index(face, U'M');
  // When the face has no "M", or its advance can't be read, 0.6 em is assumed.
  if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0 || advance <= 0) {
    return face->units_per_EM * 0.6;
  }
  return static_cast<double>(advance);
}

// Copies a monochrome glyph bitmap onto the run. Bits are read most significant first, each row
// starts `pitch` bytes after the last, and the bitmap's top-left comes from the pen position and
// the baseline plus FreeType's bearings.
void DrawGlyph(LabelImage& run, FT_GlyphSlot slot, long penX, long baseline) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const long left = penX + slot->bitmap_left;
  const long top = baseline - slot->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      if ((bits[column / 8] & (0x80 >> (column % 8))) != 0) {
        run.set(static_cast<int>(left + column), static_cast<int>(top + row));
      }
    }
  }
}

}  // namespace

TextRasteriser::TextRasteriser(const FontFiles& files) : faces_(std::make_unique<Faces>()) {
  // On failure the library pointer is reset so the destructor doesn't release it, and no face is
  // opened.
  if (FT_Init_FreeType(&faces_->library) != 0) {
    faces_->library = nullptr;
    problem_ = "FreeType could not be started";
    return;
  }
  const std::pair<FT_Face*, const std::string*> wanted[] = {
      {&faces_->sans, &files.sans}, {&faces_->mono, &files.mono}, {&faces_->cjk, &files.cjk}};
  for (const auto& [face, path] : wanted) {
    if (FT_New_Face(faces_->library, path->c_str(), 0, face) != 0) {
      *face = nullptr;
      // Messages are joined with ", ", so problem() names every file that failed.
      problem_ += (problem_.empty() ? "" : ", ") + ("the font file " + *path + " could not be read");
    }
  }
}

TextRasteriser::~TextRasteriser() = default;

std::optional<TextRun> TextRasteriser::draw(std::u32string_view text, const TextStyle& style) {
  // A face that failed to open is null, so any recorded problem stops drawing here, before a face
  // is used.
  if (!problem_.empty() || style.height <= 0 || style.width < 0) return std::nullopt;
  FT_Face primary = style.face == Typeface::kMono ? faces_->mono : faces_->sans;
  const double emHeight = EmForCellHeight(primary, style.height);
  double emWidth = emHeight;
  if (style.face == Typeface::kMono) {
    // Scales the em so that the face's "M" advances exactly `width` dots: width 12, 2048 units per
    // em and an advance of 1229 give an em about 20 dots wide.
    emWidth = style.width * primary->units_per_EM / CellAdvanceUnits(primary);
  } else if (style.width > 0) {
    // Sans letters are stretched by width/height; width 0 keeps emWidth equal to emHeight, which
    // is the face's own shape.
    emWidth = emHeight * style.width / style.height;
  }
  // The CJK face gets the same size, so fallback glyphs match the primary ones.
  if (!SetSize(primary, emWidth, emHeight) || !SetSize(faces_->cjk, emWidth, emHeight)) return std::nullopt;

  TextRun run;
  std::vector<PlacedGlyph> glyphs;
  long pen = 0;  // in 1/64 dot
  for (char32_t character : text) {
    PlacedGlyph glyph{primary, FT_Get_Char_Index(primary, character), 0};
    // Fallback order is the primary face, then CJK. A character that neither face has keeps the
    // primary face's glyph 0 and is listed in `missing`.
    if (glyph.index == 0) {
      glyph = PlacedGlyph{faces_->cjk, FT_Get_Char_Index(faces_->cjk, character), 0};
      if (glyph.index == 0) {
        glyph.face = primary;
        run.missing.push_back(character);
      }
    }
    FT_Fixed advance = 0;
    if (FT_Get_Advance(glyph.face, glyph.index, FT_LOAD_TARGET_MONO, &advance) != 0) advance = 0;
    // FT_Get_Advance gives 16.16 when it scales; dropping 10 bits leaves 26.6, so 12 dots (786432)
    // becomes 768.
    const long advance64 = static_cast<long>(advance >> 10);  // 16.16 to 26.6
    // Rounds the pen to the nearest dot: pen 100 (1.56 dots) gives 132 >> 6 = 2.
    glyph.left = (pen + 32) >> 6;
    if (style.face == Typeface::kMono) {
      // 80 in 26.6 is 1.25 dots per unit of width, so a glyph more than 1.25 cells wide takes two
      // cells. With width 12 and an advance of 16 dots (1024 > 960), the pen moves 1536, which is
      // two cells.
      pen += 64L * style.width * (advance64 > style.width * 80 ? 2 : 1);
    } else {
      pen += advance64;
    }
    glyphs.push_back(glyph);
    // Checked after each character, so a long text is refused as soon as it outgrows a label
    // rather than after every glyph is placed.
    if (!LabelImage::SizeAllowed((pen + 63) >> 6, style.height) && pen > 0) return std::nullopt;
  }
  const long width = (pen + 63) >> 6;
  // An empty text still gets an image one dot wide, so the run always has a picture.
  std::optional<LabelImage> image = LabelImage::Blank(static_cast<int>(std::max(width, 1L)), style.height);
  if (!image) return std::nullopt;
  // The baseline is the primary face's ascender at the chosen em, measured from the cell top; CJK
  // glyphs stand on the same row.
  const long baseline = std::lround(emHeight * primary->ascender / primary->units_per_EM);
  for (const PlacedGlyph& glyph : glyphs) {
    // A glyph that fails to load or render is left blank, and the rest of the run is still drawn.
    if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_TARGET_MONO) != 0) continue;
    if (FT_Render_Glyph(glyph.face->glyph, FT_RENDER_MODE_MONO) != 0) continue;
    DrawGlyph(*image, glyph.face->glyph, glyph.left, baseline);
  }
  run.image = std::move(*image);
  run.baseline = static_cast<int>(baseline);
  return run;
}

// The lead byte sets the length: 0x00–0x7F one byte, 0xC2–0xDF two, 0xE0–0xEF three, 0xF0–0xF4
// four. Leads 0x80–0xC1 and 0xF5–0xFF are invalid, and 0xC0 and 0xC1 could only start overlong
// forms.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80                   ? 1
                 : lead >= 0xC2 && lead < 0xE0 ? 2
                 : lead >= 0xE0 && lead < 0xF0 ? 3
                 : lead >= 0xF0 && lead < 0xF5 ? 4
                                               : 0;
    char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // A sequence cut short by the end of the text is invalid.
    bool valid = length > 0 && at + length <= text.size();
    for (int i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      valid = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3F);
    }
    // Three- and four-byte forms may not encode a value that a shorter form could hold. Surrogates
    // and values above 0x10FFFF are refused as well.
    const bool shortest = length < 3 || (length == 3 ? value >= 0x800 : value >= 0x10000);
    if (valid && shortest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
      out.push_back(value);
      at += static_cast<std::size_t>(length);
    } else {
      out.push_back(U'\uFFFD');
      // On any error only the lead byte is consumed and the next bytes are decoded afresh:
      // "\xE2\x82" followed by "A" gives U+FFFD, U+FFFD, 'A'.
      ++at;
    }
  }
  return out;
}

}  // namespace vorn::render
