// The coverage check: the tile map's own walk with a drawer that only gathers where each tile
// would be copied, into full-width bands whose union must be the whole target.
#include "engine/tiles/tile_cover.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/textures/texpal.h"
#include "engine/tiles/tile.h"
#include "engine/tiles/tile_drawer.h"
#include "engine/tiles/tile_frames.h"
#include "engine/tiles/tilemap.h"
#include "platform/surface.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class CoverDrawer : public TileDrawer {
public:
  CoverDrawer(long width, long height) : width_(width), height_(height) {}

  long Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) override {
    return Gather(tile, x, y, widen, clip);
  }
  // The first tile that may leave a gap ends the walk: the answer is then settled.
  long DrawRow(const TilePlace* tiles, size_t count, long y, const RECT& view) override {
    for (const TilePlace* t = tiles; t != tiles + count; ++t)
      if (Gather(*t->tile, t->x, y, t->widen, t->clipped ? &view : nullptr) == -1) return -1;
    return 0;
  }

  bool Covers() {
    if (failed_ || !Close()) return false;
    std::sort(full_.begin(), full_.end());
    long covered = 0;
    for (const auto& [top, bottom] : full_) {
      if (top > covered) return false;
      covered = std::max(covered, bottom);
    }
    return covered >= height_;
  }

private:
  long Gather(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) {
    RECT r;
    if (!OpaqueRect(tile, x, y, widen, clip, &r)) {
      failed_ = true;
      return -1;  // ends the walk: one tile that may leave a gap settles the answer
    }
    if (r.left < r.right && r.top < r.bottom && !Add(r)) {
      failed_ = true;
      return -1;
    }
    return 0;
  }
  // Where the tile writes whichever of its frames is current, when every frame copies the same
  // rectangle opaquely.
  bool OpaqueRect(const TILE& tile, long x, long y, uint8_t widen, const RECT* clip, RECT* out) {
    // A tile without a palette draws nothing at all.
    if (tile.Palette() == nullptr) return false;
    bool first = true;
    for (const TILE* f = &tile; f != nullptr; f = f->NextFrame()) {
      const TEXPAL* p = f->Palette();
      RECT r;
      if (p == nullptr || f->TextureIndex() < 0 ||
          !CopiesOpaquely(*p, static_cast<uint32_t>(f->TextureIndex()), x, y, widen, clip, &r))
        return false;
      if (!first && !SameRect(r, *out)) return false;
      *out = r;
      first = false;
    }
    return true;
  }
  // As TEXPAL::CopiesOpaquely; a tile wholly inside the view is answered without a call into
  // its palette. Nothing is drawn during the check, so the palette's frames and the state of
  // its two surfaces stay as taken: only each tile's rectangles are left to check.
  bool CopiesOpaquely(const TEXPAL& p, uint32_t k, long x, long y, uint8_t widen, const RECT* clip, RECT* dst) {
    if (clip == nullptr && p.IsColourKeyOn() == 0) {
      if (&p != taken_) Take(p);
      RECT src;
      if (frames_.Rects(k, x, y, widen, &src, dst))
        return surfacesCopy_ && Lies(*dst, *p.Target()) && Lies(src, *p.Surface());
    }
    return p.CopiesOpaquely(k, x, y, widen, clip, dst);
  }
  void Take(const TEXPAL& p) {
    taken_ = &p;
    frames_.Take(p);
    // The surfaces' part of plat::Surface::CopiesWhole, asked with a pixel that lies on both.
    constexpr RECT kPixel{0, 0, 1, 1};
    surfacesCopy_ = p.Target() != nullptr && p.Surface() != nullptr && Lies(kPixel, *p.Target()) &&
                    Lies(kPixel, *p.Surface()) && p.Target()->CopiesWhole(kPixel, *p.Surface(), kPixel);
  }
  // Whether r is a rectangle on s, as a blit checks it.
  static bool Lies(const RECT& r, const plat::Surface& s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.Width() && r.bottom <= s.Height() && r.left < r.right &&
           r.top < r.bottom;
  }

  // A row's tiles share their top and bottom; touching or overlapping ones join one band. A
  // band that ends short of the target's width ends the walk: a map whose rows leave gaps is
  // not counted on to fill them from other rows. False then.
  bool Add(const RECT& r) {
    if (open_ && r.top == band_.top && r.bottom == band_.bottom && r.left <= band_.right && r.right >= band_.left) {
      band_.left = std::min(band_.left, r.left);
      band_.right = std::max(band_.right, r.right);
      return true;
    }
    if (!Close()) return false;
    band_ = r;
    open_ = true;
    return true;
  }
  bool Close() {
    if (!open_) return true;
    open_ = false;
    if (band_.left > 0 || band_.right < width_) return false;
    full_.emplace_back(band_.top, band_.bottom);
    return true;
  }

  const TEXPAL* taken_ = nullptr;  // the palette frames_ and surfacesCopy_ were taken from
  TileFrames frames_;
  bool surfacesCopy_ = false;  // whether its surfaces take a plain copy onto the target
  long width_, height_;
  bool failed_ = false, open_ = false;
  RECT band_{};
  std::vector<std::pair<long, long>> full_;  // lines [top, bottom) of bands as wide as the target
};

}  // namespace

bool VkTileMapCoversTarget(TILEMAP& map, double camX, double camY, const RECT& view, const plat::Surface& target) {
  CoverDrawer cover(target.Width(), target.Height());
  if (map.Render(camX, camY, view, &cover) != 0) return false;
  return cover.Covers();
}
