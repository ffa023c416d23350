// One layer's grid of tiles: its size, tile size, wrap, the serialised blob and the drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tiles/tile.h"
#include "engine/veldrakon.h"

// Declares a grid of tiles that owns its array, together with the palette tables its loader
// resolves references against. Tile operations come in two forms, by column and row or by linear
// position, where the position is row * width + column. Setters keep the derived sizes up to date,
// and SetDirty puts a full rescan off until it is needed. Save and Load turn the grid into a blob
// body and back.
class PALGROUP;
class TileDrawer;
class TEXPAL;

// Limits that keep every size product far inside memory and the blob's i32 fields.
constexpr int64_t kTileMapMaxTiles = int64_t{1} << 24;
// A single row of the most tiles at this size is 16777216 * 65535 pixels, about 1.1e12: too large
// for 32 bits, but far below the 64-bit limit.
constexpr int32_t kTileMapMaxTileSize = 65535;

// The engine's palettes and groups that blob references resolve against.
struct TileMapTextures {
  // A lookup needs both this table and groups; if either is null, references stay unresolved.
  // Single entries may be null too.
  TEXPAL* const* palettes = nullptr;
  // Bounds the slot, which is the group's first palette plus the palette number within the group.
  size_t numPalettes = 0;
  const PALGROUP* groups = nullptr;
};

class VELDRAKON_API TILEMAP {
public:
  TILEMAP() = default;
  ~TILEMAP();
  // Copying goes through assignment only, which needs a constructed destination because it
  // releases that map's old tiles.
  TILEMAP(const TILEMAP&) = delete;
  TILEMAP& operator=(const TILEMAP& other);

  // Lets the next assignment from this map take its array instead of copying. From then on the
  // destructor no longer frees the tiles, so mark only a map that is about to be assigned from.
  void SetMovable() { movable_ = 1; }
  void SetScale(double sx, double sy);
  void EnableWrap() { wrap_ = 1; }
  void DisableWrap() { wrap_ = 0; }
  int IsWrapping() const { return wrap_; }
  long GetWidth() const { return width_; }
  long GetHeight() const { return height_; }
  long GetTileWidth();
  long GetTileHeight();
  void SetTileWidth(long w);
  void SetTileHeight(long h);
  void SetTileSize(long w, long h);
  long Resize(long width, long height);

  long SetTile(long column, long row, const tag_TILEDESC* desc, TEXPAL* nullPalette);
  long SetTile(long pos, const tag_TILEDESC* desc, TEXPAL* nullPalette);
  long GetTile(long column, long row, tag_TILEDESC* desc, long frame);
  long GetTile(long pos, tag_TILEDESC* desc, long frame);
  long SetTrigger(long column, long row);
  long SetTrigger(long pos);
  long ReleaseTrigger(long column, long row);
  long ReleaseTrigger(long pos);
  long UpdateTile(long column, long row);
  long UpdateTile(long pos);
  long SetTileFromTile(long column, long row, const TILEMAP* source, long sourceColumn, long sourceRow);
  long SetTileFromTile(long pos, const TILEMAP* source, long sourcePos);
  int CompareTiles(long column, long row, const TILEMAP* other, long otherColumn, long otherRow) const;
  int CompareTiles(long pos, const TILEMAP* other, long otherPos) const;
  long ClearTiles(const tag_TILEDESC* desc, TEXPAL* nullPalette);
  long ResyncTiles();
  // Two flags, so that a size query which clears its own does not hide the change from drawing.
  void SetDirty() { recomputeOnDraw_ = recomputeOnQuery_ = 1; }
  void RecomputeTileSize();
  int UsesNullPalette() const;
  long RemoveGroup(long group, TEXPAL* nullPalette);
  long ReinstateGroup(long group, long count, TEXPAL* const* palettes);

  // Blob body (after the magic text): bytes written or needed, 0 on failure.
  unsigned long Save(uint8_t* body, long size) const;
  // The old tiles are gone whatever the result. A return of 0 need not mean an empty map: if the
  // body ends within the further frames, the tiles read so far remain.
  unsigned long Load(const TileMapTextures& textures, const uint8_t* body, long size, TEXPAL* nullPalette);

  long Render(double camX, double camY, RECT view);
  long RenderScaled(double camX, double camY, RECT view);
  // The same, sending each tile to drawer (null: the tile's own blits).
  long Render(double camX, double camY, RECT view, TileDrawer* drawer);
  long RenderScaled(double camX, double camY, RECT view, TileDrawer* drawer);

  // Read access for the renderer's callers and tests.
  bool HasTiles() const { return tiles_ != nullptr; }
  TILE* TileAt(long pos) { return tiles_ && pos >= 0 && pos < TileCount() ? &tiles_[pos] : nullptr; }
  // Gives 0 without tiles, so loops over the count need no null check of their own.
  long TileCount() const { return tiles_ ? width_ * height_ : 0; }
  long ScaledTileWidth() const { return scaledW_; }
  long ScaledTileHeight() const { return scaledH_; }
  double ScaledTileWidthExact() const { return scaledWd_; }
  double ScaledTileHeightExact() const { return scaledHd_; }
  long LargestFrameWidth() const { return maxFrameW_; }
  long LargestFrameHeight() const { return maxFrameH_; }

private:
  void its_DeleteTiles();
  void its_MakeEmpty();
  void its_ApplyTileSizes();
  void its_GrowToTile(const TILE& tile);
  long its_CheckPos(long column, long row, const char* const texts[3]) const;
  long its_CheckLinear(long pos, const char* const texts[3]) const;
  // The silent counterpart of its_CheckLinear, for callers that do their own reporting.
  bool its_ValidLinear(long pos) const { return tiles_ && pos >= 0 && pos < width_ * height_; }
  long its_SetTileAt(long pos, const tag_TILEDESC* desc, TEXPAL* nullPalette);
  long its_GetTileAt(long pos, tag_TILEDESC* desc, long frame, bool linear, long column, long row);
  unsigned long its_LoadRefused(unsigned long result);
  long its_Render(double camX, double camY, RECT view, TileDrawer* drawer, bool scaled);

  // Row-major and owned by this map; null exactly when the map is empty.
  TILE* tiles_ = nullptr;
  int32_t wrap_ = 1;
  int32_t movable_ = 0;
  int32_t recomputeOnDraw_ = 0;
  int32_t recomputeOnQuery_ = 0;
  long width_ = 0, height_ = 0;
  long scaledW_ = 0, scaledH_ = 0;
  long tileW_ = 0, tileH_ = 0;
  double scaledWd_ = 1.0, scaledHd_ = 1.0;
  // What was asked for, kept apart from tileW_ and tileH_ so that the size can fall back to it
  // when the largest frame shrinks.
  long reqW_ = 0, reqH_ = 0;
  long maxFrameW_ = 1, maxFrameH_ = 1;
  double scaleX_ = 1.0, scaleY_ = 1.0;
};
