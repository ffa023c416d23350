// The menu font and the game font: glyph frames rasterised from DejaVu faces.
#include <string>

#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/art/recipes.h"

namespace art {
namespace {

// A set of 69 small glyphs: "!" to "`", then "{", "|", "}", "~" and a blank.
std::string SmallSet() {
  // Codes 33 to 96 give 64 glyphs and the tail adds five, so any character up to "`" sits at its
  // code minus 33. Lower-case letters are left out, which puts "{" at index 64 and the blank last,
  // at 68.
  std::string s;
  for (int c = 33; c <= 96; ++c) s.push_back(static_cast<char>(c));
  s += "{|}~ ";
  return s;
}

// Both ends are included. The counter is a char, so the upper end must stay below the largest char
// value or the loop could not finish.
std::string Range(char from, char to) {
  std::string s;
  for (char c = from; c <= to; ++c) s.push_back(c);
  return s;
}

struct GlyphStyle {
  Face face;
  double size;
  Rgb top, bottom;
  double outline;
};

// Frame i shows chars[i], so the order of the string fixes the frame numbers.
texpal::Palette Glyphs(const std::string& chars, int w, int h, const GlyphStyle& st) {
  texpal::Palette p = Frames(w, h, static_cast<int>(chars.size()), [&](cairo_t* cr, int i) {
    std::string g(1, chars[static_cast<size_t>(i)]);
    if (g == " ") return;
    UseFace(cr, st.face, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, g.c_str(), &e);
    // cairo places the pen origin, not the ink, so the bearings are subtracted to bring the ink
    // box to the middle of the frame.
    double x = w / 2.0 - e.width / 2 - e.x_bearing, y = h / 2.0 - e.height / 2 - e.y_bearing;
    // Glyphs of one set share a baseline, except those that hang below or sit above it.
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // With an ascent of 18, a descent of 4 and a frame 22 high, this gives 11 + 14 / 2.4, about
    // 16.8.
    double baseline = h / 2.0 + (fe.ascent - fe.descent) / 2.4;
    if (g.find_first_of("gjpqy,;_") == std::string::npos && g.find_first_of("'\"`^*") == std::string::npos)
      y = baseline;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, g.c_str());
    if (st.outline > 0) {
      SetColour(cr, Hex(0x101010));
      cairo_set_line_width(cr, st.outline);
      // Keeping the path lets the gradient fill the same outline afterwards. The fill covers the
      // inner half of the stroke, so about half its width stays visible.
      cairo_stroke_preserve(cr);
    }
    LinearFill(cr, 0, 0, 0, h, st.top, st.bottom);
  });
  p.ForceSharp();
  return p;
}

const GlyphStyle kLarge = {Face::SansCondensedBold, 30, Hex(0xF0F2F4), Hex(0x9098A4), 2.5};
const GlyphStyle kMedium = {Face::SansCondensedBold, 19, Hex(0xF4E2A0), Hex(0xC08830), 2.0};

// Joins the four coloured sets into one palette of 276 frames: character j in colour k is frame k
// * 69 + j.
Palettes SmallSets(int w, int h, double size, Face face) {
  static const uint32_t kSetColours[4] = {0xFF5048, 0x5890FF, 0xF2F2F2, 0x58E070};  // red, blue, white, green
  std::string set = SmallSet();
  std::string all;
  for (int k = 0; k < 4; ++k) all += set;
  std::vector<std::vector<uint32_t>> frames;
  for (int k = 0; k < 4; ++k) {
    GlyphStyle st = {face, size, Hex(kSetColours[k]), Shade(Hex(kSetColours[k]), 0.75), 1.6};
    texpal::Palette one = Glyphs(set, w, h, st);
    // Pixels of one frame. At 14 by 14 that is 196, so frame 2 is copied from entries 392 to 587.
    size_t n = static_cast<size_t>(w * h);
    for (size_t i = 0; i < set.size(); ++i)
      frames.emplace_back(one.pixels.begin() + static_cast<std::ptrdiff_t>(i * n),
                          one.pixels.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
  }
  texpal::Palette coloured = texpal::MakeStrip(static_cast<uint32_t>(w), static_cast<uint32_t>(h), frames);
  // Only pixels were carried over from the single sets, so the joined palette needs its own call.
  coloured.ForceSharp();
  return {coloured};
}

}  // namespace

Palettes MakeMenuFont() {
  Palettes out;
  out.push_back(Glyphs(Range('A', 'Z'), 40, 32, kLarge));
  // The blank follows the letters, at index 26.
  out.push_back(Glyphs(Range('a', 'z') + " ", 40, 32, kLarge));
  out.push_back(Glyphs(Range('A', 'Z'), 22, 22, kMedium));
  out.push_back(Glyphs(Range('a', 'z') + " ", 22, 22, kMedium));
  // Each digit is its own frame index, and the point is frame 10.
  out.push_back(Glyphs(Range('0', '9') + ".", 20, 22, kMedium));
  out.push_back(SmallSets(14, 14, 12, Face::SansBold)[0]);
  out.push_back(Glyphs(SmallSet(), 7, 10, {Face::SansCondensedBold, 8.5, Hex(0xE8E8E8), Hex(0xB0B0B0), 0}));
  return out;
}

// Keeps the palette order of the menu font: large capitals and small letters, the smaller pair,
// digits, coloured sets, tiny set.
Palettes MakeGameFont() {
  const GlyphStyle hud = {Face::MonoBold, 18, Hex(0xE8F0F8), Hex(0x8098B0), 2.0};
  Palettes out;
  out.push_back(Glyphs(Range('A', 'Z'), 24, 24, hud));
  out.push_back(Glyphs(Range('a', 'z') + " ", 24, 24, hud));
  out.push_back(Glyphs(Range('A', 'Z'), 16, 16, hud));
  out.push_back(Glyphs(Range('a', 'z') + " ", 16, 16, hud));
  out.push_back(Glyphs(Range('0', '9') + ".", 16, 16, hud));
  out.push_back(SmallSets(10, 14, 12, Face::MonoBold)[0]);
  out.push_back(Glyphs(SmallSet(), 8, 10, {Face::MonoBold, 9, Hex(0xF0F0A0), Hex(0xC0C070), 0}));
  return out;
}

}  // namespace art
