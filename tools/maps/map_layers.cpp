/*
 * Builds the tile layers of a map from its description: it finds a layer's tile set, works out the
 * size, fills a tile blob and appends it with its record to the map. The main layer follows the
 * cell grid, one tile per cell, while the other roles scatter frames by a hash of the position.
 * The map's sectors and cells must be filled in beforehand, since sizes and tiles are taken from
 * them. Problems go to a shared list, and work continues with the next layer.
 */
#include "tools/maps/map_layers.h"

#include "formats/tilemap/tilemap_blob.h"
#include "tools/maps/cell_legend.h"

namespace maps {
namespace {

// The largest map's main layer has 140 x 140 tiles; a layer far beyond that is a typing error.
constexpr int64_t kMaxLayerTiles = 250000;

// The same inputs give the same number on every run, so a map compiles to the same tiles each
// time. The salt separates the decisions made for one cell: with a shared salt, whether a tile is
// placed and which frame it shows would depend on each other. Unsigned wrap-around is part of the
// mixing.
uint32_t Hash(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

class LayerBuilder {
public:
  LayerBuilder(const Description& d, const TextureShapes& t, MapFile* m, std::vector<Problem>* p)
      : d_(d), shapes_(t), map_(m), problems_(p) {}

  void Run() {
    int mains = 0;
    for (const auto& spec : d_.layers) mains += spec.role == LayerRole::Main;
    // The layers are still built after this, so that their own problems show up in the same run.
    if (mains != 1) At(d_.headerLine, "the map needs exactly one main layer, it has " + std::to_string(mains));
    if (d_.layers.empty() || d_.layers.size() > 255) return;
    for (const auto& spec : d_.layers) Layer(spec);
  }

private:
  void At(int line, const std::string& message) { problems_->push_back({line, 1, message}); }

  // The first texture entry with the layer's group decides. The result points into shapes_, so it
  // is valid only while the caller's TextureShapes stays unchanged.
  const std::vector<PaletteShape>* TileSet(const LayerSpec& spec) {
    for (const auto& t : d_.textures) {
      if (t.group != spec.group) continue;
      auto it = shapes_.find(t.file);
      if (it == shapes_.end()) {
        At(spec.line, "the texture file \"" + t.file + "\" of group " + std::to_string(t.group) + " was not found");
        return nullptr;
      }
      return &it->second;
    }
    At(spec.line, "the layer's group " + std::to_string(spec.group) + " is not one of the map's textures");
    return nullptr;
  }

  bool PaletteFits(const LayerSpec& spec, const std::vector<PaletteShape>& set, int palette, int minFrames, int tw,
                   int th) {
    if (palette >= static_cast<int>(set.size()) || set[static_cast<size_t>(palette)].frames < minFrames) {
      At(spec.line, "the layer's tile set needs palette " + std::to_string(palette) + " with at least " +
                        std::to_string(minFrames) + " frames");
      return false;
    }
    const auto& s = set[static_cast<size_t>(palette)];
    if (s.frameWidth != tw || s.frameHeight != th) {
      At(spec.line, "palette " + std::to_string(palette) + " has " + std::to_string(s.frameWidth) + "x" +
                        std::to_string(s.frameHeight) + " frames, the layer's tiles are " + std::to_string(tw) + "x" +
                        std::to_string(th));
      return false;
    }
    return true;
  }

  void Layer(const LayerSpec& spec) {
    const auto* set = TileSet(spec);
    if (!set || set->empty()) return;
    int tw = spec.tileWidth ? spec.tileWidth : (*set)[0].frameWidth;
    int th = spec.tileHeight ? spec.tileHeight : (*set)[0].frameHeight;
    int pixelsW = map_->CellsAcross() * kCellPixels, pixelsH = map_->CellsDown() * kCellPixels;
    LayerRecord rec;
    rec.tileWidth = tw;
    rec.tileHeight = th;
    rec.driftX = spec.driftX;
    rec.driftY = spec.driftY;
    rec.cameraX = spec.cameraX;
    rec.cameraY = spec.cameraY;
    if (spec.role == LayerRole::Main) {
      if (tw != kCellPixels || th != kCellPixels)
        return At(spec.line, "the main layer draws one tile per 45-pixel cell; its tiles must be 45x45");
      rec.width = spec.width ? spec.width : pixelsW / tw;
      rec.height = spec.height ? spec.height : pixelsH / th;
      // An exact match lets FillMain use one pair of coordinates for both the blob and the cell
      // grid. A map 40 cells across has pixelsW 1800, so the width must be 40.
      if (rec.width * tw != pixelsW || rec.height * th != pixelsH)
        return At(spec.line, "the main layer is " + std::to_string(rec.width * tw) + "x" +
                                 std::to_string(rec.height * th) + " pixels but the sector grid is " +
                                 std::to_string(pixelsW) + "x" + std::to_string(pixelsH));
      rec.mainLayer = 1;
      rec.wrap = spec.wrap < 0 ? 0 : spec.wrap;
    } else {
      // Parallax layers move at a fifth of the main layer's pace and wrap, so a few screens suffice.
      rec.width = spec.width ? spec.width : std::max(4, (pixelsW / 2 + tw - 1) / tw);
      // Half the map, rounded up to whole tiles, but at least 4: a map 1800 pixels high with
      // 128-pixel tiles gives (900 + 127) / 128 = 8.
      rec.height = spec.height ? spec.height : std::max(4, (pixelsH / 2 + th - 1) / th);
      rec.wrap = spec.wrap < 0 ? 1 : spec.wrap;
    }
    // The product is taken in 64 bits because two large ints could overflow, and it is tested
    // before MakeEmpty has to provide the tiles.
    if (static_cast<int64_t>(rec.width) * rec.height > kMaxLayerTiles)
      return At(spec.line, "the layer would have " + std::to_string(static_cast<int64_t>(rec.width) * rec.height) +
                               " tiles; at most " + std::to_string(kMaxLayerTiles) + " are allowed");
    tilemap::Blob blob = tilemap::MakeEmpty(rec.width, rec.height, tw, th);
    bool ok = spec.role == LayerRole::Main         ? FillMain(spec, *set, &blob)
              : spec.role == LayerRole::Background ? FillScatter(spec, *set, &blob, 100)
                                                   : FillScatter(spec, *set, &blob, 14);
    if (!ok) return;
    // rec.blobLength is not set here; WriteLayer takes it from the blob when the map is written.
    map_->layers.push_back({rec, tilemap::Write(blob)});
  }

  bool FillScatter(const LayerSpec& spec, const std::vector<PaletteShape>& set, tilemap::Blob* b, uint32_t percent) {
    if (!PaletteFits(spec, set, 0, 1, b->tileWidth, b->tileHeight)) return false;
    int frames = set[0].frames;
    for (int r = 0; r < b->height; ++r)
      for (int c = 0; c < b->width; ++c) {
        // The remainder is 0 to 99, so percent 100 fills every cell and 14 about one in seven. A
        // skipped cell keeps the tile it got from MakeEmpty.
        if (Hash(c, r, 7) % 100 >= percent) continue;
        // Frame 0 gets 55 in 100 outright plus its share of the rest, about 66 in 100 with 4
        // frames. PaletteFits has made sure of at least one frame, so the modulo cannot divide by
        // zero.
        int t = Hash(c, r, 11) % 100 < 55 ? 0 : static_cast<int>(Hash(c, r, 13) % static_cast<uint32_t>(frames));
        b->At(c, r).first = {spec.group, 0, t};
      }
    return true;
  }

  CellKind KindAt(int c, int row) const {
    if (c < 0 || row < 0 || c >= map_->CellsAcross() || row >= map_->CellsDown()) return CellKind::Wall;
    int line = map_->CellsDown() - 1 - row;
    return LookUpCell(d_.rows[static_cast<size_t>(line)][static_cast<size_t>(c)])->kind;
  }

  // Bits: 1 above, 2 right, 4 below, 8 left; a set bit joins the wall to its neighbour.
  int WallMask(int c, int row) const {
    auto joins = [&](int x, int y) {
      CellKind k = KindAt(x, y);
      return k == CellKind::Wall || k == CellKind::MirrorWall || k == CellKind::OneWay;
    };
    // The sum is used as the frame number, hence kWallMaskFrames. A wall joined only left and
    // right gets 2 + 8 = 10; one in the bottom left corner of the map gets at least 4 + 8 = 12.
    return (joins(c, row + 1) ? 1 : 0) | (joins(c + 1, row) ? 2 : 0) | (joins(c, row - 1) ? 4 : 0) |
           (joins(c - 1, row) ? 8 : 0);
  }

  bool FillMain(const LayerSpec& spec, const std::vector<PaletteShape>& set, tilemap::Blob* b) {
    for (int p : {kFloorPalette, kWallPalette, kMirrorPalette})
      if (!PaletteFits(spec, set, p, p == kFloorPalette ? 1 : kWallMaskFrames, kCellPixels, kCellPixels)) return false;
    if (!PaletteFits(spec, set, kOneWayPalette, 4, kCellPixels, kCellPixels)) return false;
    // Vents are optional: without a fitting palette no problem is reported and the floor cells get
    // plain floor frames.
    bool vents = set.size() > kVentPalette && set[kVentPalette].frames > 1 &&
                 set[kVentPalette].frameWidth == kCellPixels && set[kVentPalette].frameHeight == kCellPixels;
    int floorFrames = set[kFloorPalette].frames;
    for (int row = 0; row < b->height; ++row)
      for (int c = 0; c < b->width; ++c) {
        tilemap::Tile& t = b->At(c, row);
        uint8_t code = map_->Cell(c, row);
        switch (KindAt(c, row)) {
          case CellKind::Void: break;
          case CellKind::Wall: t.first = {spec.group, kWallPalette, WallMask(c, row)}; break;
          case CellKind::MirrorWall: t.first = {spec.group, kMirrorPalette, WallMask(c, row)}; break;
          // Codes 39 to 42 map to the four frames checked above; code 41 shows frame 2.
          case CellKind::OneWay: t.first = {spec.group, kOneWayPalette, code - 39}; break;
          default: {
            uint32_t h = Hash(c, row, 3) % 100;
            if (vents && h < 2) {
              Vent(spec, set[kVentPalette].frames, &t);
              break;
            }
            // With 5 floor frames, h from 80 to 99 picks one of frames 1 to 4. A single frame is
            // handled apart because the modulo by floorFrames - 1 would divide by zero.
            int f = h < 80 || floorFrames == 1
                        ? 0
                        : 1 + static_cast<int>(Hash(c, row, 5) % static_cast<uint32_t>(floorFrames - 1));
            t.first = {spec.group, kFloorPalette, f};
          }
        }
      }
    return true;
  }

  // Frame 0 goes into first and the others into more, so a vent of 6 frames repeats every 6 * 90 =
  // 540 ms.
  void Vent(const LayerSpec& spec, int frames, tilemap::Tile* t) {
    t->first = {spec.group, kVentPalette, 0};
    t->timed = 1;
    t->loop = 1;
    t->frameTimeMs = 90;
    for (int f = 1; f < frames; ++f) t->more.push_back({spec.group, kVentPalette, f});
  }

  const Description& d_;
  const TextureShapes& shapes_;
  MapFile* map_;
  std::vector<Problem>* problems_;
};

}  // namespace

void BuildLayers(const Description& d, const TextureShapes& textures, MapFile* map, std::vector<Problem>* problems) {
  LayerBuilder(d, textures, map, problems).Run();
}

}  // namespace maps
