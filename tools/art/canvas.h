// A cairo drawing surface that turns into texture-palette pixels, and frame sets built from it.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/texpal/palettes.h"

namespace art {

struct Rgb {
  double r, g, b;
};
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);

class Canvas {
public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels below half coverage become the transparent 0; the others are opaque with every
  // channel at least 8, so no drawn pixel can be mistaken for the colour key.
  std::vector<uint32_t> Pixels() const;
  // For pictures with no transparency: every pixel opaque.
  std::vector<uint32_t> OpaquePixels() const;
  // Every pixel exactly as drawn (for pictures with a colour key of their own, like the skins).
  std::vector<uint32_t> RawPixels() const;

private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

using DrawFn = std::function<void(cairo_t*, int index)>;

// count frames of width x height, frame i drawn by draw(cr, i).
texpal::Palette Frames(int width, int height, int count, const DrawFn& draw, bool opaque = false);

// Drawing helpers.
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void FillCircle(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha = 1.0);
void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb inner, Rgb outer, double alphaInner,
                double alphaOuter);
void LinearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b);
void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe);
void Rivets(cairo_t* cr, double x, double y, double w, double h, double inset, Rgb c);
// A small deterministic noise in 0..1.
double Noise(int x, int y, int salt);

}  // namespace art
