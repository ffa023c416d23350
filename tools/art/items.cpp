// The pickups and item pictures (one palette per row of the item table).
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

constexpr int kItemRows = 30;
// The pulse divides by this count minus one, so it must stay above 1.
constexpr int kPulseFrames = 6;

// Shared by the weapon pickups and the ammo boxes, so a weapon and its ammunition match in colour.
// The remainder wraps numbers above 6; negative ones are not handled.
Rgb WeaponColour(int weapon) {
  static const uint32_t kColours[7] = {0x30D0FF, 0xFF9030, 0x60E040, 0xB070FF, 0xFF4030, 0xC8CCD0, 0xE8D040};
  return Hex(kColours[weapon % 7]);
}

// A weapon lying on the floor: a gun body in a crate outline, sized to the row's box.
texpal::Palette WeaponPickup(int weapon, int width, int height) {
  return Frames(width, height, 1, [=](cairo_t* cr, int) {
    Rgb c = WeaponColour(weapon);
    RoundedRect(cr, 1, 1, width - 2, height - 2, 4);
    SetColour(cr, Hex(0x2A2E34), 0.95);
    cairo_fill_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    double h = height * 0.36;
    // The body ends at width - 14 and the barrel starts at width - 16, so they overlap by 2 px and
    // show no gap. The width must be more than 22 for the body to have any length.
    RoundedRect(cr, 8, height / 2.0 - h / 2, width - 22, h, 2);
    SetColour(cr, Mix(c, Hex(0x808080), 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, width - 16, height / 2.0 - h / 4, 10, h / 2);
    SetColour(cr, Hex(0x505458));
    cairo_fill(cr);
    // The grip starts 1 px inside the body for the same reason, and its length follows the body
    // height.
    cairo_rectangle(cr, 12, height / 2.0 + h / 2 - 1, 5, h * 0.7);
    SetColour(cr, Shade(c, 0.6));
    cairo_fill(cr);
  });
}

texpal::Palette AmmoBox(int weapon) {
  return Frames(30, 30, kPulseFrames, [=](cairo_t* cr, int i) {
    Rgb c = WeaponColour(weapon);
    // Runs from 0 in the first frame to 1 in the last, without coming back down within the strip.
    double glow = i / static_cast<double>(kPulseFrames - 1);
    RoundedRect(cr, 4, 6, 22, 18, 3);
    SetColour(cr, Hex(0x3A3F46));
    cairo_fill_preserve(cr);
    SetColour(cr, Mix(Shade(c, 0.6), c, glow));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
      // The three rounds start at x 8, 13.5 and 19; the last ends at 22.5, inside the box that
      // ends at 26.
      RoundedRect(cr, 8 + k * 5.5, 10, 3.5, 10, 1.5);
      SetColour(cr, Mix(c, Hex(0xFFFFFF), 0.3 * glow));
      cairo_fill(cr);
    }
  });
}

texpal::Palette RepairKit() {
  return Frames(32, 28, kPulseFrames, [](cairo_t* cr, int i) {
    double glow = i / static_cast<double>(kPulseFrames - 1);
    RoundedRect(cr, 2, 3, 28, 22, 4);
    SetColour(cr, Mix(Hex(0xD8D8D0), Hex(0xFFFFFF), glow));
    cairo_fill(cr);
    SetColour(cr, Hex(0xD02020));
    // Both bars of the cross go into one path. They run in the same direction, so cairo's default
    // winding rule fills the overlap too.
    cairo_rectangle(cr, 13, 7, 6, 14);
    cairo_rectangle(cr, 9, 11, 14, 6);
    cairo_fill(cr);
  });
}

texpal::Palette DronePickup(bool strong) {
  return Frames(30, 30, kPulseFrames, [=](cairo_t* cr, int i) {
    Rgb c = strong ? Hex(0xFF6040) : Hex(0x60C0FF);
    RadialGlow(cr, 15, 15, 14, c, c, 0.15 + 0.1 * i, 0.0);
    for (int k = 0; k < 4; ++k) {
      // The rotors sit a quarter turn apart on the diagonals and advance 0.2 radians per frame.
      double a = M_PI / 4 + k * M_PI / 2 + i * 0.2;
      FillCircle(cr, 15 + 8 * std::cos(a), 15 + 8 * std::sin(a), 3.5, Hex(0x586068));
    }
    FillCircle(cr, 15, 15, 6, Hex(0x707A84));
    FillCircle(cr, 15, 15, 3.5, c);
    // cairo_arc draws a line from the current point if there is one, so the ring starts on an
    // empty path.
    cairo_new_path(cr);
    cairo_arc(cr, 15, 15, 13, 0, 2 * M_PI);
    SetColour(cr, Mix(Shade(c, 0.6), c, i / static_cast<double>(kPulseFrames - 1)));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
}

texpal::Palette ShieldPickup() {
  return Frames(30, 30, kPulseFrames, [](cairo_t* cr, int i) {
    double glow = i / static_cast<double>(kPulseFrames - 1);
    cairo_move_to(cr, 15, 3);
    cairo_line_to(cr, 26, 8);
    cairo_curve_to(cr, 26, 18, 21, 24, 15, 27);
    // Mirrors the right-hand curve about x 15: 26 pairs with 4, and 21 with 9.
    cairo_curve_to(cr, 9, 24, 4, 18, 4, 8);
    cairo_close_path(cr);
    SetColour(cr, Mix(Hex(0x2060C0), Hex(0x70C0FF), glow));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xE0F0FF));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
}

// The radius shrinks by half a pixel per frame: size 8 gives 4, 3.5, 3 and 2.5.
texpal::Palette Sparkle(int size, uint32_t colour) {
  return Frames(size, size, 4,
                [=](cairo_t* cr, int i) { FillCircle(cr, size / 2.0, size / 2.0, size / 2.0 - i * 0.5, Hex(colour)); });
}

texpal::Palette ShieldBubble() {
  return Frames(54, 54, 4, [](cairo_t* cr, int i) {
    cairo_arc(cr, 27, 27, 25, 0, 2 * M_PI);
    SetColour(cr, Hex(0x80C8FF));
    // The line alternates between 2 and 3 px. At 3 px the ring reaches 26.5 from the centre, just
    // inside the 27 available.
    cairo_set_line_width(cr, 2 + (i % 2));
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
      // Six beads stand 60 degrees apart, about 1.05 radians. Four frames of 0.25 turn them by
      // 1.0, so the loop closes almost without a jump.
      double a = k * M_PI / 3 + i * 0.25;
      FillCircle(cr, 27 + 25 * std::cos(a), 27 + 25 * std::sin(a), 1.8, Hex(0xE0F4FF));
    }
  });
}

// The drawing function holds only the label pointer, so the text has to outlive it; the callers
// pass string literals.
texpal::Palette Token(int size, uint32_t colour, const char* label) {
  return Frames(size, size, kPulseFrames, [=](cairo_t* cr, int i) {
    double r = size / 2.0 - 2;
    FillCircle(cr, size / 2.0, size / 2.0, r, Shade(Hex(colour), 0.5 + 0.08 * i));
    UseFace(cr, Face::SansBold, size * 0.45);
    CentredText(cr, label, size / 2.0, size / 2.0, Hex(0xF0F0F0));
  });
}

}  // namespace

Palettes MakeSpawns() {
  // The index is the row of the item table. All 30 rows are assigned below, and a new row needs
  // both a larger kItemRows and its own picture.
  Palettes out(kItemRows);
  out[0] = Sparkle(8, 0x80D0FF);
  out[1] = Sparkle(8, 0xFFD080);
  out[2] = ShieldBubble();
  static const int kWeaponHeights[7] = {23, 23, 27, 18, 34, 23, 23};
  // Weapon w lies in row 3 + w, its ammunition in row 12 + w.
  for (int w = 0; w < 7; ++w) out[static_cast<size_t>(3 + w)] = WeaponPickup(w, 56, kWeaponHeights[w]);
  for (int w = 0; w < 7; ++w) out[static_cast<size_t>(12 + w)] = AmmoBox(w);
  out[10] = Token(30, 0x505860, "?");
  out[11] = Token(30, 0x505860, "?");
  out[19] = Token(30, 0x505860, "?");
  out[20] = Token(30, 0x505860, "?");
  out[21] = RepairKit();
  out[22] = DronePickup(true);
  out[23] = DronePickup(false);
  out[24] = ShieldPickup();
  out[25] = Token(30, 0x606830, "+");
  out[26] = Token(30, 0x306068, "+");
  out[27] = Token(30, 0xA03030, "!");
  out[28] = Token(30, 0x3040A0, "!");
  out[29] = Token(40, 0x806020, "$");
  return out;
}

}  // namespace art
