/*
 * Paints the metal sheets, framed panels and lettering shared by the menu pictures, straight onto
 * the caller's cairo context, with BrushedMetal also serving as the face of SteelPanel.
 */
#include "tools/art/panels.h"

#include "tools/art/glyphs.h"

namespace art {

void BrushedMetal(cairo_t* cr, double x, double y, double w, double h, Rgb base, int salt) {
  cairo_rectangle(cr, x, y, w, h);
  LinearFill(cr, x, y, x, y + h, Shade(base, 1.15), Shade(base, 0.8));
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < static_cast<int>(h); i += 2) {
    SetColour(cr, Shade(base, 0.85 + 0.3 * Noise(i, 0, salt)), 0.35);
    // The half pixel centres the 1-wide streak on a pixel row instead of smearing it over two.
    cairo_move_to(cr, x, y + i + 0.5);
    cairo_line_to(cr, x + w, y + i + 0.5);
    cairo_stroke(cr);
  }
}

void SteelPanel(cairo_t* cr, double x, double y, double w, double h, Rgb accent) {
  RoundedRect(cr, x, y, w, h, 8);
  SetColour(cr, Hex(0x15181C));
  cairo_fill(cr);
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 6);
  cairo_save(cr);
  // Keeps the square-cornered sheet inside the rounded rim. The clip is lifted before the outline,
  // whose outer half it would cut away.
  cairo_clip_preserve(cr);
  BrushedMetal(cr, x, y, w, h, Hex(0x3A4048), 5);
  cairo_restore(cr);
  RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 6);
  SetColour(cr, accent);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Rivets(cr, x + 3, y + 3, w - 6, h - 6, 9, Hex(0x9AA2AC));
}

void Title(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
  UseFace(cr, Face::SansCondensedBold, size);
  cairo_save(cr);
  cairo_translate(cr, size * 0.04, size * 0.05);
  CentredText(cr, text, cx, cy, Hex(0x101010));
  cairo_restore(cr);
  CentredText(cr, text, cx, cy, Hex(0xE8A030), size * 0.06);
}

}  // namespace art
