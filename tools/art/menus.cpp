// Menu art: buttons, the mech previews, the preview box, popups, the screen border and logos.
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/mech_drawing.h"
#include "tools/art/panels.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

const Rgb kAccent = Hex(0xE8A030);

texpal::Palette Sharp(texpal::Palette p) {
  p.ForceSharp();
  return p;
}

void DiamondPlate(cairo_t* cr, double w, double h, double cell) {
  BrushedMetal(cr, 0, 0, w, h, Hex(0x4A5058), 3);
  // Both loops run past the far edges so the marks there are drawn and cut by the picture's
  // border. Odd rows shift by half a cell: with cell 40, row 1 starts at x 20. A height of 400
  // holds ten rows, so the row at y 400 is staggered like the one at y 0.
  for (double y = 0; y < h + cell; y += cell)
    for (double x = 0; x < w + cell; x += cell) {
      double ox = (static_cast<int>(y / cell) % 2) * cell / 2;
      cairo_save(cr);
      cairo_translate(cr, x + ox, y);
      cairo_rotate(cr, M_PI / 4);
      RoundedRect(cr, -cell * 0.18, -cell * 0.06, cell * 0.36, cell * 0.12, cell * 0.05);
      SetColour(cr, Hex(0x707880));
      cairo_fill(cr);
      cairo_restore(cr);
    }
}

// The text before the first '|' is the heading and each further '|' starts a body line, as Lines
// expects. Numbers other than 0 and 1 get the lost connection text.
std::string PopupText(int window) {
  switch (window) {
    case 0: return "CANNOT JOIN|This server runs another version|or has no room left.";
    case 1: return "MAP MISSING|The server's arena is not in|your maps folder.";
    default: return "CONNECTION LOST|The server stopped answering.|Back to the main menu.";
  }
}

void Lines(cairo_t* cr, const std::string& text, double cx, double y, double step) {
  size_t start = 0;
  bool first = true;
  // The <= lets a text that ends in '|', or an empty one, give a last empty line, and keeps start
  // within the range substr accepts. With y 80 and step 30 the heading sits at 80 and the body
  // lines at 128 and 158.
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    UseFace(cr, first ? Face::SansCondensedBold : Face::SansBold, first ? 34 : 18);
    CentredText(cr, line, cx, y, first ? kAccent : Hex(0xE0E4E8), first ? 2 : 0);
    y += first ? step * 1.6 : step;
    first = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

Palettes MakeButtons() {
  // Discs of shrinking radius are stacked so that each leaves a ring of the one below. Frame 0 is
  // unlit; frame 1 has the green lamp and a small glint.
  auto round = Frames(24, 24, 2, [](cairo_t* cr, int on) {
    FillCircle(cr, 12, 12, 11, Hex(0x15181C));
    FillCircle(cr, 12, 12, 9, Hex(0x5A626C));
    FillCircle(cr, 12, 12, 6, on ? Hex(0x60F070) : Hex(0x28302A));
    if (on) FillCircle(cr, 10, 10, 2, Hex(0xE0FFE0));
  });
  auto arrows = Frames(18, 12, 4, [](cairo_t* cr, int i) {
    // The frame number holds two choices: 0 up, 1 down, 2 up lit, 3 down lit.
    bool up = i % 2 == 0, lit = i >= 2;
    cairo_move_to(cr, 9, up ? 1 : 11);
    cairo_line_to(cr, 17, up ? 11 : 1);
    cairo_line_to(cr, 1, up ? 11 : 1);
    cairo_close_path(cr);
    SetColour(cr, lit ? Hex(0xFFD060) : Hex(0xA07830));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x141414));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  });
  return {Sharp(round), Sharp(arrows)};
}

Palettes MakeMechPreview() {
  // Facing 90 points the guns up and the negative stride keeps the feet level. The longest barrel
  // ends 21 units ahead, which at scale 1.4 is 29.4 pixels, within the 32 from centre to edge.
  return {Frames(64, 64, kMechModels, [](cairo_t* cr, int model) { DrawMech(cr, model, 32, 32, 1.4, 90, -1, 0); })};
}

// The preview box's edges: the sides at x 591 and 939 from y 114, the top and bottom at y 114
// and 287 from x 600.
Palettes MakeMapBoarder() {
  // The pieces overlap at the corners: the sides cover x 591 to 603 and 939 to 951, the edges x
  // 600 to 948. The sides end at y 114 + 184 = 298, as does the bottom edge at 287 + 11. These
  // stay compile-time constants because the lambdas capture nothing.
  constexpr int kSideW = 12, kSideH = 184, kEdgeW = 348, kEdgeH = 11;
  auto vertical = Frames(kSideW, kSideH, 2, [](cairo_t* cr, int) {
    BrushedMetal(cr, 0, 0, kSideW, kSideH, Hex(0x5A626C), 1);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 5, 0, 2, kSideH);
    cairo_fill(cr);
  });
  auto horizontal = Frames(kEdgeW, kEdgeH, 2, [](cairo_t* cr, int) {
    BrushedMetal(cr, 0, 0, kEdgeW, kEdgeH, Hex(0x5A626C), 2);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 0, 4.5, kEdgeW, 2);
    cairo_fill(cr);
  });
  return {Sharp(vertical), Sharp(horizontal)};
}

Palettes MakePopupWindows() {
  auto windows = Frames(400, 300, 3, [](cairo_t* cr, int i) {
    SteelPanel(cr, 0, 0, 400, 300, kAccent);
    HazardStripes(cr, 14, 14, 372, 10, 8);
    Lines(cr, PopupText(i), 200, 80, 30);
  });
  auto ok = Frames(160, 34, 2, [](cairo_t* cr, int on) {
    // The inset of 1 leaves room for the outer half of the 2-wide outline, which would otherwise
    // be cut off at the picture's edge.
    RoundedRect(cr, 1, 1, 158, 32, 6);
    SetColour(cr, on ? Hex(0x6A5020) : Hex(0x30343A));
    cairo_fill_preserve(cr);
    SetColour(cr, kAccent);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    UseFace(cr, Face::SansCondensedBold, 24);
    CentredText(cr, "OK", 80, 17, on ? Hex(0xFFE0A0) : Hex(0xC8CCD0), 1.5);
  });
  return {Sharp(windows), Sharp(ok)};
}

Palettes MakeBorder() {
  // Side pieces span the screen's height, the top and bottom pieces the width between them.
  auto sides = Frames(24, 770, 2, [](cairo_t* cr, int right) {
    BrushedMetal(cr, 0, 0, 24, 770, Hex(0x3A4048), 4);
    SetColour(cr, kAccent);
    // The accent line lies toward the screen's middle on both pieces: 2 pixels from the inner
    // edge, at x 19 to 22 on the left one and 2 to 5 on the right one.
    cairo_rectangle(cr, right ? 2 : 19, 0, 3, 770);
    cairo_fill(cr);
    for (int y = 40; y < 770; y += 120) Rivets(cr, 4, y, 16, 16, 4, Hex(0x9AA2AC));
  });
  auto ends = Frames(978, 24, 2, [](cairo_t* cr, int bottom) {
    BrushedMetal(cr, 0, 0, 978, 24, Hex(0x3A4048), 6);
    HazardStripes(cr, 380, bottom ? 6 : 4, 218, 14, 10);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 0, bottom ? 2 : 19, 978, 3);
    cairo_fill(cr);
  });
  return {Sharp(sides), Sharp(ends)};
}

Palettes MakeOxbellow() {
  auto tile = Frames(
      400, 400, 1,
      [](cairo_t* cr, int) {
        DiamondPlate(cr, 400, 400, 40);
        cairo_arc(cr, 200, 200, 120, 0, 2 * M_PI);
        SetColour(cr, Hex(0x2A2E34), 0.8);
        cairo_fill(cr);
        UseFace(cr, Face::SansCondensedBold, 64);
        CentredText(cr, "HEXARM", 200, 200, Hex(0xB0B8C0), 3);
      },
      true);
  return {tile};
}

Palettes MakeRuskell() {
  auto logo = Frames(
      516, 350, 1,
      [](cairo_t* cr, int) {
        cairo_set_source_rgb(cr, 0.03, 0.03, 0.035);
        cairo_paint(cr);
        cairo_translate(cr, 258, 140);
        for (int k = 0; k < 12; ++k) {
          cairo_save(cr);
          cairo_rotate(cr, k * M_PI / 6);
          // A tooth spans radius 66 to 96, and twelve of them stand 30 degrees apart. The disc of
          // radius 72 drawn afterwards covers their inner ends, so the wheel looks like one piece.
          cairo_rectangle(cr, -12, -96, 24, 30);
          SetColour(cr, Hex(0x8A929C));
          cairo_fill(cr);
          cairo_restore(cr);
        }
        FillCircle(cr, 0, 0, 72, Hex(0x8A929C));
        FillCircle(cr, 0, 0, 44, Hex(0x202428));
        FillCircle(cr, 0, 0, 20, kAccent);
        // Drops the move to the wheel's centre, so the title's position counts from the picture's
        // corner again.
        cairo_identity_matrix(cr);
        Title(cr, "FORGED IN STEEL", 258, 300, 40);
      },
      true);
  return {logo};
}

}  // namespace art
