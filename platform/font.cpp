// FreeType rasterisation of the two DejaVu faces, loaded once each.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#ifndef HEXARM_DEJAVU_DIR
#define HEXARM_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace plat {
namespace {

constexpr int kDefaultHeight = 16;
constexpr int kMaxHeight = 2048;

struct FontLibrary {
  std::mutex mutex;
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::map<std::string, FT_Face> faces;  // by file; nullptr: the file could not be opened
  ~FontLibrary() {
    for (auto& [file, face] : faces) {
      if (face != nullptr) FT_Done_Face(face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

FontLibrary& Library() {
  static FontLibrary lib;
  return lib;
}

// Whether name is lower, whatever the case of its letters.
bool IsName(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i]) return false;
  }
  return true;
}

bool IsSerifName(std::string_view name) { return IsName(name, "times new roman"); }

// "MS Sans Serif", the dialogs' face, is a face of bitmaps whose 8-point letters average 6
// pixels, as the sans face's do at a tenth less than its em: drawn at the whole em, labels laid
// out for the dialog face lose their ends. Its letters are drawn that much smaller in the same
// cell, and as bitmaps hinted for whole pixels, since text is drawn without blending and the
// thin stems of a smoothed glyph of that size fall below the ink threshold.
bool IsDialogFaceName(std::string_view name) { return IsName(name, "ms sans serif"); }
constexpr double kDialogFaceLetterScale = 10.0 / 11.0;

// Narrow faces ("Arial Narrow") are the condensed sans face.
bool IsNarrowName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("narrow") != std::string::npos || lower.find("condensed") != std::string::npos;
}

// The face for a file, opened on first use; a file that cannot be opened is reported once.
FT_Face FaceFor(FontLibrary& lib, const std::string& file, std::string* error) {
  if (lib.library == nullptr && !lib.libraryFailed && FT_Init_FreeType(&lib.library) != 0) {
    lib.libraryFailed = true;
    lib.library = nullptr;
  }
  if (lib.library == nullptr) {
    *error = "the font library cannot be started";
    return nullptr;
  }
  auto it = lib.faces.find(file);
  if (it == lib.faces.end()) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib.library, file.c_str(), 0, &face) != 0) {
      face = nullptr;
      std::fprintf(stderr, "hexarm: no font found: cannot open \"%s\"; text in this font is not drawn\n", file.c_str());
    }
    it = lib.faces.emplace(file, face).first;
  }
  if (it->second == nullptr) *error = "no font found: cannot open \"" + file + "\"";
  return it->second;
}

// Sets the face's size for a font height, its letters scaled by letterScale, and returns the
// cell's ascent and descent.
bool SizeFace(FT_Face face, int height, double letterScale, int* ascent, int* descent) {
  if (height == 0) height = kDefaultHeight;
  const double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const double asc = face->ascender, desc = -face->descender;
  double em = 0, cell = 0;
  if (height > 0) {
    cell = std::min(height, kMaxHeight);
    em = cell * units / std::max(asc + desc, 1.0);
  } else {
    // Negated as a wider integer: the most negative int has no positive int.
    em = static_cast<double>(std::min(-static_cast<int64_t>(height), int64_t{kMaxHeight}));
    cell = em * (asc + desc) / units;
  }
  const FT_UInt emPixels = static_cast<FT_UInt>(std::max(1.0, std::round(em * letterScale)));
  if (FT_Set_Pixel_Sizes(face, 0, emPixels) != 0) return false;
  *ascent = static_cast<int>(std::lround(cell * asc / std::max(asc + desc, 1.0)));
  *descent = static_cast<int>(std::lround(cell)) - *ascent;
  return true;
}

// A rendered glyph's coverage, 0..255 a pixel, from a smoothed or a 1-bit bitmap (none from
// any other).
RasterGlyph CoverageOf(const FT_Bitmap& bm) {
  RasterGlyph g;
  const bool gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.pitch >= static_cast<int>(bm.width);
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO && bm.pitch * 8 >= static_cast<int>(bm.width);
  if (bm.buffer == nullptr || !(gray || mono)) return g;
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
  for (int y = 0; y < g.rows; ++y) {
    const uint8_t* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    uint8_t* out = g.coverage.data() + static_cast<long>(y) * g.width;
    if (gray) {
      std::copy(row, row + g.width, out);
      continue;
    }
    for (int x = 0; x < g.width; ++x) out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
  }
  return g;
}

}  // namespace

std::string FontFileFor(std::string_view faceName) {
  const char* dir = std::getenv("HEXARM_FONT_DIR");
  std::string folder = dir != nullptr && *dir != '\0' ? dir : HEXARM_DEJAVU_DIR;
  if (IsSerifName(faceName)) return folder + "/DejaVuSerif.ttf";
  return folder + (IsNarrowName(faceName) ? "/DejaVuSansCondensed.ttf" : "/DejaVuSans.ttf");
}

bool RasteriseText(std::string_view faceName, int height, std::string_view text, TextRaster* raster,
                   std::string* error) {
  FontLibrary& lib = Library();
  std::lock_guard<std::mutex> lock(lib.mutex);
  std::string why;
  FT_Face face = FaceFor(lib, FontFileFor(faceName), &why);
  if (face == nullptr) {
    if (error) *error = why;
    return false;
  }
  *raster = TextRaster{};
  const bool dialogFace = IsDialogFaceName(faceName);
  if (!SizeFace(face, height, dialogFace ? kDialogFaceLetterScale : 1.0, &raster->ascent, &raster->descent)) {
    if (error) *error = "the font cannot be sized";
    return false;
  }
  int pen = 0;
  const FT_Int32 load = FT_LOAD_RENDER | (dialogFace ? FT_LOAD_TARGET_MONO : 0);
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, load) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    RasterGlyph g = CoverageOf(slot->bitmap);
    g.x = pen + slot->bitmap_left;
    g.y = -slot->bitmap_top;
    pen += static_cast<int>(slot->advance.x >> 6);
    if (g.width > 0 && g.rows > 0) raster->glyphs.push_back(std::move(g));
  }
  raster->advance = pen;
  return true;
}

}  // namespace plat
