// Spawn points, repair pads and orb bases (one palette per row of the map-feature table).
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

const uint32_t kRed = 0xE03A30, kBlue = 0x3A70F0, kNeutral = 0xE8C040;

texpal::Palette DashedRing(int size, uint32_t colour, int dashes) {
  return Frames(size, size, 1, [=](cairo_t* cr, int) {
    double c = size / 2.0, r = size / 2.0 - 3;
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(colour));
    for (int k = 0; k < dashes; ++k) {
      double a = k * 2 * M_PI / dashes;
      cairo_new_path(cr);
      cairo_arc(cr, c, c, r, a, a + M_PI / dashes);
      cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
      double a = k * 2 * M_PI / 3;
      cairo_move_to(cr, c + (r - 6) * std::cos(a), c + (r - 6) * std::sin(a));
      cairo_line_to(cr, c + (r + 1) * std::cos(a - 0.12), c + (r + 1) * std::sin(a - 0.12));
      cairo_line_to(cr, c + (r + 1) * std::cos(a + 0.12), c + (r + 1) * std::sin(a + 0.12));
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  });
}

void HexPath(cairo_t* cr, double c, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    if (i == 0)
      cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    else
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
  }
  cairo_close_path(cr);
}

texpal::Palette Pad(int size, uint32_t colour) {
  return Frames(size, size, 1, [=](cairo_t* cr, int) {
    double c = size / 2.0;
    HexPath(cr, c, c - 1);
    SetColour(cr, Hex(0x3A3E44));
    cairo_fill(cr);
    HexPath(cr, c, c - 5);
    SetColour(cr, Hex(colour));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    HexPath(cr, c, c * 0.55);
    SetColour(cr, Mix(Hex(0x50565E), Hex(colour), 0.25));
    cairo_fill(cr);
  });
}

texpal::Palette SpawnMarker(uint32_t colour) {
  return Frames(45, 45, 8, [=](cairo_t* cr, int i) {
    double glow = 0.5 + 0.5 * std::sin(i * M_PI / 4);
    FillCircle(cr, 22.5, 22.5, 14, Hex(0x30343A));
    FillCircle(cr, 22.5, 22.5, 10, Mix(Shade(Hex(colour), 0.5), Hex(colour), glow));
    SetColour(cr, Hex(0xF0F0F0));
    cairo_move_to(cr, 22.5, 15);
    cairo_line_to(cr, 28, 25);
    cairo_line_to(cr, 17, 25);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
}

texpal::Palette OrbBase(uint32_t colour) {
  return Frames(72, 72, 1, [=](cairo_t* cr, int) {
    HexPath(cr, 36, 34);
    SetColour(cr, Hex(0x2E3238));
    cairo_fill(cr);
    HexPath(cr, 36, 28);
    SetColour(cr, Hex(colour));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    FillCircle(cr, 36, 36, 16, Hex(0x181A1E));
    FillCircle(cr, 36, 36, 12, Shade(Hex(colour), 0.45));
  });
}

}  // namespace

Palettes MakeSpawnPoints() {
  return {
      DashedRing(60, 0xC8CCD4, 6),    // 0: ring around every spawn point
      DashedRing(96, 0x60E080, 8),    // 1: outer ring of a repair pad
      Pad(84, kBlue),                 // 2: team 2 floor plate (Capture The Orb)
      Pad(84, 0x60E080),              // 3: repair pad and free-spawn plate
      Pad(84, kRed),                  // 4: team 1 floor plate (Capture The Orb)
      SpawnMarker(kBlue),             // 5: team 2 spawn point
      SpawnMarker(kNeutral),          // 6: free spawn point
      SpawnMarker(kRed),              // 7: team 1 spawn point
      DashedRing(110, 0xF0F0F0, 10),  // 8: orb base ring
      OrbBase(kBlue),                 // 9: team 2 orb base
      OrbBase(0xA0A4AC),              // 10: spare neutral base
      OrbBase(kRed),                  // 11: team 1 orb base
  };
}

}  // namespace art
