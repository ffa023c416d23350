// Tile sets of the maps: the main-layer sets (floor, walls by neighbour mask, mirror walls,
// one-way walls, animated vents), the parallax backgrounds and the drifting detail layers.
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

// Tile side in pixels. The literals below, such as the centre 22.5 and the stripe band from 38
// with height 7, are worked out from 45 and must change along with it.
constexpr int kCell = 45;

// The map sets fill this by position, so the order of the colours matters. salt picks the grain of
// the floor.
struct Theme {
  Rgb floor, floorLine, wall, wallTop, accent;
  int salt;
};

void FloorTile(cairo_t* cr, const Theme& t, int variant) {
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  SetColour(cr, t.floor);
  cairo_fill(cr);
  for (int y = 0; y < kCell; y += 3)
    for (int x = 0; x < kCell; x += 3) {
      // Adding the variant to the salt gives each floor variant its own grain. The 3-pixel blocks
      // divide the 45-pixel tile exactly, 15 to a side.
      SetColour(cr, Shade(t.floor, 0.9 + 0.2 * Noise(x, y, t.salt + variant)));
      cairo_rectangle(cr, x, y, 3, 3);
      cairo_fill(cr);
    }
  SetColour(cr, t.floorLine);
  cairo_set_line_width(cr, 1);
  // Inset by half a pixel so the line fills the outermost pixels. Two tiles side by side therefore
  // show a seam two pixels wide.
  cairo_rectangle(cr, 0.5, 0.5, kCell - 1, kCell - 1);
  cairo_stroke(cr);
  // Variant 0 falls to the default and stays plain, which VentTile relies on for its base.
  switch (variant) {
    case 1: Rivets(cr, 0, 0, kCell, kCell, 5, Shade(t.floor, 1.4)); break;
    case 2:
      for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, 10, 10 + k * 7, 25, 3);
        SetColour(cr, Shade(t.floor, 0.55));
        cairo_fill(cr);
      }
      break;
    case 3: HazardStripes(cr, 0, 38, kCell, 7, 5); break;
    case 4:
      cairo_arc(cr, 22.5, 22.5, 12, 0, 2 * M_PI);
      SetColour(cr, Shade(t.floor, 0.7));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case 5:
      for (int k = 0; k < 5; ++k)
        FillCircle(cr, 8 + 30 * Noise(k, 1, t.salt), 8 + 30 * Noise(k, 2, t.salt), 3 + 3 * Noise(k, 3, t.salt),
                   Hex(0x6A4020), 0.5);
      break;
    default: break;
  }
}

// mask bits: 1 joined above, 2 right, 4 below, 8 left; unjoined sides get a lit or shadowed rim.
void WallTile(cairo_t* cr, const Theme& t, int mask, bool mirror) {
  Rgb top = mirror ? Hex(0x8CB8D0) : t.wallTop;
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  SetColour(cr, t.wall);
  cairo_fill(cr);
  // A joined side takes the top face right to the tile's edge, so it runs on into the neighbour;
  // an open side leaves 5 pixels of wall colour, or 7 below. Mask 0 gives a face from (5, 5) to
  // (40, 38); mask 5, joined above and below, gives a strip from x 5 to 40 over the full height.
  double l = mask & 8 ? 0 : 5, r = mask & 2 ? kCell : kCell - 5, u = mask & 1 ? 0 : 5, d = mask & 4 ? kCell : kCell - 7;
  cairo_rectangle(cr, l, u, r - l, d - u);
  // The gradient is laid over the whole cell, not the face, so a given spot has the same shade
  // whatever the mask.
  LinearFill(cr, 0, 0, kCell, kCell, Shade(top, 1.1), Shade(top, 0.8));
  if (mirror) {
    SetColour(cr, Hex(0xE8F8FF), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, l + 6, d - 6);
    cairo_line_to(cr, r - 6, u + 6);
    cairo_stroke(cr);
  } else {
    cairo_set_line_width(cr, 1);
    SetColour(cr, Shade(top, 0.7));
    // Two seams cut the face into thirds; on a fully joined tile they lie at y 15 and 30.
    for (int k = 1; k < 3; ++k) {
      cairo_move_to(cr, l, u + (d - u) * k / 3);
      cairo_line_to(cr, r, u + (d - u) * k / 3);
    }
    cairo_stroke(cr);
  }
  // With no wall below, the 7 pixels left free by d become a dark front face. It spans the whole
  // width, while the stripes keep to the width of the top face.
  if (!(mask & 4)) {
    cairo_rectangle(cr, 0, kCell - 7, kCell, 7);
    SetColour(cr, Shade(t.wall, 0.6));
    cairo_fill(cr);
    HazardStripes(cr, l, kCell - 6, r - l, 4, 4);
  }
}

void OneWayTile(cairo_t* cr, const Theme& t, int direction) {
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  SetColour(cr, Shade(t.floor, 0.6));
  cairo_fill(cr);
  // The picture's up is the world's up; direction 0 up, 1 down, 2 left, 3 right.
  static const double kAngle[4] = {0, M_PI, -M_PI / 2, M_PI / 2};
  cairo_translate(cr, 22.5, 22.5);
  cairo_rotate(cr, kAngle[direction]);
  SetColour(cr, t.accent);
  for (int k = 0; k < 2; ++k) {
    // The two chevrons have their tips at y -12 and 0 and are filled together as one path.
    double y = -4 + k * 12;
    cairo_move_to(cr, -14, y + 6);
    cairo_line_to(cr, 0, y - 8);
    cairo_line_to(cr, 14, y + 6);
    cairo_line_to(cr, 14, y + 11);
    cairo_line_to(cr, 0, y - 3);
    cairo_line_to(cr, -14, y + 11);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void VentTile(cairo_t* cr, const Theme& t, int frame) {
  FloorTile(cr, t, 0);
  FillCircle(cr, 22.5, 22.5, 17, Hex(0x15171A));
  cairo_translate(cr, 22.5, 22.5);
  // Each frame turns the fan 15 degrees, so six frames make 90. The four blades stand 90 degrees
  // apart, so a seventh frame would match the first and the loop has no jump.
  cairo_rotate(cr, frame * M_PI / 12);
  SetColour(cr, Shade(t.wallTop, 0.9));
  for (int k = 0; k < 4; ++k) {
    // The turns add up, so each pass draws the same wedge a quarter turn further on. After four
    // the fan is back at the frame's angle.
    cairo_rotate(cr, M_PI / 2);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 15, 0, 0.7);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  FillCircle(cr, 0, 0, 4, t.accent);
}

// The order of the palettes, and of the frames within each, is what tells tiles apart: in the two
// wall palettes the frame number is the neighbour mask, hence 16 frames for four bits. The lambdas
// hold t by reference, and the caller's temporary theme lives until this function has returned.
Palettes MainSet(const Theme& t) {
  return {
      Frames(
          kCell, kCell, 6, [&](cairo_t* cr, int i) { FloorTile(cr, t, i); }, true),
      Frames(
          kCell, kCell, 16, [&](cairo_t* cr, int m) { WallTile(cr, t, m, false); }, true),
      Frames(
          kCell, kCell, 16, [&](cairo_t* cr, int m) { WallTile(cr, t, m, true); }, true),
      Frames(
          kCell, kCell, 4, [&](cairo_t* cr, int d) { OneWayTile(cr, t, d); }, true),
      Frames(
          kCell, kCell, 6, [&](cairo_t* cr, int f) { VentTile(cr, t, f); }, true),
  };
}

}  // namespace

Palettes MakeTilesFoundry() {
  return MainSet({Hex(0x4A4E54), Hex(0x2C2F33), Hex(0x24262A), Hex(0x6E5A44), Hex(0xE8A030), 11});
}

Palettes MakeTilesReactor() {
  return MainSet({Hex(0x3A4A4C), Hex(0x203032), Hex(0x1C2628), Hex(0x4E6E74), Hex(0x40E0C0), 23});
}

Palettes MakeTilesDocks() {
  return MainSet({Hex(0x55504A), Hex(0x34302C), Hex(0x2A2622), Hex(0x7A5A3E), Hex(0xF0C040), 37});
}

Palettes MakeBackgroundPit() {
  return {Frames(
      128, 128, 4,
      [](cairo_t* cr, int v) {
        SetColour(cr, Hex(0x0C0E12));
        cairo_paint(cr);
        SetColour(cr, Hex(0x1C2026));
        cairo_set_line_width(cr, 6);
        // The girders lie at y 16, 48, 80 and 112. From the last one to the first of a tile below
        // is again 32, so the spacing carries on across the border.
        for (int k = 0; k < 4; ++k) {
          cairo_move_to(cr, 0, 16 + k * 32);
          cairo_line_to(cr, 128, 16 + k * 32);
        }
        cairo_stroke(cr);
        if (v == 1) FillCircle(cr, 64, 64, 6, Hex(0xFF6020), 0.9);
        if (v == 2) FillCircle(cr, 30, 90, 4, Hex(0x40C0FF), 0.9);
        // This shaft is painted after the girders and hides their middle part; variant 0 shows the
        // girders alone.
        if (v == 3) {
          cairo_rectangle(cr, 40, 0, 48, 128);
          SetColour(cr, Hex(0x14171C));
          cairo_fill(cr);
        }
      },
      true)};
}

Palettes MakeBackgroundCity() {
  return {Frames(
      128, 128, 4,
      [](cairo_t* cr, int v) {
        SetColour(cr, Hex(0x0E1216));
        cairo_paint(cr);
        for (int k = 0; k < 6; ++k) {
          // The variant feeds Noise beside the block number, so each picture has its own layout,
          // and the three salts keep x, y and width from following one another. Blocks that reach
          // past the right or bottom edge are cut there.
          double x = 128 * Noise(k, v, 41), y = 128 * Noise(k, v, 43), w = 14 + 30 * Noise(k, v, 47);
          cairo_rectangle(cr, x, y, w, w * 0.7);
          SetColour(cr, Hex(0x1A2028));
          cairo_fill(cr);
          FillCircle(cr, x + 3, y + 3, 1.5, Hex(0xFFD070), 0.9);
        }
      },
      true)};
}

Palettes MakeDetailSteam() {
  texpal::Palette steam = Frames(90, 90, 3, [](cairo_t* cr, int v) {
    for (int k = 0; k < 7; ++k)
      FillCircle(cr, 20 + 50 * Noise(k, v, 51), 20 + 50 * Noise(k, v, 53), 6 + 8 * Noise(k, v, 57), Hex(0x9AA4AC), 1.0);
  });
  // Drawn every second pixel, so the arena shows through the haze.
  steam.transparency = texpal::kPseudoTransparent;
  return {steam};
}

Palettes MakeDetailSparks() {
  return {Frames(90, 90, 3, [](cairo_t* cr, int v) {
    for (int k = 0; k < 5; ++k)
      FillCircle(cr, 10 + 70 * Noise(k, v, 61), 10 + 70 * Noise(k, v, 63), 1.5, Hex(0xFFB040));
  })};
}

}  // namespace art
