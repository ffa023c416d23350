// Explosions, puffs, flashes, trails and debris (one palette per row of the particle table).
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

// Sizes the vector that MakeParticles fills by index, so it must stay above the highest index used
// there.
constexpr int kParticleRows = 21;

// A fireball: lumps of fire around the centre that grow, cool and break up over t = 0..1.
void Fireball(cairo_t* cr, int size, double t, int salt, Rgb hot, Rgb cool) {
  double c = size / 2.0, maxR = size * 0.46;
  int lumps = 11;
  for (int k = 0; k < lumps; ++k) {
    // The Noise arguments name the lump, a channel and the salt but not t, so a lump keeps its
    // direction and proportions from frame to frame while t moves and resizes it.
    double a = k * 2 * M_PI / lumps + Noise(k, 0, salt) * 0.6;
    double d = maxR * (0.15 + 0.55 * t) * (0.4 + 0.6 * Noise(k, 1, salt));
    // The last two factors make a lump swell and then shrink: together they give 0.5 at t = 0,
    // about 0.73 at t = 0.5 and 0.54 at t = 1.
    double r = maxR * (0.25 + 0.35 * Noise(k, 2, salt)) * (0.5 + 0.7 * t) * (1.0 - 0.55 * t * t);
    // The threshold rises from 0 at t = 0.6 to 0.88 at t = 1, so a lump that has gone stays gone.
    if (t > 0.6 && Noise(k, 3, salt) < (t - 0.6) * 2.2) continue;  // the cloud breaks up
    // The pale start colour reaches hot at t = 0.4. Cooling sets in at t = 0.375 and is complete
    // at t = 1; min and max hold both weights within 0..1.
    Rgb col = Mix(Mix(Hex(0xFFFFE0), hot, std::min(1.0, t * 2.5)), cool, std::max(0.0, t * 1.6 - 0.6));
    FillCircle(cr, c + d * std::cos(a), c + d * std::sin(a), r, col);
  }
  if (t < 0.5) FillCircle(cr, c, c, maxR * 0.35 * (1 - t), Hex(0xFFFFF0));
}

texpal::Palette Blast(int size, int frames, int salt, uint32_t hot, uint32_t cool) {
  return Frames(size, size, frames, [=](cairo_t* cr, int i) {
    // The first frame is t = 0 and the last t = 1. frames must be at least 2, since a single one
    // would divide zero by zero; Smoke, Flash and Dots share this rule.
    Fireball(cr, size, i / static_cast<double>(frames - 1), salt, Hex(hot), Hex(cool));
  });
}

texpal::Palette Smoke(int size, int frames, uint32_t colour, int salt) {
  return Frames(size, size, frames, [=](cairo_t* cr, int i) {
    double t = i / static_cast<double>(frames - 1), c = size / 2.0;
    for (int k = 0; k < 6; ++k) {
      // The frame number feeds the angle, so the puffs churn, while the shade below leaves it out
      // and each puff keeps its tone.
      double a = k * M_PI / 3 + Noise(k, i, salt);
      double d = size * 0.12 * (0.5 + t);
      FillCircle(cr, c + d * std::cos(a), c + d * std::sin(a), size * (0.16 + 0.14 * t),
                 Shade(Hex(colour), 0.8 + 0.3 * Noise(k, 5, salt)));
    }
  });
}

texpal::Palette Flash(int size, int frames, uint32_t colour) {
  return Frames(size, size, frames, [=](cairo_t* cr, int i) {
    double c = size / 2.0, t = i / static_cast<double>(frames - 1);
    SetColour(cr, Hex(colour));
    cairo_set_line_width(cr, 2.5);
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4 + t * 0.5;
      cairo_move_to(cr, c + size * 0.1 * std::cos(a), c + size * 0.1 * std::sin(a));
      // The rays lengthen from 0.2 to 0.48 of the size, just short of the picture's edge at 0.5.
      cairo_line_to(cr, c + size * (0.2 + 0.28 * t) * std::cos(a), c + size * (0.2 + 0.28 * t) * std::sin(a));
    }
    cairo_stroke(cr);
    FillCircle(cr, c, c, size * 0.16 * (1 - 0.6 * t), Hex(0xFFFFFF));
  });
}

texpal::Palette Ring(int size, int frames, uint32_t colour) {
  return Frames(size, size, frames, [=](cairo_t* cr, int i) {
    // Counting from i + 1 avoids an empty first ring. With 8 frames t runs from 0.125 to 1, and
    // the line thins from 3.225 to 0.6 without reaching zero.
    double t = (i + 1) / static_cast<double>(frames);
    cairo_arc(cr, size / 2.0, size / 2.0, size * 0.45 * t, 0, 2 * M_PI);
    SetColour(cr, Hex(colour));
    cairo_set_line_width(cr, 3 * (1.2 - t));
    cairo_stroke(cr);
  });
}

texpal::Palette Dots(int size, int frames, uint32_t from, uint32_t to) {
  return Frames(size, size, frames, [=](cairo_t* cr, int i) {
    double t = i / static_cast<double>(frames - 1);
    FillCircle(cr, size / 2.0, size / 2.0, size * 0.45 * (1 - 0.7 * t), Mix(Hex(from), Hex(to), t));
  });
}

texpal::Palette Debris() {
  return Frames(12, 12, 8, [](cairo_t* cr, int i) {
    cairo_translate(cr, 6, 6);
    // Eight steps of 45 degrees make a full turn, so the tumbling repeats without a jump.
    cairo_rotate(cr, i * M_PI / 4);
    cairo_move_to(cr, -5, -2);
    cairo_line_to(cr, 4, -4);
    cairo_line_to(cr, 5, 3);
    cairo_line_to(cr, -3, 4);
    cairo_close_path(cr);
    SetColour(cr, Mix(Hex(0x707478), Hex(0x403C38), (i % 3) / 2.0));
    cairo_fill(cr);
  });
}

texpal::Palette Scorch() {
  return Frames(48, 48, 2, [](cairo_t* cr, int i) {
    for (int k = 0; k < 14; ++k) {
      // Nothing here depends on the frame, so both frames show the same blot, the second one
      // darker.
      double a = k * 0.9, d = 4 + 12 * Noise(k, 0, 19);
      FillCircle(cr, 24 + d * std::cos(a), 24 + d * std::sin(a), 5 + 6 * Noise(k, 1, 19),
                 Shade(Hex(0x2A2622), i ? 0.8 : 1.0));
    }
  });
}

}  // namespace

Palettes MakeParticles() {
  // The index is the particle's row in the table, so moving an entry gives its picture to another
  // particle. The blasts have different salts so that their lumps differ.
  Palettes out(kParticleRows);
  out[0] = Blast(64, 10, 1, 0xFFB030, 0x403028);
  out[1] = Blast(64, 10, 2, 0xFF8020, 0x383030);
  out[2] = Blast(48, 8, 3, 0x80FF60, 0x204020);
  out[3] = Blast(80, 12, 4, 0xFFA040, 0x302820);
  out[4] = Blast(56, 10, 5, 0xFF6040, 0x402020);
  out[5] = Dots(32, 6, 0xFFF0A0, 0xC04010);
  out[6] = Dots(32, 6, 0xA0E0FF, 0x2040C0);
  out[7] = Dots(32, 6, 0xE0A0FF, 0x6020A0);
  out[8] = Dots(32, 6, 0xFFFFFF, 0x808080);
  out[9] = Blast(40, 8, 6, 0xD080FF, 0x302040);
  out[10] = Ring(64, 8, 0xFFE0A0);
  out[11] = Smoke(32, 8, 0x807C78, 7);
  out[12] = Smoke(32, 8, 0x5C5854, 8);
  out[13] = Flash(48, 6, 0xFFF080);
  out[14] = Flash(64, 8, 0x80E0FF);
  out[15] = Dots(12, 8, 0xFFE080, 0x804020);
  out[16] = Dots(16, 20, 0xFFFFFF, 0xFF2010);
  out[17] = Debris();
  out[18] = Dots(8, 4, 0xFFE0B0, 0xB06020);
  out[19] = Scorch();
  out[20] = Smoke(64, 8, 0x908C88, 9);
  return out;
}

}  // namespace art
