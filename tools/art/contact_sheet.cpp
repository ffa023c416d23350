/*
 * Renders palettes into one PNG for viewing, each under a title line with its frames in a numbered
 * grid. LayOut works out scale, cell size and grid from the frame size and count, and
 * WriteContactSheet uses it twice: first to add up the sheet's height, then to place the frames.
 * Each frame is copied into a temporary surface and drawn over a checkerboard that shows through
 * its transparent pixels. Both passes must advance by the same amounts, or the last rows would
 * fall off the sheet.
 */
#include "tools/art/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"

namespace art {
namespace {

constexpr int kSheetWidth = 1280;
constexpr int kMaxCell = 128;
constexpr int kMaxPictureCell = 620;
// Height in pixels kept below each frame for its number.
constexpr int kLabel = 12;
constexpr int kPaletteTitle = 18;
// Limits the sheet's height; the title line still gives the full frame count.
constexpr int kFramesShownPerPalette = 300;

struct Layout {
  double scale;
  int cellW, cellH, columns, rows;
};

// For 40 frames of 64x64 the scale is 1 and a cell is 68 x 80, so 1272 / 68 gives 18 columns and
// the frames take 3 rows.
Layout LayOut(const texpal::Palette& p) {
  double big = std::max(p.frameWidth, p.frameHeight);
  // Pictures that stand alone (screens, logos, popups) are shown large enough to read.
  double maxCell = p.FrameCount() <= 3 ? kMaxPictureCell : kMaxCell;
  // Shrinks to the cell limit, doubles frames below 24 pixels and leaves the rest alone: with more
  // than three frames, 256 becomes 0.5, 16 becomes 2 and 64 stays at 1.
  double scale = big > maxCell ? maxCell / big : big < 24 ? 2.0 : 1.0;
  if (p.frameWidth * scale > kSheetWidth - 8) scale = (kSheetWidth - 8) / static_cast<double>(p.frameWidth);
  // At least 40 wide, so frame numbers under tiny frames do not run together; the 4 is the gap
  // between cells.
  Layout l{scale, std::max(40, static_cast<int>(std::ceil(p.frameWidth * scale)) + 4),
           static_cast<int>(std::ceil(p.frameHeight * scale)) + kLabel + 4, 0, 0};
  l.columns = std::max(1, (kSheetWidth - 8) / l.cellW);
  int shown = std::min<int>(static_cast<int>(p.FrameCount()), kFramesShownPerPalette);
  // Rounds up for a partly filled last row, and gives 0 rows for a palette without frames.
  l.rows = (shown + l.columns - 1) / l.columns;
  return l;
}

// The frame as a cairo surface; transparent pixels stay clear so the checkerboard shows.
cairo_surface_t* FrameSurface(const texpal::Palette& p, uint32_t frame) {
  // The caller owns the returned surface and has to destroy it.
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(p.frameWidth), static_cast<int>(p.frameHeight));
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Frames lie one after another in pixels, each frameWidth times frameHeight long.
  size_t base = static_cast<size_t>(frame) * p.frameWidth * p.frameHeight;
  for (uint32_t y = 0; y < p.frameHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<int>(y) * stride);
    for (uint32_t x = 0; x < p.frameWidth; ++x) {
      uint32_t px = p.pixels[base + y * p.frameWidth + x];
      // The value 0 is clear only if the palette has transparency; otherwise it is opaque black.
      // Full or zero alpha needs no premultiplying.
      row[x] = px == 0 && p.transparency != texpal::kNoTransparency ? 0 : (0xFF000000u | px);
    }
  }
  // Cairo has to be told that the memory was changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  for (double cy = 0; cy < h; cy += 8)
    for (double cx = 0; cx < w; cx += 8) {
      bool dark = (static_cast<int>(cx / 8) + static_cast<int>(cy / 8)) % 2;
      // Tiles at the right and bottom edges are cut to fit: a width of 20 gives 8, 8 and 4.
      cairo_rectangle(cr, x + cx, y + cy, std::min(8.0, w - cx), std::min(8.0, h - cy));
      SetColour(cr, dark ? Hex(0x505058) : Hex(0x70707A));
      cairo_fill(cr);
    }
}

}  // namespace

bool WriteContactSheet(const std::string& title, const std::vector<texpal::Palette>& palettes,
                       const std::string& pngPath, std::string* error) {
  // Room for the sheet title; it must equal the y at which the first palette starts.
  int height = 30;
  for (const auto& p : palettes) height += kPaletteTitle + LayOut(p).rows * LayOut(p).cellH + 6;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
  cairo_t* cr = cairo_create(sheet);
  SetColour(cr, Hex(0x202428));
  cairo_paint(cr);
  UseFace(cr, Face::SansBold, 16);
  TextAt(cr, title, 8, 20, Hex(0xF0F0F0));
  double y = 30;
  for (size_t pi = 0; pi < palettes.size(); ++pi) {
    const auto& p = palettes[pi];
    Layout l = LayOut(p);
    // Selected again for each palette, since the frame numbers switch to another face.
    UseFace(cr, Face::SansBold, 12);
    TextAt(cr,
           "palette " + std::to_string(pi) + ": " + std::to_string(p.FrameCount()) + " frames of " +
               std::to_string(p.frameWidth) + "x" + std::to_string(p.frameHeight),
           8, y + 13, Hex(0xE8A030));
    y += kPaletteTitle;
    int shown = std::min<int>(static_cast<int>(p.FrameCount()), kFramesShownPerPalette);
    for (int f = 0; f < shown; ++f) {
      // Cells fill row by row: with 18 columns, frame 20 lands in column 2 of row 1.
      double x = 8 + (f % l.columns) * l.cellW, cy = y + (f / l.columns) * l.cellH;
      double w = p.frameWidth * l.scale, h = p.frameHeight * l.scale;
      // Drawn before the frame and in sheet pixels, so the squares keep their size at any scale.
      Checker(cr, x, cy, w, h);
      cairo_surface_t* fs = FrameSurface(p, static_cast<uint32_t>(f));
      cairo_save(cr);
      // Moving before scaling keeps the offset in sheet pixels; the other way round it would be
      // scaled too.
      cairo_translate(cr, x, cy);
      cairo_scale(cr, l.scale, l.scale);
      cairo_set_source_surface(cr, fs, 0, 0);
      // Keeps enlarged pixels sharp. The filter belongs to the source pattern, so it has to be set
      // after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_rectangle(cr, 0, 0, p.frameWidth, p.frameHeight);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_surface_destroy(fs);
      UseFace(cr, Face::Sans, 10);
      TextAt(cr, std::to_string(f), x, cy + h + kLabel - 2, Hex(0xC0C4C8));
    }
    y += l.rows * l.cellH + 6;
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, pngPath.c_str());
  cairo_surface_destroy(sheet);
  // *error is written on failure alone, so error must point to a string whenever the write can
  // fail.
  if (st != CAIRO_STATUS_SUCCESS) {
    *error = pngPath + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace art
