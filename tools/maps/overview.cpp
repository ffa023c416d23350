/*
 * Draws a compiled map as a PNG picture: the layers are painted in their stored order, later ones
 * over earlier ones, and Marks then puts blocks, marked cells and objects on top. FrameCache turns
 * a palette frame into a cairo surface when a tile first needs it and keeps it for all layers. Map
 * rows count from the bottom while cairo's y grows downward, so the drawing steps subtract from
 * mapH.
 */
#include "tools/maps/overview.h"

#include <cairo.h>

#include <algorithm>

#include "formats/tilemap/tilemap_blob.h"
#include "tools/art/canvas.h"
#include "tools/art/glyphs.h"
#include "tools/maps/map_blocks.h"

namespace maps {
namespace {

constexpr double kMaxPicture = 1400.0;

// Owns its surfaces and is therefore not copyable, since a copy would destroy them a second time.
// The palettes are only borrowed, so the LoadedTextures must outlive the cache.
class FrameCache {
public:
  FrameCache(const MapFile& m, const LoadedTextures& t) {
    for (const auto& e : m.textures) {
      auto it = t.find(e.file);
      if (it != t.end()) groups_[e.group] = &it->second;
    }
  }
  ~FrameCache() {
    for (auto& [k, s] : surfaces_) cairo_surface_destroy(s);
  }
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  cairo_surface_t* Get(const tilemap::FrameRef& f) {
    auto key = std::make_tuple(f.group, f.palette, f.texture);
    if (auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
    cairo_surface_t* s = Make(f);
    // A frame that cannot be made is stored as null, so it is not tried again for each tile that
    // uses it. cairo_surface_destroy accepts null, so the destructor needs no test.
    surfaces_[key] = s;
    return s;
  }

private:
  cairo_surface_t* Make(const tilemap::FrameRef& f) {
    auto g = groups_.find(f.group);
    if (g == groups_.end() || f.palette < 0 || f.palette >= static_cast<int>(g->second->size())) return nullptr;
    const texpal::Palette& p = (*g->second)[static_cast<size_t>(f.palette)];
    if (f.texture < 0 || static_cast<uint32_t>(f.texture) >= p.FrameCount()) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(p.frameWidth),
                                                    static_cast<int>(p.frameHeight));
    // A frame larger than cairo can hold gives an error surface without pixels: leave the tile out.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return nullptr;
    }
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The frames lie one after another in pixels: frame 2 of a 45x45 palette starts at 2 * 45 * 45
    // = 4050.
    size_t base = static_cast<size_t>(f.texture) * p.frameWidth * p.frameHeight;
    bool keyed = p.transparency != texpal::kNoTransparency;
    bool halfTone = p.transparency == texpal::kPseudoTransparent;
    for (uint32_t y = 0; y < p.frameHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<int>(y) * stride);
      for (uint32_t x = 0; x < p.frameWidth; ++x) {
        uint32_t px = p.pixels[base + y * p.frameWidth + x];
        // In a keyed palette the value 0 is clear. The half-tone kind also drops every other pixel
        // like a checkerboard: (0, 1) is clear, while (1, 1) shows unless its value is 0.
        bool clear = (keyed && px == 0) || (halfTone && (x + y) % 2);
        // Cairo's ARGB32 has its colours multiplied by alpha, so a clear pixel has to be 0 as a
        // whole.
        row[x] = clear ? 0 : 0xFF000000u | px;
      }
    }
    // Cairo must be told that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(s);
    return s;
  }

  std::map<int32_t, const std::vector<texpal::Palette>*> groups_;
  std::map<std::tuple<int32_t, int32_t, int32_t>, cairo_surface_t*> surfaces_;
};

void DrawLayer(cairo_t* cr, const Layer& layer, FrameCache& cache, double mapW, double mapH) {
  tilemap::Blob blob;
  std::string error;
  if (!tilemap::Read(layer.blob, &blob, &error) || blob.width <= 0 || blob.height <= 0) return;
  double tw = blob.tileWidth, th = blob.tileHeight;
  // The extra tile covers the remainder: a map 1800 pixels wide with 256-pixel tiles needs 7 + 1 =
  // 8. A layer that does not wrap is drawn once at its own size instead.
  int across = static_cast<int>(mapW / tw) + 1, down = static_cast<int>(mapH / th) + 1;
  bool wrap = layer.record.wrap != 0;
  for (int r = 0; r < (wrap ? down : blob.height); ++r)
    for (int c = 0; c < (wrap ? across : blob.width); ++c) {
      const tilemap::Tile& t = blob.At(c % blob.width, r % blob.height);
      if (t.first.palette < 0) continue;
      cairo_surface_t* s = cache.Get(t.first);
      if (!s) continue;
      // Row 0 is the bottom of the map; the picture has y downward.
      double x = c * tw, y = mapH - (r + 1) * th;
      cairo_set_source_surface(cr, s, x, y);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
      // A filled rectangle keeps cairo from walking the whole picture for every tile.
      cairo_rectangle(cr, x, y, tw, th);
      cairo_fill(cr);
    }
}

void Marks(cairo_t* cr, const MapFile& m, double mapH) {
  using art::Hex;
  for (const auto& b : m.blocks) {
    // Block edges are measured from the bottom of the map: with mapH 1350, a block from 90 to 135
    // is drawn at y 1215 with height 45.
    cairo_rectangle(cr, b.left, mapH - b.top, b.right - b.left, b.top - b.bottom);
    art::SetColour(cr, Hex(0xFF40FF), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (int r = 0; r < m.CellsDown(); ++r)
    for (int c = 0; c < m.CellsAcross(); ++c) {
      uint8_t code = m.Cell(c, r);
      if (code < 31 || code > 33) continue;
      uint32_t colour = code == kCellWaypoint ? 0x40FFFF : code == kCellGuardTeam1 ? 0xFF6060 : 0x6090FF;
      art::FillCircle(cr, c * 45 + 22.5, mapH - r * 45 - 22.5, 4, Hex(colour), 0.8);
    }
  art::UseFace(cr, art::Face::SansBold, 22);
  for (const auto& o : m.objects) {
    double x = o.column * 45 + 22.5, y = mapH - o.row * 45 - 22.5;
    uint32_t colour = o.type == 1    ? 0xFF4040
                      : o.type == 2  ? 0x4070FF
                      : o.type == 3  ? 0xFFFFFF
                      : o.type >= 28 ? 0x60FF80
                                     : 0xFFD040;
    art::FillCircle(cr, x, y, 15, Hex(0x101010), 0.7);
    art::CentredText(cr, std::to_string(o.type), x, y, Hex(colour));
  }
}

}  // namespace

bool WriteOverview(const MapFile& m, const LoadedTextures& textures, const std::string& pngPath, std::string* error) {
  double mapW = m.CellsAcross() * 45.0, mapH = m.CellsDown() * 45.0;
  // Large maps are shrunk but small ones are not enlarged: 1800x1350 gives a scale of about 0.78
  // and a picture of about 1400x1050. After cairo_scale the drawing code can go on using map
  // pixels.
  double scale = std::min(1.0, kMaxPicture / std::max(mapW, mapH));
  cairo_surface_t* pic =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(mapW * scale), static_cast<int>(mapH * scale));
  cairo_t* cr = cairo_create(pic);
  cairo_scale(cr, scale, scale);
  FrameCache cache(m, textures);
  for (const auto& layer : m.layers) DrawLayer(cr, layer, cache, mapW, mapH);
  Marks(cr, m, mapH);
  cairo_destroy(cr);
  // Cairo keeps an error inside the surface, so a picture that could not be created is also
  // reported here.
  cairo_status_t st = cairo_surface_write_to_png(pic, pngPath.c_str());
  cairo_surface_destroy(pic);
  if (st != CAIRO_STATUS_SUCCESS) {
    *error = pngPath + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace maps
