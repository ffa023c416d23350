// Tile-map size, tile size, copying and the per-tile operations with their checks.
#include "engine/tiles/tilemap.h"

#include <algorithm>
#include <new>

#include "engine/log.h"
#include "engine/textures/texpal.h"

// Keeps a layer's tiles in one row-major array, derives the tile size in pixels and gives checked
// access to single tiles. The size has three inputs, namely the requested size, the largest frame
// among the tiles and the scale, which its_ApplyTileSizes turns into the plain and scaled sizes.
// SetTile and SetTileFromTile check the position, change the tile and then call its_GrowToTile,
// which raises the largest frame at once but only marks the map dirty when the maximum may have
// dropped. The next size query then rescans the tiles. The map owns its array until an assignment
// from a map marked movable hands it over.
TILEMAP::~TILEMAP() {
  if (!movable_) its_DeleteTiles();
}

// Leaves width_ and height_ alone, so the caller must bring them in line afterwards. The null
// pointer is what TileCount and the position checks read as "no tiles", and it makes a second call
// harmless.
void TILEMAP::its_DeleteTiles() {
  delete[] tiles_;
  tiles_ = nullptr;
}

// Zeroes the dimensions together with the array, so that no size outlives the tiles it would
// index. Tile sizes and scale stay as they were for a later Resize.
void TILEMAP::its_MakeEmpty() {
  its_DeleteTiles();
  width_ = height_ = 0;
}

// Must run after any change to the requested size, the largest frame or the scale, because the
// other size fields are derived here. A requested 32 with a largest frame of 48 gives a tile width
// of 48. At scale 0.33 the exact width is 15.84 and the whole-pixel width is cut to 15.
void TILEMAP::its_ApplyTileSizes() {
  tileW_ = std::max(reqW_, maxFrameW_);
  tileH_ = std::max(reqH_, maxFrameH_);
  scaledWd_ = static_cast<double>(tileW_) * scaleX_;
  scaledHd_ = static_cast<double>(tileH_) * scaleY_;
  scaledW_ = static_cast<long>(scaledWd_);
  scaledH_ = static_cast<long>(scaledHd_);
  // Later code divides by tile sizes, so a scaled size stops at one pixel. The exact value is
  // raised with it to keep the pair in agreement: 32 at scale 0.02 is 0.64, which truncates to 0
  // and becomes 1 and 1.0.
  if (scaledW_ < 1) {
    scaledW_ = 1;
    scaledWd_ = 1.0;
  }
  if (scaledH_ < 1) {
    scaledH_ = 1;
    scaledHd_ = 1.0;
  }
}

// The factors are stored unchecked. A zero or negative one ends as a one-pixel scaled tile through
// the lower bound in its_ApplyTileSizes.
void TILEMAP::SetScale(double sx, double sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  its_ApplyTileSizes();
}

// Pays for the rescan that SetDirty put off, once, and then answers from the cached size. Only the
// query flag is cleared; recomputeOnDraw_ stays set. GetTileHeight shares the flag, so whichever
// is called first refreshes both dimensions.
long TILEMAP::GetTileWidth() {
  if (recomputeOnQuery_) {
    RecomputeTileSize();
    recomputeOnQuery_ = 0;
  }
  return tileW_;
}

long TILEMAP::GetTileHeight() {
  if (recomputeOnQuery_) {
    RecomputeTileSize();
    recomputeOnQuery_ = 0;
  }
  return tileH_;
}

// A tile far beyond any texture is a caller's mistake; capping keeps the pixel sizes of the whole
// map inside 64-bit arithmetic.
static long ClampTileSize(long s) { return std::clamp<long>(s, 1, kTileMapMaxTileSize); }

void TILEMAP::SetTileWidth(long w) {
  reqW_ = ClampTileSize(w);
  its_ApplyTileSizes();
}

void TILEMAP::SetTileHeight(long h) {
  reqH_ = ClampTileSize(h);
  its_ApplyTileSizes();
}

void TILEMAP::SetTileSize(long w, long h) {
  reqW_ = ClampTileSize(w);
  reqH_ = ClampTileSize(h);
  its_ApplyTileSizes();
}

// Keeps the tiles whose column and row exist in both the old and the new size. The refusals and a
// failed allocation return -1 with the old map untouched, because nothing is released before the
// new array is filled.
long TILEMAP::Resize(long width, long height) {
  if (width == width_ && height == height_) return 0;
  if (width < 0 || height < 0) {
    VkLogError("Tile Map Error: Can not resize map to %ld by %ld tiles: a dimension is negative.", width, height);
    return -1;
  }
  // Multiplied in 64 bits because long may have only 32: 65536 by 65536 would wrap to 0 there and
  // pass for an empty map.
  const int64_t count = int64_t{width} * int64_t{height};
  // One zero dimension empties the map entirely, so 0 by 5 is stored as 0 by 0.
  if (count == 0) {
    its_MakeEmpty();
    return 0;
  }
  // The limit itself is allowed: 4096 by 4096 is exactly 16777216 tiles and passes, 4097 by 4096
  // does not.
  if (count > kTileMapMaxTiles) {
    VkLogError("Tile Map Error: Can not resize map to %ld by %ld tiles: more than %ld tiles.", width, height,
               static_cast<long>(kTileMapMaxTiles));
    return -1;
  }
  TILE* fresh = new (std::nothrow) TILE[static_cast<size_t>(count)];
  if (!fresh) {
    VkLogError("[EXCEPTION] Out of memory: could not allocate a new set of tiles (%ld) during map resize.",
               static_cast<long>(count));
    return -1;
  }
  if (tiles_) {
    const long w = std::min(width, width_), h = std::min(height, height_);
    // Each array is indexed with its own width, since the same tile sits at another position once
    // the width changes. Going from 3 to 2 columns, the tile at column 0, row 1 moves from index 3
    // to index 2.
    for (long r = 0; r < h; ++r)
      for (long c = 0; c < w; ++c) fresh[r * width + c] = tiles_[r * width_ + c];
  }
  its_DeleteTiles();
  tiles_ = fresh;
  width_ = width;
  height_ = height;
  return 0;
}

// Copies the tiles, or takes over the array when the source is marked movable. The old tiles are
// released first, so the former contents are gone even if the copy then fails to allocate.
TILEMAP& TILEMAP::operator=(const TILEMAP& other) {
  if (this == &other) return *this;
  its_DeleteTiles();
  wrap_ = other.wrap_;
  recomputeOnDraw_ = other.recomputeOnDraw_;
  recomputeOnQuery_ = other.recomputeOnQuery_;
  width_ = other.width_;
  height_ = other.height_;
  scaledW_ = other.scaledW_;
  scaledH_ = other.scaledH_;
  tileW_ = other.tileW_;
  tileH_ = other.tileH_;
  scaledWd_ = other.scaledWd_;
  scaledHd_ = other.scaledHd_;
  reqW_ = other.reqW_;
  reqH_ = other.reqH_;
  maxFrameW_ = other.maxFrameW_;
  maxFrameH_ = other.maxFrameH_;
  scaleX_ = other.scaleX_;
  scaleY_ = other.scaleY_;
  // The mark is not inherited: the destination owns what it receives and must free it in its
  // destructor.
  movable_ = 0;
  if (!other.tiles_) {
    width_ = height_ = 0;
    return *this;
  }
  // The source is const only by signature. Its pointer and size are cleared so that two maps never
  // hold the same array, which leaves it an empty map.
  if (other.movable_) {
    auto& source = const_cast<TILEMAP&>(other);
    tiles_ = source.tiles_;
    source.tiles_ = nullptr;
    source.width_ = source.height_ = 0;
    return *this;
  }
  // The product fits in long because Resize and Load both refuse more than kTileMapMaxTiles.
  const long count = other.width_ * other.height_;
  tiles_ = new (std::nothrow) TILE[static_cast<size_t>(count)];
  // A copy that could not allocate is an empty map, never a size without tiles.
  if (!tiles_) {
    width_ = height_ = 0;
    return *this;
  }
  for (long i = 0; i < count; ++i) tiles_[i] = other.tiles_[i];
  return *this;
}

// The three texts stand for no tiles, too large and negative, in that order. The second must
// accept four integers, the others two, or the format and its arguments no longer match.
long TILEMAP::its_CheckPos(long column, long row, const char* const texts[3]) const {
  if (!tiles_) {
    VkLogError(texts[0], static_cast<int>(column), static_cast<int>(row));
    return -1;
  }
  // Tested before the negative case, so a position wrong in both ways, such as [-1, 50] on a 10 by
  // 10 map, is reported as beyond the map size.
  if (column >= width_ || row >= height_) {
    VkLogError(texts[1], static_cast<int>(column), static_cast<int>(row), static_cast<int>(width_),
               static_cast<int>(height_));
    return -1;
  }
  if (column < 0 || row < 0) {
    VkLogError(texts[2], static_cast<int>(column), static_cast<int>(row));
    return -1;
  }
  return 0;
}

// Same order of texts as its_CheckPos, but each starts with one %ld for the position, and the
// second adds two %d for the map size.
long TILEMAP::its_CheckLinear(long pos, const char* const texts[3]) const {
  if (!tiles_) {
    VkLogError(texts[0], pos);
    return -1;
  }
  if (pos >= width_ * height_) {
    VkLogError(texts[1], pos, static_cast<int>(width_), static_cast<int>(height_));
    return -1;
  }
  if (pos < 0) {
    VkLogError(texts[2], pos);
    return -1;
  }
  return 0;
}

namespace {
// The message texts, three per operation and form; %ld and %d print alike on this platform's
// int and long for the values checked here, which lie inside int.
const char* const kSetTriggerPos[3] = {
    "Tile Map Error: Can not set trigger for tile [%d, %d]: map dimensions have not been set.",
    "Tile Map Error: Can not set trigger for tile [%d, %d]: map is only %d by %d tiles in size.",
    "Tile Map Error: Can not set trigger for tile [%d, %d]: invalid coordinates."};
const char* const kSetTriggerLin[3] = {
    "Tile Map Error: Can not set trigger for tile at linear pos %ld: map dimensions have not been set.",
    "Tile Map Error: Can not set trigger for tile at linear pos %ld, map is only %d by %d tiles in size.",
    "Tile Map Error: Can not set trigger for tile at linear pos %ld: invalid linear position."};
const char* const kReleaseTriggerPos[3] = {
    "Tile Map Error: Can not release trigger for tile [%d, %d]: map dimensions have not been set.",
    "Tile Map Error: Can not release trigger for tile [%d, %d], map is only %d by %d tiles in size.",
    "Tile Map Error: Can not release trigger for tile [%d, %d]: invalid coordinates."};
const char* const kReleaseTriggerLin[3] = {
    "Tile Map Error: Can not release trigger for tile at linear pos %ld: map dimensions have not been set.",
    "Tile Map Error: Can not release trigger for tile at linear pos %ld, map is only %d by %d tiles in size.",
    "Tile Map Error: Can not release trigger for tile at linear pos %ld: invalid linear position."};
const char* const kUpdatePos[3] = {"Tile Map Error: Can not set tile [%d, %d]: map dimensions have not been set.",
                                   "Tile Map Error: Can not set tile [%d, %d]: map is only %d by %d tiles in size.",
                                   "Tile Map Error: Can not set tile [%d, %d]: invalid coordinates."};
const char* const kUpdateLin[3] = {
    "Tile Map Error: Can not set tile at linear pos %ld: map dimensions have not been set.",
    "Tile Map Error: Can not set tile at linear pos %ld, map is only %d by %d tiles in size.",
    "Tile Map Error: Can not set tile at linear pos %ld: invalid linear position."};
const char* const kSetPos[3] = {"Tile Map Error: Can not set tile [%d, %d]: map dimensions have not been set.",
                                "Tile Map Error: Can not set tile [%d, %d], map is only %d by %d tiles in size.",
                                "Tile Map Error: Can not set tile [%d, %d]: invalid coordinates."};
const char* const kSetLin[3] = {
    "Tile Map Error: Can not set tile at linear pos %ld: map dimensions have not been set.",
    "Tile Map Error: Can not set tile at linear pos %ld, map is only %d by %d tiles in size.",
    "Tile Map Error: Can not set tile at linear pos %ld: invalid linear position."};
const char* const kGetPos[3] = {"Tile Map Error: Can not get tile [%d, %d]: map dimensions have not been set.",
                                "Tile Map Error: Can not get tile [%d, %d], map is only %d by %d tiles in size.",
                                "Tile Map Error: Can not get tile [%d, %d]: invalid coordinates."};
const char* const kGetLin[3] = {
    "Tile Map Error: Can not get tile at linear pos %ld: map dimensions have not been set.",
    "Tile Map Error: Can not get tile at linear pos %ld, map is only %d by %d tiles in size.",
    "Tile Map Error: Can not get tile at linear pos %ld: invalid linear pos."};
}  // namespace

// Call after a tile's contents were replaced. Growth is applied at once, as the new tile's own
// frames are enough to know it.
void TILEMAP::its_GrowToTile(const TILE& tile) {
  const long fw = tile.GetMaxFrameWidth(), fh = tile.GetMaxFrameHeight();
  bool grew = false;
  if (fw > maxFrameW_) {
    maxFrameW_ = fw;
    grew = true;
  }
  if (fh > maxFrameH_) {
    maxFrameH_ = fh;
    grew = true;
  }
  if (grew) its_ApplyTileSizes();
  // The replaced tile may have been the one that set the maximum, which only a full rescan can
  // tell. With a maximum of 64 and a new tile of 32, the size stays 64 until the next query
  // recomputes it.
  if (fw < maxFrameW_ || fh < maxFrameH_) SetDirty();
}

// Expects a position that has already been checked. A null desc clears the tile, and a failed
// SetDesc returns before the sizes are touched.
long TILEMAP::its_SetTileAt(long pos, const tag_TILEDESC* desc, TEXPAL* nullPalette) {
  TILE& tile = tiles_[pos];
  if (desc) {
    // SetDesc takes a pointer to a mutable description, so it works on a copy and the caller's
    // const one cannot change.
    tag_TILEDESC copy = *desc;
    if (tile.SetDesc(&copy, nullPalette) != 0) return -1;
  } else {
    tile.Clear();
  }
  its_GrowToTile(tile);
  return 0;
}

long TILEMAP::SetTile(long column, long row, const tag_TILEDESC* desc, TEXPAL* nullPalette) {
  if (its_CheckPos(column, row, kSetPos) != 0) return -1;
  return its_SetTileAt(row * width_ + column, desc, nullPalette);
}

long TILEMAP::SetTile(long pos, const tag_TILEDESC* desc, TEXPAL* nullPalette) {
  if (its_CheckLinear(pos, kSetLin) != 0) return -1;
  return its_SetTileAt(pos, desc, nullPalette);
}

// The position must have been checked. The flag linear and the column and row serve only to word
// the message in the form the caller used.
long TILEMAP::its_GetTileAt(long pos, tag_TILEDESC* desc, long frame, bool linear, long column, long row) {
  TILE& tile = tiles_[pos];
  // Frame 0 is passed on even for a tile without frames, leaving the answer to GetDesc. With four
  // frames, 1 to 3 pass and 4 is refused.
  if (frame >= 1 && frame >= tile.GetNumFrames()) {
    if (linear)
      VkLogError(
          "Tile Map Error: Can not get animation frame #%d of tile at linear pos %ld: only %d animation "
          "frames exist.",
          static_cast<int>(frame), pos, static_cast<int>(tile.GetNumFrames()));
    else
      VkLogError("Tile Map Error: Can not get animation frame #%d of tile [%d, %d]: only %d animation frames exist.",
                 static_cast<int>(frame), static_cast<int>(column), static_cast<int>(row),
                 static_cast<int>(tile.GetNumFrames()));
    return -1;
  }
  return tile.GetDesc(desc, frame);
}

long TILEMAP::GetTile(long column, long row, tag_TILEDESC* desc, long frame) {
  if (its_CheckPos(column, row, kGetPos) != 0) return -1;
  return its_GetTileAt(row * width_ + column, desc, frame, false, column, row);
}

long TILEMAP::GetTile(long pos, tag_TILEDESC* desc, long frame) {
  if (its_CheckLinear(pos, kGetLin) != 0) return -1;
  return its_GetTileAt(pos, desc, frame, true, 0, 0);
}

long TILEMAP::SetTrigger(long column, long row) {
  if (its_CheckPos(column, row, kSetTriggerPos) != 0) return -1;
  tiles_[row * width_ + column].SetTrigger();
  return 0;
}

long TILEMAP::SetTrigger(long pos) {
  if (its_CheckLinear(pos, kSetTriggerLin) != 0) return -1;
  tiles_[pos].SetTrigger();
  return 0;
}

long TILEMAP::ReleaseTrigger(long column, long row) {
  if (its_CheckPos(column, row, kReleaseTriggerPos) != 0) return -1;
  tiles_[row * width_ + column].ReleaseTrigger();
  return 0;
}

long TILEMAP::ReleaseTrigger(long pos) {
  if (its_CheckLinear(pos, kReleaseTriggerLin) != 0) return -1;
  tiles_[pos].ReleaseTrigger();
  return 0;
}

long TILEMAP::UpdateTile(long column, long row) {
  if (its_CheckPos(column, row, kUpdatePos) != 0) return -1;
  tiles_[row * width_ + column].Update();
  return 0;
}

long TILEMAP::UpdateTile(long pos) {
  if (its_CheckLinear(pos, kUpdateLin) != 0) return -1;
  tiles_[pos].Update();
  return 0;
}

// Unlike SetTile this refuses bad input without logging, so the caller has to report it. The
// source may be this same map.
long TILEMAP::SetTileFromTile(long pos, const TILEMAP* source, long sourcePos) {
  if (!source || !its_ValidLinear(pos) || !source->its_ValidLinear(sourcePos)) return -1;
  tiles_[pos] = source->tiles_[sourcePos];
  its_GrowToTile(tiles_[pos]);
  return 0;
}

// Only the resulting linear position is checked, so column and row must be in range beforehand, as
// VELDRAKON::SetTileFromTile ensures. On a map 10 wide, column 12 of row 0 is position 12, the
// same as column 2 of row 1.
long TILEMAP::SetTileFromTile(long column, long row, const TILEMAP* source, long sourceColumn, long sourceRow) {
  if (!source) return -1;
  return SetTileFromTile(row * width_ + column, source, sourceRow * source->width_ + sourceColumn);
}

// A result of -1 means that a map or position was unusable; otherwise the answer is that of
// TILE::IsEqual.
int TILEMAP::CompareTiles(long pos, const TILEMAP* other, long otherPos) const {
  if (!other || !its_ValidLinear(pos) || !other->its_ValidLinear(otherPos)) return -1;
  return tiles_[pos].IsEqual(other->tiles_[otherPos]);
}

int TILEMAP::CompareTiles(long column, long row, const TILEMAP* other, long otherColumn, long otherRow) const {
  if (!other) return 0;
  return CompareTiles(row * width_ + column, other, otherRow * other->width_ + otherColumn);
}

long TILEMAP::ClearTiles(const tag_TILEDESC* desc, TEXPAL* nullPalette) {
  if (!tiles_) return 0;
  const long count = width_ * height_;
  for (long i = 0; i < count; ++i) {
    if (!desc) {
      tiles_[i].Clear();
      continue;
    }
    // A fresh copy for each tile, so nothing SetDesc writes into the description carries over to
    // the next one.
    tag_TILEDESC copy = *desc;
    tiles_[i].SetDesc(&copy, nullPalette);
  }
  maxFrameW_ = maxFrameH_ = 1;
  return 0;
}

long TILEMAP::ResyncTiles() {
  for (long i = 0; i < TileCount(); ++i) tiles_[i].Resync();
  return 0;
}

// The one place where the largest frame can shrink again. It leaves the dirty flags alone; the
// size getters clear theirs after calling it.
void TILEMAP::RecomputeTileSize() {
  // Starting at 1 gives a map without tiles a largest frame of one pixel, so the requested size
  // decides.
  long w = 1, h = 1;
  for (long i = 0; i < TileCount(); ++i) {
    w = std::max<long>(w, tiles_[i].GetMaxFrameWidth());
    h = std::max<long>(h, tiles_[i].GetMaxFrameHeight());
  }
  maxFrameW_ = w;
  maxFrameH_ = h;
  its_ApplyTileSizes();
}

int TILEMAP::UsesNullPalette() const {
  for (long i = 0; i < TileCount(); ++i)
    if (tiles_[i].UsesNullPalette()) return 1;
  return 0;
}

long TILEMAP::RemoveGroup(long group, TEXPAL* nullPalette) {
  for (long i = 0; i < TileCount(); ++i) tiles_[i].RemoveGroup(group, nullPalette);
  // The tiles may now show frames of another size, so the maximum is recomputed on demand rather
  // than here.
  SetDirty();
  return 0;
}

// The counterpart of RemoveGroup, and it marks the sizes dirty for the same reason.
long TILEMAP::ReinstateGroup(long group, long count, TEXPAL* const* palettes) {
  for (long i = 0; i < TileCount(); ++i) tiles_[i].ReinstateGroup(group, count, palettes);
  SetDirty();
  return 0;
}
