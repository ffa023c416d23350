// The loading and connecting screens.
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/mech_drawing.h"
#include "tools/art/panels.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

const Rgb kAccent = Hex(0xE8A030);

// The type is 0.7 of the frame height, 42 px for a height of 60. The text is not shrunk to fit, so
// the caller has to choose a width that holds it.
texpal::Palette Caption(const std::string& text, int w, int h) {
  texpal::Palette p = Frames(w, h, 1, [=](cairo_t* cr, int) {
    UseFace(cr, Face::SansCondensedBold, h * 0.7);
    CentredText(cr, text, w / 2.0, h / 2.0, Hex(0xE8ECF0), 3);
  });
  p.ForceSharp();
  return p;
}

texpal::Palette Dot(uint32_t colour) {
  texpal::Palette p = Frames(16, 16, 1, [=](cairo_t* cr, int) {
    // The dark disc is 1.5 px larger in radius than the coloured one and shows as a rim.
    FillCircle(cr, 8, 8, 6, Hex(0x101010));
    FillCircle(cr, 8, 8, 4.5, Hex(colour));
  });
  p.ForceSharp();
  return p;
}

}  // namespace

Palettes MakeLoadScreen() {
  return {Frames(
      1024, 768, 1,
      [](cairo_t* cr, int) {
        cairo_rectangle(cr, 0, 0, 1024, 768);
        LinearFill(cr, 0, 0, 0, 768, Hex(0x20262E), Hex(0x0A0C10));
        // A floor grid in perspective toward the horizon.
        SetColour(cr, Hex(0x3A4450), 0.8);
        cairo_set_line_width(cr, 1.5);
        // The lines are 14 px apart on the horizon and 120 px apart at the bottom edge. The outer
        // ones end beyond the picture and are cut off by it.
        for (int k = -12; k <= 12; ++k) {
          cairo_move_to(cr, 512 + k * 14, 360);
          cairo_line_to(cr, 512 + k * 120, 768);
        }
        for (int k = 0; k < 12; ++k) {
          // The power packs the lines near the horizon: k 0 gives 360, k 5 about 459 and k 11
          // exactly 768.
          double y = 360 + 408 * std::pow(k / 11.0, 1.8);
          cairo_move_to(cr, 0, y);
          cairo_line_to(cr, 1024, y);
        }
        cairo_stroke(cr);
        // Drawn after the grid so that the mechs stand on top of it, one every 160 px from x 192.
        for (int m = 0; m < kMechModels; ++m) DrawMech(cr, m, 192 + m * 160, 520, 2.2, 90, 90, 0.25);
        Title(cr, "HEXARM", 512, 200, 150);
        UseFace(cr, Face::SansBold, 24);
        CentredText(cr, "ARENA OF THE WALKING STEEL", 512, 300, Hex(0xA8B0B8));
        HazardStripes(cr, 0, 630, 1024, 18, 14);
      },
      true)};
}

Palettes MakeLoading() { return {Caption("LOADING", 300, 60), Dot(0xFFD060), Dot(0xFFD060)}; }

Palettes MakeLevelLoad() {
  texpal::Palette box = Frames(400, 200, 1, [](cairo_t* cr, int) {
    SteelPanel(cr, 0, 0, 400, 200, kAccent);
    // Starts 14 px in and ends at 386, which leaves the same margin on the right.
    HazardStripes(cr, 14, 170, 372, 12, 8);
  });
  box.ForceSharp();
  return {box};
}

Palettes MakeConnect() { return {Caption("CONNECTING", 360, 60), Dot(0x60C0FF)}; }

}  // namespace art
