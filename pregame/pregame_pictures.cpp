/*
 * Paints small pictures in memory out of fills, lines and text. DrawPregamePicture makes a Canvas
 * of the asked size, lets one drawing function chosen by the id work on it, and takes the pixels
 * out. Canvas writes each pixel through Put, which clips at the edges, so shapes may run over
 * them. Later shapes cover or blend with earlier ones, so the backgrounds come first and the outer
 * frames last.
 */
#include "pregame/pregame_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/font.h"

namespace {

constexpr uint32_t kPanelTop = 0x2A323C, kPanelBottom = 0x141A20;
constexpr uint32_t kAmber = 0xE8A030, kSteel = 0x8C96A0;

// Blends each 8-bit channel by itself: t = 0 gives a, t = 1 gives b. Black and white at 0.5 make
// 127.5 per channel, rounded to 128, so 0x808080. The clamp keeps a t outside 0 to 1 from spilling
// into the next channel.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto channel = [&](int shift) {
    const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Pixels lie row by row from the top and start out black. Rectangles include left and top but not
// right and bottom, so one with right <= left draws nothing.
class Canvas {
public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

  void Put(int x, int y, uint32_t colour, double alpha = 1.0) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    p = Mix(p, colour, alpha);
  }
  void Fill(int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Put(x, y, colour);
  }
  // Top to bottom, from one colour to the other.
  void Gradient(uint32_t top, uint32_t bottom) {
    // Dividing by the height less one makes the last row exactly the bottom colour; the max avoids
    // a division by zero for a picture one row high.
    for (int y = 0; y < height_; ++y) Fill(0, y, width_, y + 1, Mix(top, bottom, double(y) / std::max(1, height_ - 1)));
  }
  void Frame(int left, int top, int right, int bottom, uint32_t colour) {
    Fill(left, top, right, top + 1, colour);
    Fill(left, bottom - 1, right, bottom, colour);
    Fill(left, top, left + 1, bottom, colour);
    Fill(right - 1, top, right, bottom, colour);
  }
  // Text of the sans face at an em height, its left end at x and its baseline at y, smoothed.
  void Text(std::string_view text, int em, int x, int y, uint32_t colour) {
    plat::TextRaster r;
    // When the text can't be rasterised nothing is drawn, and TextWidth gives 0. Coverage of 0 to
    // 255 becomes the blend, which smooths the edges.
    if (!plat::RasteriseText("Arial", -em, text, &r, nullptr)) return;
    for (const plat::RasterGlyph& g : r.glyphs)
      for (int gy = 0; gy < g.rows; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          Put(x + g.x + gx, y + g.y + gy, colour, g.coverage[static_cast<size_t>(gy) * g.width + gx] / 255.0);
  }
  int TextWidth(std::string_view text, int em) const {
    plat::TextRaster r;
    return plat::RasteriseText("Arial", -em, text, &r, nullptr) ? r.advance : 0;
  }
  // Faint hexagons of side s over the whole picture, as the game's emblem.
  void Hexagons(int s, uint32_t colour, double alpha) {
    // The cells stand on a point: columns are sqrt(3) * s apart and rows 1.5 * s, with odd rows
    // shifted by half a column. For s = 22 that is about 38.1 and 33. Starting at -1 fills the
    // left and top edges.
    const double w = std::sqrt(3.0) * s;
    for (int row = -1; row * 1.5 * s < height_ + s; ++row)
      for (int col = -1; col * w < width_ + w; ++col) {
        const double cx = col * w + (row % 2 != 0 ? w / 2 : 0), cy = row * 1.5 * s;
        // Neighbouring cells share an edge, which is therefore blended twice where the pixels
        // agree: an alpha of 0.18 comes to about 0.33 there.
        for (int k = 0; k < 6; ++k) {
          const double a0 = (60.0 * k + 30) * std::numbers::pi / 180, a1 = (60.0 * (k + 1) + 30) * std::numbers::pi / 180;
          Line(cx + s * std::cos(a0), cy + s * std::sin(a0), cx + s * std::cos(a1), cy + s * std::sin(a1), colour,
               alpha);
        }
      }
  }
  void Line(double x0, double y0, double x1, double y1, uint32_t colour, double alpha) {
    // One step more than the longer axis leaves no gaps and avoids a division by zero for a single
    // point. From (0, 0) to (3, 1) the 4 steps give (0, 0), (1, 0), (2, 1) twice and (3, 1), so a
    // pixel can be blended more than once.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      Put(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour,
          alpha);
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Must be the last call: the pixels move out, while Put would still check against the old size.
  std::vector<uint32_t> Take() { return std::move(pixels_); }

private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

// The Main page: the game's name over its emblem.
void DrawTitle(Canvas& c) {
  c.Gradient(kPanelTop, kPanelBottom);
  c.Hexagons(22, kSteel, 0.18);
  const int em = c.Width() / 6;
  const int x = (c.Width() - c.TextWidth("HEXARM", em)) / 2, y = c.Height() / 2;
  // The black copy, two pixels down and right, goes first so that it shows as a shadow behind the
  // amber one.
  c.Text("HEXARM", em, x + 2, y + 2, 0x000000);
  c.Text("HEXARM", em, x, y, kAmber);
  c.Fill(x, y + em / 4, c.Width() - x, y + em / 4 + 2, kAmber);
  c.Frame(0, 0, c.Width(), c.Height(), 0x000000);
}

// Under the Video page's sample: a screen's bezel around it and its stand.
void DrawMonitor(Canvas& c) {
  c.Fill(0, 0, c.Width(), c.Height(), 0xC0C0C0);  // the dialog's face around it
  const int right = c.Width() - 12, bottom = c.Height() * 82 / 100;
  c.Fill(8, 8, right + 4, bottom, 0x3A4048);
  c.Frame(8, 8, right + 4, bottom, 0x101418);
  c.Fill(c.Width() / 2 - 20, bottom, c.Width() / 2 + 20, bottom + 12, 0x30363E);
  c.Fill(c.Width() / 2 - 50, bottom + 12, c.Width() / 2 + 50, bottom + 18, 0x30363E);
  c.Fill(right - 14, bottom - 9, right - 8, bottom - 6, 0x40C040);  // the power light
}

// The Color Palette bar: the colours a page of full colour shows, hue by hue.
void DrawSpectrum(Canvas& c) {
  for (int x = 0; x < c.Width(); ++x) {
    // h runs from 0 to just under 6; its whole part picks the row of rgb and its fraction f moves
    // along it. At width 300, x = 75 gives h = 1.5, sector 1 and f = 0.5, so 0x7FFF00.
    const double h = 6.0 * x / c.Width();
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double rgb[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    const uint32_t colour = static_cast<uint32_t>(rgb[sector][0] * 255) << 16 |
                            static_cast<uint32_t>(rgb[sector][1] * 255) << 8 | static_cast<uint32_t>(rgb[sector][2] * 255);
    c.Fill(x, 0, x + 1, c.Height(), colour);
  }
  c.Frame(0, 0, c.Width(), c.Height(), 0x000000);
}

// The title buttons: the minimise bar and the close cross on their faces.
void DrawMinimise(Canvas& c) {
  c.Fill(0, 0, c.Width(), c.Height(), 0x606060);
  c.Frame(0, 0, c.Width(), c.Height(), 0x202020);
  c.Fill(3, c.Height() - 4, c.Width() - 3, c.Height() - 2, 0xFFFFFF);
}

void DrawClose(Canvas& c) {
  c.Fill(0, 0, c.Width(), c.Height(), 0x803030);
  c.Frame(0, 0, c.Width(), c.Height(), 0x301010);
  // Two strokes, two pixels wide, step towards each other and cross. At height 14 there are 10
  // rows: the strokes start at x0 and x0 + 8 in row 0 and meet at x0 + 4 in row 4.
  for (int i = 0; i < c.Height() - 4; ++i) {
    const int x0 = (c.Width() - (c.Height() - 4)) / 2;
    c.Fill(x0 + i, 2 + i, x0 + i + 2, 3 + i, 0xFFFFFF);
    c.Fill(x0 + c.Height() - 6 - i, 2 + i, x0 + c.Height() - 4 - i, 3 + i, 0xFFFFFF);
  }
}

// The Audio page's band: a sound's wave over level bars.
void DrawWave(Canvas& c) {
  c.Gradient(kPanelTop, kPanelBottom);
  for (int x = 6; x + 6 < c.Width(); x += 9) {
    // The level lies between -0.15 and 0.85. A negative one puts top at or below the bars' foot,
    // so the loop below draws no bar.
    const double level = 0.35 + 0.3 * std::sin(x * 0.045) + 0.2 * std::sin(x * 0.13 + 1);
    const int top = c.Height() - 6 - static_cast<int>(level * (c.Height() - 12));
    for (int y = top; y < c.Height() - 6; y += 3) c.Fill(x, y, x + 6, y + 2, Mix(kAmber, 0x40C040, double(y) / c.Height()));
  }
  for (int x = 0; x + 1 < c.Width(); ++x) {
    auto wave = [&](int at) { return c.Height() / 2 + (c.Height() / 3.0) * std::sin(at * 0.07) * std::cos(at * 0.011); };
    c.Line(x, wave(x), x + 1, wave(x + 1), kSteel, 0.8);
  }
  c.Frame(0, 0, c.Width(), c.Height(), 0x000000);
}

// The Controls page's band: the keys that move a mech and the mouse that aims it.
void DrawControls(Canvas& c) {
  c.Gradient(kPanelTop, kPanelBottom);
  // Two rows of caps and the gap must fit above bottom: at height 60 a key is 24, bottom is 52,
  // and the W cap starts at 52 - 48 - 4 = 0.
  const int key = c.Height() * 2 / 5, gap = 4, left = 20, bottom = c.Height() - 8;
  auto cap = [&](int x, int y, std::string_view letter) {
    c.Fill(x, y, x + key, y + key, 0x50586A);
    c.Frame(x, y, x + key, y + key, 0x101418);
    const int em = key * 3 / 5;
    c.Text(letter, em, x + (key - c.TextWidth(letter, em)) / 2, y + key * 3 / 4, 0xF0F0F0);
  };
  cap(left + key + gap, bottom - 2 * key - gap, "W");
  cap(left, bottom - key, "A");
  cap(left + key + gap, bottom - key, "S");
  cap(left + 2 * (key + gap), bottom - key, "D");
  const int mx = c.Width() - 60, my = 8, mw = 34, mh = c.Height() - 16;
  c.Fill(mx, my, mx + mw, my + mh, 0x50586A);
  c.Frame(mx, my, mx + mw, my + mh, 0x101418);
  c.Fill(mx + mw / 2, my, mx + mw / 2 + 1, my + mh / 3, 0x101418);
  c.Fill(mx, my + mh / 3, mx + mw, my + mh / 3 + 1, 0x101418);
  c.Frame(0, 0, c.Width(), c.Height(), 0x000000);
}

}  // namespace

std::vector<uint32_t> DrawPregamePicture(int id, int width, int height) {
  Canvas c(width, height);
  switch (id) {
    case 102: DrawMonitor(c); break;
    case 104: DrawSpectrum(c); break;
    case 111: DrawMinimise(c); break;
    case 112: DrawClose(c); break;
    case 113: DrawTitle(c); break;
    case 114: DrawControls(c); break;
    case 118: DrawWave(c); break;
    default: c.Gradient(kPanelTop, kPanelBottom); break;
  }
  return c.Take();
}
