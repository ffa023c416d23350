// Mechs, projectiles, cursors and the orb set of a match.
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/mech_drawing.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

constexpr int kMechFrame = 45;
constexpr int kWalkDirections = 8;
constexpr int kWalkSteps = 6;

// Turns everything drawn afterwards about (cx, cy). cairo applies the latest transform to a point
// first, so the shift to the origin is written last. The change stays on the context, and what
// should not turn must be drawn before the call.
void Spin(cairo_t* cr, double cx, double cy, double degrees) {
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_translate(cr, -cx, -cy);
}

texpal::Palette Bolt() {
  return Frames(12, 12, 4, [](cairo_t* cr, int i) {
    RadialGlow(cr, 6, 6, 6, Hex(0xB0FFFF), Hex(0x2090FF), 1.0, 0.0);
    FillCircle(cr, 6, 6, 2.2 + 0.4 * (i % 2), Hex(0xF0FFFF));
  });
}

texpal::Palette Pellet() {
  return Frames(8, 8, 8, [](cairo_t* cr, int i) {
    // The pellet shrinks from a radius of 3.8 to 1.35 while its colour goes from yellow to dark
    // orange.
    double r = 3.8 - i * 0.35;
    FillCircle(cr, 4, 4, r, Mix(Hex(0xFFE070), Hex(0xC04010), i / 7.0));
  });
}

texpal::Palette NfbBall() {
  return Frames(16, 16, 16, [](cairo_t* cr, int i) {
    // Frames 0 to 11 are the ball in flight, and 12 to 15 pick one side each from the table. Every
    // centre there lies 3 px from its side of the 16 px frame.
    if (i >= 12) {  // stuck to the wall on its right, bottom, left or top side
      static const double kSide[4][2] = {{13, 8}, {8, 13}, {3, 8}, {8, 3}};
      const double* s = kSide[i - 12];
      RadialGlow(cr, s[0], s[1], 7, Hex(0xC0FF80), Hex(0x208020), 1.0, 0.2);
      return;
    }
    RadialGlow(cr, 8, 8, 7.5, Hex(0xE0FFB0), Hex(0x30A020), 1.0, 0.3);
    // Twelve frames of 30 degrees make one full turn. The bar has to come after this call to turn
    // with it.
    Spin(cr, 8, 8, i * 30);
    SetColour(cr, Hex(0xF8FFE8));
    cairo_rectangle(cr, 7, 2, 2, 12);
    cairo_fill(cr);
  });
}

texpal::Palette PhangShot() {
  return Frames(18, 18, 6, [](cairo_t* cr, int i) {
    // Frames 0 to 2 are the small shot and 3 to 5 the larger charged one. Both repeat the same
    // line angles of 0, 40 and 80 degrees.
    bool charged = i >= 3;
    double r = charged ? 8.5 : 6;
    RadialGlow(cr, 9, 9, r, Hex(charged ? 0xFFD0FF : 0xE0B0FF), Hex(0x6020C0), 1.0, 0.2);
    Spin(cr, 9, 9, (i % 3) * 40);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 9 - r * 0.6, 9);
    cairo_line_to(cr, 9 + r * 0.6, 9);
    cairo_stroke(cr);
  });
}

// Turned by its direction plus 270 degrees: the beam lies along the picture's height.
texpal::Palette RmpBeam() {
  return Frames(8, 20, 4, [](cairo_t* cr, int i) {
    RoundedRect(cr, 1, 0, 6, 20, 3);
    SetColour(cr, Mix(Hex(0xFF3020), Hex(0xFF9060), i / 3.0));
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFF0E0));
    cairo_rectangle(cr, 3.2, 2, 1.6, 16);
    cairo_fill(cr);
  });
}

// Draws a missile with its nose up and every part scaled from size. The flame comes first so that
// the body covers its upper part, and it swells on odd flicker values.
void Missile(cairo_t* cr, double size, Rgb body, int flicker) {
  double c = size / 2;
  FillCircle(cr, c, c + size * 0.32, size * (0.16 + 0.05 * (flicker % 2)), Hex(0xFFA020));
  RoundedRect(cr, c - size * 0.12, c - size * 0.4, size * 0.24, size * 0.7, size * 0.1);
  SetColour(cr, body);
  cairo_fill(cr);
  SetColour(cr, Hex(0xE03020));
  cairo_rectangle(cr, c - size * 0.12, c - size * 0.42, size * 0.24, size * 0.12);
  cairo_fill(cr);
}

// Turned by its direction itself, so its nose points right; the repeater's (plus 270) points up.
texpal::Palette Hornet() {
  return Frames(16, 16, 4, [](cairo_t* cr, int i) {
    // Has to precede the drawing, because cairo transforms points as they are added to the path.
    Spin(cr, 8, 8, 90);
    Missile(cr, 16, Hex(0xC8C8C0), i);
  });
}

// Frames 0-2 fly the first stage, turned; 3-5 the homing second stage, a hot core drawn unturned.
texpal::Palette Repeater() {
  return Frames(14, 14, 6, [](cairo_t* cr, int i) {
    if (i < 3) {
      Missile(cr, 14, Hex(0x90A8C0), i);
      return;
    }
    // The glow grows through radii 4.5, 5.3 and 6.1 and stays within the 7 px half frame.
    FillCircle(cr, 7, 7, 4.5 + 0.8 * (i - 3), Hex(0xFF7020), 0.8);
    FillCircle(cr, 7, 7, 2.5, Hex(0xFFE080));
  });
}

texpal::Palette SpassBall() {
  return Frames(14, 14, 6, [](cairo_t* cr, int i) {
    // Frames 1 to 3 flash red, yellow and white; the others are grey. The radius goes up to 6.5 in
    // frame 4 and is back at 5.5 in frame 5, the size of frame 0.
    Rgb c = i == 1 ? Hex(0xFF4040) : i == 2 ? Hex(0xFFD040) : i == 3 ? Hex(0xFFFFFF) : Hex(0xB0B8C0);
    FillCircle(cr, 7, 7, i >= 4 ? 6.5 - (i - 4) : 5.5, c);
    FillCircle(cr, 7, 7, 2, Hex(0x303030));
  });
}

texpal::Palette Drone() {
  return Frames(40, 40, 3, [](cairo_t* cr, int i) {
    // Frame 0 is the body with its four rotors. Frames 1 and 2 hold only a turret, centred on the
    // same point so that it fits over the body, with the barrel pointing up.
    if (i == 0) {
      for (int k = 0; k < 4; ++k) {
        double a = M_PI / 4 + k * M_PI / 2;
        FillCircle(cr, 20 + 13 * std::cos(a), 20 + 13 * std::sin(a), 5, Hex(0x505860));
        FillCircle(cr, 20 + 13 * std::cos(a), 20 + 13 * std::sin(a), 3.5, Hex(0x9AA4AC), 0.6);
      }
      FillCircle(cr, 20, 20, 10, Hex(0x6C7680));
      FillCircle(cr, 20, 20, 7, Hex(0x404850));
      return;
    }
    // The same blue and orange mark the weak and the strong drone pickup in the item pictures.
    Rgb c = i == 1 ? Hex(0x60C0FF) : Hex(0xFF6040);
    cairo_rectangle(cr, 18.5, 5, 3, 14);
    SetColour(cr, Hex(0x303438));
    cairo_fill(cr);
    FillCircle(cr, 20, 20, 5.5, c);
  });
}

// The style combines a shape and a colour as shape * 4 + colour. Style 6 is shape 1, the diagonal
// cross, in colour 2, blue.
void Crosshair(cairo_t* cr, int style) {
  Rgb colours[4] = {Hex(0x40FF60), Hex(0xFF4040), Hex(0x40C0FF), Hex(0xFFE040)};
  Rgb c = colours[style % 4];
  cairo_set_line_width(cr, 2);
  SetColour(cr, c);
  switch (style / 4) {
    case 0:
      cairo_arc(cr, 15, 15, 9, 0, 2 * M_PI);
      cairo_stroke(cr);
      for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2;
        // The ticks run from 5 to 13 px from the centre and so cross the ring at 9.
        cairo_move_to(cr, 15 + 5 * std::cos(a), 15 + 5 * std::sin(a));
        cairo_line_to(cr, 15 + 13 * std::cos(a), 15 + 13 * std::sin(a));
      }
      cairo_stroke(cr);
      break;
    case 1:
      for (int k = 0; k < 4; ++k) {
        double a = M_PI / 4 + k * M_PI / 2;
        cairo_move_to(cr, 15 + 4 * std::cos(a), 15 + 4 * std::sin(a));
        cairo_line_to(cr, 15 + 12 * std::cos(a), 15 + 12 * std::sin(a));
      }
      cairo_stroke(cr);
      FillCircle(cr, 15, 15, 1.5, c);
      break;
    // Takes styles 8 and up, the box with a dot.
    default:
      cairo_rectangle(cr, 5, 5, 20, 20);
      cairo_stroke(cr);
      FillCircle(cr, 15, 15, 2.5, c);
      break;
  }
}

// The tip is at (2, 2), near the corner of the frame, whereas the crosshairs are centred on (15,
// 15).
void Pointer(cairo_t* cr) {
  cairo_move_to(cr, 2, 2);
  cairo_line_to(cr, 2, 24);
  cairo_line_to(cr, 8, 18);
  cairo_line_to(cr, 13, 27);
  cairo_line_to(cr, 17, 25);
  cairo_line_to(cr, 12, 16);
  cairo_line_to(cr, 20, 16);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xF0D040));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x181818));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void Orb(cairo_t* cr, int frame, Rgb team) {
  // One full sine wave takes eight frames, so an eight-frame strip loops without a jump. It peaks
  // at frame 2 and is lowest at frame 6.
  double pulse = 0.5 + 0.5 * std::sin(frame * M_PI / 4);
  RadialGlow(cr, 15, 15, 14, Mix(Hex(0xFFFFFF), team, 0.3), team, 1.0, 0.25 + 0.3 * pulse);
  FillCircle(cr, 15, 15, 7, Mix(team, Hex(0xFFFFFF), 0.5 + 0.4 * pulse));
}

}  // namespace

Palettes MakeMechs() {
  Palettes out;
  for (int model = 0; model < kMechModels; ++model) {
    // One standing frame and 8 directions of 6 steps make 49 frames per model.
    out.push_back(Frames(kMechFrame, kMechFrame, 1 + kWalkDirections * kWalkSteps, [model](cairo_t* cr, int i) {
      // The standing frame passes -1 as its walking direction, which no walking frame uses.
      if (i == 0) return DrawMech(cr, model, 22.5, 22.5, 1.0, kMechFacingDegrees, -1, 0);
      // Frame 20 is group 3, step 1: walking at 135 degrees, one sixth into the cycle. The phase
      // stops at 5/6 because the next frame would equal step 0.
      int group = (i - 1) / kWalkSteps, step = (i - 1) % kWalkSteps;
      DrawMech(cr, model, 22.5, 22.5, 1.0, kMechFacingDegrees, group * 45.0, step / static_cast<double>(kWalkSteps));
    }));
  }
  return out;
}

Palettes MakeProjectiles() {
  // The position in this list is the palette number of the projectile, so new ones belong at the
  // end.
  return {Bolt(), Pellet(), NfbBall(), PhangShot(), RmpBeam(), Hornet(), Repeater(), SpassBall(), Drone()};
}

Palettes MakeCursors() {
  // Twelve crosshairs, three shapes in four colours, and the pointer as frame 12.
  texpal::Palette p = Frames(30, 30, 13, [](cairo_t* cr, int i) {
    if (i == 12)
      Pointer(cr);
    else
      Crosshair(cr, i);
  });
  p.ForceSharp();
  return {p};
}

Palettes MakeMisc() {
  texpal::Palette marker = Frames(40, 40, 1, [](cairo_t* cr, int) {
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0x8890A0), 0.9);
    for (int k = 0; k < 4; ++k) {
      cairo_new_path(cr);
      // Each arc is 0.2 radians short at both ends, which leaves four gaps of 0.4. The new path
      // before it keeps cairo from joining the arcs with lines.
      cairo_arc(cr, 20, 20, 16, k * M_PI / 2 + 0.2, k * M_PI / 2 + M_PI / 2 - 0.2);
      cairo_stroke(cr);
    }
  });
  texpal::Palette lock = Frames(15, 15, 1, [](cairo_t* cr, int) {
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Hex(0xFF3030));
    // The box and both cross lines form one path, so a single stroke draws them and the lines
    // reach the edges of the frame.
    cairo_rectangle(cr, 2, 2, 11, 11);
    cairo_move_to(cr, 7.5, 0);
    cairo_line_to(cr, 7.5, 15);
    cairo_move_to(cr, 0, 7.5);
    cairo_line_to(cr, 15, 7.5);
    cairo_stroke(cr);
  });
  // The eight frames match the pulse in Orb; another count would break the loop.
  auto orb = [](uint32_t team) { return Frames(30, 30, 8, [team](cairo_t* cr, int i) { Orb(cr, i, Hex(team)); }); };
  return {marker, orb(0x3070FF), orb(0xFF3030), lock};
}

}  // namespace art
