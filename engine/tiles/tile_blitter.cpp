#include "engine/tiles/tile_blitter.h"

#include "engine/textures/texpal.h"
#include "engine/tiles/tile.h"
#include "engine/tiles/tile_blit.h"

void TileBlitter::Check(TEXPAL& p) {
  checked_ = &p;
  frames_.Take(p);
  if (p.Surface() != nullptr && p.Target() != nullptr) source_.Check(*p.Target(), *p.Surface(), p.IsColourKeyOn() != 0);
}

long TileBlitter::DrawTile(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) {
  // As TILE's own blit: a tile without a palette draws nothing, an animated one its current frame.
  if (!tile.Palette()) return 0;
  tile.Update();
  const TILE& frame = *tile.CurrentFrame();
  TEXPAL* p = frame.Palette();
  if (!p) return 0;
  const auto k = static_cast<uint32_t>(frame.TextureIndex());
  if (p != checked_) Check(*p);
  RECT src, dst;
  // Most tiles lie wholly inside the view, and the rest of a plain palette's are cut here: their
  // rectangles need no call into the palette.
  int plain = clip == nullptr ? (frames_.Rects(k, x, y, widen, &src, &dst) ? 1 : -1)
                              : frames_.ClippedRects(k, x, y, widen, *clip, &src, &dst);
  if (plain == -1) plain = p->PlainTileRects(k, x, y, widen, clip, &src, &dst);
  if (plain == 0) return 0;
  if (plain == 1 && source_.Record(dst, src)) return 0;
  // The blit itself answers, and may restore or unlock surfaces: check again after it.
  checked_ = nullptr;
  return VkTileBlit(*p, k, x, y, widen, clip);
}

long TileBlitter::Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) {
  return DrawTile(tile, x, y, widen, clip);
}

long TileBlitter::DrawRow(const TilePlace* tiles, size_t count, long y, const RECT& view) {
  return DrawTilesOfRow(tiles, count, y, view, [this](TILE& tile, long x, long ty, uint8_t widen, const RECT* clip) {
    return DrawTile(tile, x, ty, widen, clip);
  });
}
