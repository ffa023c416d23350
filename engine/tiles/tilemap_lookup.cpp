// The engine's tile lookups by screen point, and copying and comparing tiles between layers.
#include <cmath>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/tiles/tilemap.h"

namespace {

// The tile under a world point: column and row, with outside = true when it lies off the map.
struct Cell {
  // Without wrapping these may be negative or past the last tile, so check outside before using
  // them as an index.
  long column = 0, row = 0;
  bool outside = false;
};

// The % operator keeps the sign of the dividend, so a negative remainder is shifted up by one size
// to land in 0 to size - 1. For v = -5 and size = 320 the remainder is -5 and the result 315. The
// size must be positive.
long Reduce(long v, long size) {
  long r = v % size;
  return r < 0 ? r + size : r;
}

// Takes world pixels and a map whose dimensions and tile sizes are at least 1, which the lookup
// macro checks before the call. A wrapping map has no outside, so there the flag stays false.
Cell FindCell(long x, long y, long tw, long th, long w, long h, bool wrap) {
  Cell c;
  if (!wrap) {
    // Integer division rounds toward zero, so with 32-pixel tiles x = -1 would give column 0 and
    // look like a hit. Shifted by one tile it is -33 / 32 = -1, which counts as outside.
    if (x < 0) x -= tw;
    if (y < 0) y -= th;
    c.column = x / tw;
    c.row = y / th;
    c.outside = c.column < 0 || c.row < 0 || c.column >= w || c.row >= h;
    return c;
  }
  // Folds the point into one copy of the map. With 10 columns of 32 pixels, x = -5 becomes 315 and
  // column 9, the last one, just as it would be at the right edge.
  x = Reduce(x, w * tw);
  y = Reduce(y, h * th);
  c.column = (x / tw) % w;
  c.row = (y / th) % h;
  return c;
}

}  // namespace

// Shared start of both lookups. It returns from the enclosing function on failure, after running
// zero to reset the outputs, and otherwise leaves index, map, tw, th, w, h and c declared there
// for the code that follows. It also overwrites x and y with world coordinates, so it can be used
// once per function and needs parameters named layer, x and y. The size test keeps zero divisors
// away from FindCell, and the caller's semicolon ends the last statement.
#define VK_LOOKUP_LAYER(zero)                                                                            \
  long index = 0;                                                                                        \
  if (its_ResolveLayer(layer, "GetTileAtScreenCoord() was passed an invalid layer (%ld.)",               \
                       "GetTileAtScreenCoord() was passed an invalid layer", &index) != kVkOk) {         \
    zero;                                                                                                \
    return kVkBadLayer;                                                                                  \
  }                                                                                                      \
  TILEMAP& map = its_TileMap(index);                                                                     \
  ScreenToWorld(index, &x, &y);                                                                          \
  const long tw = map.GetTileWidth(), th = map.GetTileHeight(), w = map.GetWidth(), h = map.GetHeight(); \
  if (w * tw < 1 || h * th < 1 || w < 1 || h < 1 || tw < 1 || th < 1) {                                  \
    zero;                                                                                                \
    return kVkFailed;                                                                                    \
  }                                                                                                      \
  const Cell c = FindCell(x, y, tw, th, w, h, map.IsWrapping() != 0)

// Returns 1 for a point off the map and then leaves *position unwritten, while a failed lookup
// sets it to 0. On a map 10 wide, column 3 of row 2 gives position 23. A null position is allowed
// when only the result matters.
long VELDRAKON::GetTileAtScreenCoord(long layer, long x, long y, long* position) {
  VK_LOOKUP_LAYER(if (position)* position = 0);
  if (c.outside) return 1;
  if (position) *position = c.row * w + c.column;
  return kVkOk;
}

// Unlike the linear form, this writes the column and row even when the point is off the map, so
// only the result tells whether they name a real tile. Either pointer may be null.
long VELDRAKON::GetTileAtScreenCoord(long layer, long x, long y, long* column, long* row) {
  VK_LOOKUP_LAYER(if (column)* column = 0; if (row)* row = 0);
  if (column) *column = c.column;
  if (row) *row = c.row;
  return c.outside ? 1L : static_cast<long>(kVkOk);
}

// Turns both layer arguments into indices for its_TileMap. The destination is resolved first, and
// its index also serves as the source when sourceLayer is equal to it, which saves a second
// resolve. The outputs may be used only after kVkOk.
long VELDRAKON::its_ResolveTileCopyLayers(long layer, long sourceLayer, long* destination, long* source) {
  if (its_ResolveLayer(layer, "SetTileFromTile() was passed a non existing destination layer (%ld.)",
                       "SetTileFromTile() was passed an invalid destination layer.", destination) != kVkOk)
    return kVkBadLayer;
  *source = *destination;
  if (sourceLayer != *destination &&
      its_ResolveLayer(sourceLayer, "SetTileFromTile() was passed a non existing source layer (%ld.)",
                       "SetTileFromTile() was passed an invalid source layer.", source) != kVkOk)
    return kVkBadLayer;
  return kVkOk;
}

// Checks columns and rows here because TILEMAP::SetTileFromTile looks only at the linear position,
// where a column past the edge would fall into the next row. The messages carry the resolved layer
// index rather than the argument.
long VELDRAKON::SetTileFromTile(long layer, long column, long row, long sourceLayer, long sourceColumn,
                                long sourceRow) {
  long dst = 0, src = 0;
  if (its_ResolveTileCopyLayers(layer, sourceLayer, &dst, &src) != kVkOk) return kVkBadLayer;
  TILEMAP& d = its_TileMap(dst);
  TILEMAP& s = its_TileMap(src);
  // A map without tiles is 0 by 0, so this test also refuses any coordinates on an empty layer.
  if (column < 0 || row < 0 || column >= d.GetWidth() || row >= d.GetHeight()) {
    VkLogError("SetTileFromTile() was passed invalid destination coordinates for layer %ld: (%ld, %ld)", dst, column,
               row);
    return kVkBadValue;
  }
  if (sourceColumn < 0 || sourceRow < 0 || sourceColumn >= s.GetWidth() || sourceRow >= s.GetHeight()) {
    VkLogError("SetTileFromTile() was passed invalid source coordinates for layer %ld: (%ld, %ld)", src, sourceColumn,
               sourceRow);
    return kVkBadValue;
  }
  if (d.SetTileFromTile(column, row, &s, sourceColumn, sourceRow) != 0) {
    VkLogError("SetTileFromTile() encountered an undefined error.");
    return kVkFailed;
  }
  return kVkOk;
}

// Here the position is used as given, so a single range test per map is enough. The last valid
// position on a 10 by 5 map is 49.
long VELDRAKON::SetTileFromTile(long layer, long position, long sourceLayer, long sourcePosition) {
  long dst = 0, src = 0;
  if (its_ResolveTileCopyLayers(layer, sourceLayer, &dst, &src) != kVkOk) return kVkBadLayer;
  TILEMAP& d = its_TileMap(dst);
  TILEMAP& s = its_TileMap(src);
  if (position < 0 || position >= d.GetWidth() * d.GetHeight()) {
    VkLogError("SetTileFromTile() was passed an invalid destination linear position for layer %ld: (%ld)", dst,
               position);
    return kVkBadValue;
  }
  if (sourcePosition < 0 || sourcePosition >= s.GetWidth() * s.GetHeight()) {
    VkLogError("SetTileFromTile() was passed an invalid source linear position for layer %ld: (%ld)", src,
               sourcePosition);
    return kVkBadValue;
  }
  if (d.SetTileFromTile(position, &s, sourcePosition) != 0) {
    VkLogError("SetTileFromTile() encountered an undefined error.");
    return kVkFailed;
  }
  return kVkOk;
}

// Returns 0 for a bad layer or bad coordinates and -1 when either map has no tiles, so 0 alone
// does not prove that two valid tiles were compared.
int VELDRAKON::CompareTiles(long layer, long column, long row, long otherLayer, long otherColumn, long otherRow) {
  long a = 0, b = 0;
  if (its_ResolveLayer(layer, "CompareTiles() was passed a non existing layer (%ld.)",
                       "CompareTiles() was passed an invalid layer.", &a) != kVkOk)
    return 0;
  if (its_ResolveLayer(otherLayer, "CompareTiles() was passed a non existing source layer (%ld.)",
                       "CompareTiles() was passed an invalid source layer.", &b) != kVkOk)
    return 0;
  TILEMAP& m = its_TileMap(a);
  TILEMAP& o = its_TileMap(b);
  // Comes before the coordinate tests because an empty map is 0 by 0: any coordinates would fail
  // there and be logged as the caller's mistake. This way the case is answered with -1 and no
  // message.
  if (!m.HasTiles() || !o.HasTiles()) return -1;
  if (column < 0 || row < 0 || column >= m.GetWidth() || row >= m.GetHeight()) {
    VkLogError("CompareTiles() was passed invalid destination coordinates for layer %ld: (%ld, %ld)", a, column, row);
    return 0;
  }
  if (otherColumn < 0 || otherRow < 0 || otherColumn >= o.GetWidth() || otherRow >= o.GetHeight()) {
    VkLogError("CompareTiles() was passed invalid source coordinates for layer %ld: (%ld, %ld)", b, otherColumn,
               otherRow);
    return 0;
  }
  // The coordinates are known to be in range by now, which the conversion to linear positions in
  // TILEMAP::CompareTiles relies on.
  return m.CompareTiles(column, row, &o, otherColumn, otherRow);
}

// Follows the same order and results as the column and row form, with one range test per map in
// place of two.
int VELDRAKON::CompareTiles(long layer, long position, long otherLayer, long otherPosition) {
  long a = 0, b = 0;
  if (its_ResolveLayer(layer, "CompareTiles() was passed a non existing layer (%ld.)",
                       "CompareTiles() was passed an invalid layer.", &a) != kVkOk)
    return 0;
  if (its_ResolveLayer(otherLayer, "CompareTiles() was passed a non existing layer (%ld.)",
                       "CompareTiles() was passed an invalid layer.", &b) != kVkOk)
    return 0;
  TILEMAP& m = its_TileMap(a);
  TILEMAP& o = its_TileMap(b);
  if (!m.HasTiles() || !o.HasTiles()) return -1;
  // TileCount equals width times height here, since a map without tiles has already been answered
  // above.
  if (position < 0 || position >= m.TileCount()) {
    VkLogError("CompareTiles() was passed an invalid linear position for layer %ld: (%ld)", a, position);
    return 0;
  }
  if (otherPosition < 0 || otherPosition >= o.TileCount()) {
    VkLogError("CompareTiles() was passed an invalid linear position for layer %ld: (%ld)", b, otherPosition);
    return 0;
  }
  return m.CompareTiles(position, &o, otherPosition);
}
