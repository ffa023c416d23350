#include "engine/tiles/tile_blitter.h"

#include "engine/textures/texpal.h"
#include "engine/tiles/tile.h"
#include "engine/tiles/tile_blit.h"

long TileBlitter::Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) {
  // As TILE's own blit: a tile without a palette draws nothing, an animated one its current frame.
  if (!tile.Palette()) return 0;
  tile.Update();
  const TILE& frame = *tile.CurrentFrame();
  TEXPAL* p = frame.Palette();
  if (!p) return 0;
  const auto k = static_cast<uint32_t>(frame.TextureIndex());
  RECT src, dst;
  const int plain = p->PlainTileRects(k, x, y, widen, clip, &src, &dst);
  if (plain == 0) return 0;
  if (plain == 1) {
    if (p != checked_) {
      checked_ = p;
      source_.Check(*p->Target(), *p->Surface(), p->IsColourKeyOn() != 0);
    }
    if (source_.Record(dst, src)) return 0;
  }
  // The blit itself answers, and may restore or unlock surfaces: check again after it.
  checked_ = nullptr;
  return VkTileBlit(*p, k, x, y, widen, clip);
}
