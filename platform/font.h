// Fonts: text laid out and rasterised with FreeType from the DejaVu faces ("Times New Roman"
// is the serif face, a name with "Narrow" or "Condensed" the condensed sans face, every other
// name the sans face; "MS Sans Serif", a face of bitmaps, is the sans face's letters a tenth
// smaller in the same cell, rendered as bitmaps).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct RasterGlyph {
  int x = 0, y = 0;  // top-left of the bitmap relative to the pen start on the baseline
  int width = 0, rows = 0;
  std::vector<uint8_t> coverage;  // 0..255 per pixel, rows of width bytes
};

struct TextRaster {
  int ascent = 0, descent = 0;  // the cell: ascent + descent is the font's height
  int advance = 0;              // width of the whole text
  std::vector<RasterGlyph> glyphs;
};

// Lays out and rasterises text (each byte one character, Latin-1) at a height as fonts take it:
// positive = cell height, negative = em height, 0 = 16. False with *error when no font file
// can be opened; the caller then draws nothing.
bool RasteriseText(std::string_view faceName, int height, std::string_view text, TextRaster* raster,
                   std::string* error);

// The file a face name maps to (in HEXARM_FONT_DIR when set, else the DejaVu folder).
std::string FontFileFor(std::string_view faceName);

}  // namespace plat
