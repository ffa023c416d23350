/*
 * Draws the mechs as cairo vector shapes in a small coordinate system centred on the body, with
 * the guns toward negative y. DrawMech sets the transform, paints the feet, then paints one of
 * five bodies over them and restores the context. The bodies build a path and hand it to Outlined
 * for fill and outline, so call order decides what covers what.
 */
#include "tools/art/mech_drawing.h"

#include <cmath>

namespace art {
namespace {

const Rgb kOutline = {0.07, 0.07, 0.08};
const Rgb kGlass = {0.12, 0.22, 0.30};

// Uses up the current path: the preserving fill keeps it for the stroke, and the stroke clears it.
// The width is in drawing units, so it grows with the mech's scale.
void Outlined(cairo_t* cr, Rgb fill, double width = 1.2) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Foot(cairo_t* cr, double x, double y, Rgb c) {
  RoundedRect(cr, x - 3.5, y - 5, 7, 10, 2);
  Outlined(cr, Shade(c, 0.55), 1.0);
}

// The stride (sx, sy) is a unit vector in the mech's own drawing coordinates (guns up).
void Legs(cairo_t* cr, int model, bool striding, double sx, double sy, double phase) {
  double spread = model == 1 ? 12 : model == 4 ? 13 : 10;
  // One sine cycle per phase 0..1: at 0.25 the left foot is 5 units along the stride and the right
  // foot 5 against it, and at 0.5 both are level.
  double stride = striding ? 5 * std::sin(phase * 2 * M_PI) : 0;
  Rgb c = MechColour(model);
  Foot(cr, -spread + sx * stride, sy * stride, c);
  Foot(cr, spread - sx * stride, -sy * stride, c);
}

void Cockpit(cairo_t* cr, double y, double r) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, y);
  // Only the arc is squashed. The path outlives cairo_restore, so the outline is stroked unscaled
  // and keeps an even width round the ellipse.
  cairo_scale(cr, 1.0, 0.75);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_restore(cr);
  Outlined(cr, kGlass, 0.8);
  FillCircle(cr, -r * 0.35, y - r * 0.25, r * 0.3, {0.6, 0.8, 0.9}, 0.9);
}

void Barrel(cairo_t* cr, double x, double y, double w, double len) {
  // y is the rear end and the barrel reaches len toward the front. Bodies draw barrels first so
  // the hull hides that end.
  cairo_rectangle(cr, x - w / 2, y - len, w, len);
  Outlined(cr, {0.32, 0.33, 0.35}, 0.9);
}

void Strider(cairo_t* cr, Rgb c) {
  Barrel(cr, -11, -2, 4, 12);
  Barrel(cr, 11, -2, 4, 12);
  cairo_rectangle(cr, -14, -4, 6, 9);
  Outlined(cr, Shade(c, 0.8));
  cairo_rectangle(cr, 8, -4, 6, 9);
  Outlined(cr, Shade(c, 0.8));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 9.5, 0, 2 * M_PI);
  Outlined(cr, c);
  Cockpit(cr, -2, 4.5);
}

void Bulwark(cairo_t* cr, Rgb c) {
  Barrel(cr, -4, -6, 3.5, 12);
  Barrel(cr, 4, -6, 3.5, 12);
  RoundedRect(cr, -15, -8, 30, 17, 3);
  Outlined(cr, c);
  RoundedRect(cr, -17, -6, 6, 12, 2);
  Outlined(cr, Shade(c, 0.7));
  RoundedRect(cr, 11, -6, 6, 12, 2);
  Outlined(cr, Shade(c, 0.7));
  HazardStripes(cr, -9, 4, 18, 3.5, 2.5);
  Cockpit(cr, -1, 4);
}

void Wasp(cairo_t* cr, Rgb c) {
  Barrel(cr, 0, -8, 3, 13);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -13);
  cairo_line_to(cr, 13, 9);
  cairo_line_to(cr, 0, 5);
  cairo_line_to(cr, -13, 9);
  cairo_close_path(cr);
  Outlined(cr, c);
  SetColour(cr, Hex(0x202020));
  cairo_rectangle(cr, -6, 1, 12, 2);
  cairo_fill(cr);
  Cockpit(cr, -3, 3.5);
}

void Brute(cairo_t* cr, Rgb c) {
  Barrel(cr, 0, -6, 6, 14);
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts a corner at 270 (i = 4), which is (0, -12), so the hexagon
    // points forward.
    double a = M_PI / 6 + i * M_PI / 3;
    double x = 12 * std::cos(a), y = 12 * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  Outlined(cr, c);
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, s * 10, -6);
    cairo_line_to(cr, s * 18, -9);
    cairo_line_to(cr, s * 12, 2);
    cairo_close_path(cr);
    Outlined(cr, Shade(c, 0.7));
  }
  Cockpit(cr, 2, 4);
}

void Crab(cairo_t* cr, Rgb c) {
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, s * 9, -3);
    cairo_curve_to(cr, s * 19, -8, s * 16, -17, s * 8, -18);
    cairo_line_to(cr, s * 10, -13);
    cairo_curve_to(cr, s * 13, -10, s * 12, -6, s * 7, 1);
    cairo_close_path(cr);
    Outlined(cr, Shade(c, 0.8));
  }
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.35, 0.9);
  cairo_arc(cr, 0, 1, 10, 0, 2 * M_PI);
  cairo_restore(cr);
  Outlined(cr, c);
  Cockpit(cr, -1, 4);
}

}  // namespace

Rgb MechColour(int model) {
  static const uint32_t kColours[kMechModels] = {0x7C8C3C, 0xD2782A, 0xE6C62C, 0x8A56B4, 0x2FA6A0};
  // Models past the end wrap round, so 5 gets the colour of 0. model must not be negative, as %
  // would keep the sign.
  return Hex(kColours[model % kMechModels]);
}

void DrawMech(cairo_t* cr, int model, double cx, double cy, double scale, double facingDegrees, double strideDegrees,
              double phase) {
  double turn = (facingDegrees - 90) * M_PI / 180;  // from the drawing's own guns-up
  // The whole context is turned by the facing, so the stride is brought back into the mech's own
  // frame. Facing 270 and striding 270 gives a turn of 180 and a local angle of 90; with the sine
  // negated because y grows downward, the vector is (0, -1), toward the guns.
  double local = strideDegrees * M_PI / 180 - turn;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -turn);  // cairo turns clockwise on the picture
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Legs(cr, model, strideDegrees >= 0, std::cos(local), -std::sin(local), phase);
  Rgb c = MechColour(model);
  switch (model % kMechModels) {
    case 0: Strider(cr, c); break;
    case 1: Bulwark(cr, c); break;
    case 2: Wasp(cr, c); break;
    case 3: Brute(cr, c); break;
    default: Crab(cr, c); break;
  }
  cairo_restore(cr);
}

}  // namespace art
