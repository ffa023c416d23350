// Match overlays: the console frame, the heads-up panel and the radar.
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/panels.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

constexpr int kRadarSweepSteps = 138;
// Eight colour bands of 32 frames each; the blip drawing below divides the frame number by that
// 32.
constexpr int kRadarBlipFrames = 256;
constexpr int kBlipBands = 8;
constexpr int kSlotIcons = 27;
const Rgb kAccent = Hex(0xE8A030);

// Takes the palette by value and returns it, so a freshly drawn one can be made sharp within an
// expression.
texpal::Palette Sharp(texpal::Palette p) {
  p.ForceSharp();
  return p;
}

texpal::Palette Bar(int w, int h, int count, const DrawFn& f) { return Sharp(Frames(w, h, count, f)); }

// Band 0 is green and band 7 red. The divisor is kBlipBands - 1 and has to change with it.
Rgb BandColour(int band) { return Mix(Hex(0x40FF60), Hex(0xFF3020), band / 7.0); }

void SlotIcon(cairo_t* cr, int frame) {
  RoundedRect(cr, 1, 1, 46, 42, 5);
  SetColour(cr, Hex(0x1C2024));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x586068));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Frame 0 is the bare plate, an empty slot.
  if (frame == 0) return;
  static const char* kItems[5] = {"", "+", "d", "D", "S"};
  UseFace(cr, Face::SansBold, 22);
  // Frames 1 to 4 pick their label directly by frame number; the empty first entry only keeps the
  // numbering aligned.
  if (frame <= 4) return CentredText(cr, kItems[frame], 24, 22, Hex(0x80E0FF), 1.5);
  // From frame 5 on, three frames belong to each weapon. Frame 10 gives weapon 1 in state 2, drawn
  // as a highlighted "2".
  int weapon = (frame - 5) / 3, state = (frame - 5) % 3;  // 0 empty, 1 loaded, 2 current
  Rgb c = state == 0 ? Hex(0x606468) : state == 1 ? Hex(0xC8CCD0) : kAccent;
  if (state == 2) {
    RoundedRect(cr, 3, 3, 42, 38, 4);
    SetColour(cr, kAccent, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // Centred on x 20 instead of 24, which leaves room at the right for the gauge strip that
  // MakeDashbox draws from x 40 to 44.
  CentredText(cr, std::to_string(weapon + 1), 20, 22, c, 1.5);
}

}  // namespace

// The message window spans x 62-352 and y 63-204: the fill and left edge start at (63, 63),
// the right edge at x 348, the top and bottom edges run from x 66. The leave dialog tiles the
// fill 146 px apart, so the fill is that tall (the window's clip cuts it at y 204).
Palettes MakeTextBoarder() {
  // The sizes follow from the window's coordinates: 352 - 63 = 289 for the fill, 204 - 63 = 141
  // for the side edges, 348 - 66 = 282 for the top and bottom, and 352 - 348 = 4 for the
  // thickness.
  constexpr int kFillW = 289, kFillH = 146, kEdgeH = 141, kEdgeW = 282, kThick = 4;
  auto horizontal = Bar(kEdgeW, kThick, 1, [](cairo_t* cr, int) {
    BrushedMetal(cr, 0, 0, kEdgeW, kThick, Hex(0x5A626C), 1);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 0, 1, kEdgeW, 2);
    cairo_fill(cr);
  });
  auto vertical = Bar(kThick, kEdgeH, 2, [](cairo_t* cr, int) {
    BrushedMetal(cr, 0, 0, kThick, kEdgeH, Hex(0x5A626C), 2);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 1, 0, 2, kEdgeH);
    cairo_fill(cr);
  });
  auto fill = Bar(kFillW, kFillH, 1, [](cairo_t* cr, int) {
    SetColour(cr, Hex(0x14181C));
    cairo_paint(cr);
    // Every third row is lighter, which gives the fill its scan lines.
    for (int y = 0; y < kFillH; y += 3) {
      SetColour(cr, Hex(0x1C2228));
      cairo_rectangle(cr, 0, y, kFillW, 1);
      cairo_fill(cr);
    }
  });
  return {horizontal, vertical, fill};
}

Palettes MakeDashbox() {
  auto panel = Bar(34, 768, 1, [](cairo_t* cr, int) {
    BrushedMetal(cr, 0, 0, 34, 768, Hex(0x3A4048), 8);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 2, 0, 2, 768);
    cairo_fill(cr);
    for (int y = 30; y < 768; y += 90) Rivets(cr, 8, y, 20, 20, 4, Hex(0x9AA2AC));
  });
  // One frame drawn round both bars: 8 px beside and 5 px above and below a bar.
  auto frames = Bar(85, 18, 1, [](cairo_t* cr, int) {
    // The frame size comes from the bar size: 69 + 2 * 8 = 85 wide and 8 + 2 * 5 = 18 high.
    // Resizing the bars means resizing this too.
    RoundedRect(cr, 0.5, 0.5, 84, 17, 3);
    SetColour(cr, Hex(0x1A1D21));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x8A929C));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
  // Frame 0 is the green bar and frame 1 the yellow ammo bar; the frame number serves as the flag.
  auto bars = Bar(69, 8, 2, [](cairo_t* cr, int ammo) {
    cairo_rectangle(cr, 0, 0, 69, 8);
    LinearFill(cr, 0, 0, 0, 8, ammo ? Hex(0xFFD060) : Hex(0x70F080), ammo ? Hex(0xB07010) : Hex(0x208030));
  });
  auto icons = Bar(48, 44, kSlotIcons, SlotIcon);
  // Uses the same frame size as the icons, so the strip lands beside the label when both are
  // placed at one position.
  auto gauge = Bar(48, 44, 1, [](cairo_t* cr, int) {
    cairo_rectangle(cr, 40, 13, 4, 24);
    LinearFill(cr, 0, 13, 0, 37, Hex(0x60E0FF), Hex(0x2060A0));
  });
  return {panel, frames, bars, icons, gauge};
}

Palettes MakeRadar() {
  auto background = Bar(136, 137, 1, [](cairo_t* cr, int) {
    SetColour(cr, Hex(0x0C1A12));
    cairo_paint(cr);
    RadialGlow(cr, 68, 68, 68, Hex(0x18402A), Hex(0x0C1A12), 1, 1);
  });
  auto vertical = Bar(6, 142, 2, [](cairo_t* cr, int) { BrushedMetal(cr, 0, 0, 6, 142, Hex(0x5A626C), 3); });
  auto horizontal = Bar(141, 6, 2, [](cairo_t* cr, int) { BrushedMetal(cr, 0, 0, 141, 6, Hex(0x5A626C), 4); });
  // Each grid line glows where the sweep crosses it, with a fading tail behind.
  auto glow = [](int pos, int at) {
    // With the sweep at 30, position 30 gets 1.0, position 25 gets 0.75, and position 10 and
    // everything ahead of the sweep get 0.
    int d = at - pos;
    return d < 0 || d > 20 ? 0.0 : 1.0 - d / 20.0;
  };
  auto rows = Bar(130, 1, kRadarSweepSteps, [glow](cairo_t* cr, int i) {
    for (int x = 0; x < 130; ++x) {
      // The rows run one step behind the columns. At step 0 the sweep is at -1, so no pixel of a
      // row is lit yet.
      SetColour(cr, Mix(Hex(0x1E5A34), Hex(0xA0FFC0), glow(x, i - 1)));
      cairo_rectangle(cr, x, 0, 1, 1);
      cairo_fill(cr);
    }
  });
  auto columns = Bar(1, 132, kRadarSweepSteps, [glow](cairo_t* cr, int i) {
    for (int y = 0; y < 132; ++y) {
      SetColour(cr, Mix(Hex(0x1E5A34), Hex(0xA0FFC0), glow(y, i)));
      cairo_rectangle(cr, 0, y, 1, 1);
      cairo_fill(cr);
    }
  });
  auto blips = Bar(8, 8, kRadarBlipFrames, [](cairo_t* cr, int i) {
    // Frame 100 falls in band 3 with 4 left over: an own blip, a hollow square, at level 4/7.
    // Leftovers of 16 and more give the round blips.
    int band = std::min(i / 32, kBlipBands - 1), within = i % 32;
    bool own = within < 16;
    // Brightness rises over the first seven steps of each group of 16 and then holds at full.
    double level = std::min(7, within % 16) / 7.0;
    // The first frame of each group of 16 has level 0 and shows no blip.
    if (level <= 0) return;
    Rgb c = Mix(Hex(0x101810), BandColour(band), 0.25 + 0.75 * level);
    if (own) {
      cairo_rectangle(cr, 1, 1, 6, 6);
      SetColour(cr, c);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else {
      FillCircle(cr, 4, 4, 3.2, c);
    }
  });
  return {background, vertical, horizontal, rows, columns, blips};
}

}  // namespace art
