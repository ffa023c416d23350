/*
 * Draws with cairo and turns the result into 0x00RRGGBB pixels for texture palettes. Frames gives
 * each frame a fresh Canvas, lets the callback draw on it, reads the pixels back and joins them
 * into one strip. The three pixel readers differ in how they treat alpha and black, because the
 * value 0 stands for transparent in a colour-keyed palette. The helpers below draw on any cairo
 * context; some fill the caller's path and others start their own.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb Hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A factor above 1 brightens, and the clamp keeps the channels valid: 0.8 times 1.5 becomes 1.
Rgb Shade(Rgb c, double f) {
  auto cl = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {cl(c.r * f), cl(c.g * f), cl(c.b * f)};
}

// cr_ is created from surface_, so surface_ must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

// Lowest value a drawn channel may have, which keeps black apart from the transparent 0.
constexpr uint32_t kMinChannel = 8;

uint32_t Channel(uint32_t premultiplied, uint32_t alpha) {
  // Cairo stores colours multiplied by alpha; this divides it out again with rounding. A stored 64
  // at alpha 128 gives (16320 + 64) / 128 = 128.
  uint32_t v = alpha ? (premultiplied * 255 + alpha / 2) / alpha : 0;
  return std::clamp(v, kMinChannel, 255u);
}

}  // namespace

std::vector<uint32_t> Canvas::Pixels() const {
  // Cairo may hold back drawing, so the surface is flushed before its memory is read.
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint32_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    // Rows are stride bytes apart, which may be more than width times 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      // The vector starts out zeroed, so a skipped pixel is already transparent.
      if (a < 128) continue;
      uint32_t r = Channel((p >> 16) & 255, a), g = Channel((p >> 8) & 255, a), b = Channel(p & 255, a);
      out[static_cast<size_t>(y * width_ + x)] = (r << 16) | (g << 8) | b;
    }
  }
  return out;
}

std::vector<uint32_t> Canvas::RawPixels() const {
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint32_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    // Drops alpha without undoing the multiplication, so a partly covered pixel comes out as if
    // drawn over black.
    for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y * width_ + x)] = row[x] & 0xFFFFFF;
  }
  return out;
}

std::vector<uint32_t> Canvas::OpaquePixels() const {
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint32_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      uint32_t p = row[x];
      // Alpha is not divided out, so this suits a surface painted opaque first, as Frames does.
      // Plain black becomes 0x080808.
      auto ch = [&](int s) { return std::max<uint32_t>((p >> s) & 255, kMinChannel); };
      out[static_cast<size_t>(y * width_ + x)] = (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  return out;
}

texpal::Palette Frames(int width, int height, int count, const DrawFn& draw, bool opaque) {
  std::vector<std::vector<uint32_t>> frames;
  for (int i = 0; i < count; ++i) {
    Canvas c(width, height);
    // The black ground gives each pixel full alpha, so soft edges blend into black instead of
    // being cut at half coverage.
    if (opaque) {
      cairo_set_source_rgb(c.cr(), 0, 0, 0);
      cairo_paint(c.cr());
    }
    cairo_save(c.cr());
    draw(c.cr(), i);
    cairo_restore(c.cr());
    frames.push_back(opaque ? c.OpaquePixels() : c.Pixels());
  }
  texpal::Palette p = texpal::MakeStrip(static_cast<uint32_t>(width), static_cast<uint32_t>(height), frames);
  // The transparency mode has to match the reader used above: 0 means clear only in pixels that
  // came from Pixels().
  p.transparency = opaque ? texpal::kNoTransparency : texpal::kColourKey;
  return p;
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Adds the outline to the current path and leaves filling or stroking to the caller.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half a side would make the corners overlap: for 10 x 40 a radius of 8 becomes
  // 5.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path cairo would draw a line from the previous point to the first arc.
  // Between the arcs it adds the straight sides itself.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void FillCircle(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
  // Discards any unfinished path, which would otherwise be filled too.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  SetColour(cr, c, alpha);
  cairo_fill(cr);
}

void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb inner, Rgb outer, double alphaInner,
                double alphaOuter) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alphaInner);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alphaOuter);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases just the local one.
  cairo_pattern_destroy(p);
}

// Fills the path the caller has already built. Beyond the two end points cairo continues with the
// end colours.
void LinearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double stripe) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Cuts off the stripes that start or end outside the rectangle; the restore at the end lifts the
  // clip.
  cairo_clip(cr);
  SetColour(cr, Hex(0xE0B020));
  cairo_paint(cr);
  SetColour(cr, Hex(0x202020));
  // Each stripe moves right by h from bottom to top, so the first starts at -h for its top edge to
  // reach the left corner. With h 10 and stripe 5 it runs from -10..-5 at the bottom to 0..5 at
  // the top. The step leaves a gap as wide as the stripe, and stripe must be above 0 or the loop
  // does not end.
  for (double s = -h; s < w + h; s += 2 * stripe) {
    cairo_move_to(cr, x + s, y + h);
    cairo_line_to(cr, x + s + stripe, y + h);
    cairo_line_to(cr, x + s + stripe + h, y);
    cairo_line_to(cr, x + s + h, y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void Rivets(cairo_t* cr, double x, double y, double w, double h, double inset, Rgb c) {
  for (double px : {x + inset, x + w - inset})
    for (double py : {y + inset, y + h - inset}) FillCircle(cr, px, py, 1.2, c);
}

double Noise(int x, int y, int salt) {
  // Unsigned arithmetic wraps by definition, so the same inputs, negative ones included, give the
  // same value everywhere.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are divided by their maximum, so both 0 and 1 can occur; all-zero inputs give
  // 0.
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

}  // namespace art
