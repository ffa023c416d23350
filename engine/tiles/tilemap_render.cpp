// Drawing the tiles under a view rectangle: a non-wrapping map is clipped to its extent, a
// wrapping map repeats; a fractional scaled tile size is spread over the tiles with widened
// blits so that the grid keeps its exact overall size.
#include <cmath>

#include "engine/tiles/tile_drawer.h"
#include "engine/tiles/tilemap.h"

long TileDrawer::Draw(TILE& tile, long x, long y, uint8_t widen, const RECT* clip) {
  if (clip) return widen ? tile.BltClippedWidened(x, y, widen, clip) : tile.BltClipped(x, y, clip);
  return widen ? tile.BltWidened(x, y, widen) : tile.Blt(x, y);
}

long TileDrawer::DrawRow(const TilePlace* tiles, size_t count, long y, const RECT& view) {
  return DrawTilesOfRow(tiles, count, y, view, [this](TILE& tile, long x, long ty, uint8_t widen, const RECT* clip) {
    return Draw(tile, x, ty, widen, clip);
  });
}

namespace {

long Trunc(double v) { return static_cast<long>(v); }

// The same place modulo the map size, in 0..size. Reducing first keeps any camera, however far
// out or negative, inside exact double arithmetic.
double Wrap(double v, double size) {
  double r = std::fmod(v, size);
  if (r < 0) r += size;
  return r >= size ? 0.0 : r;
}

// Clips the view to a non-wrapping map; false when nothing of the map is visible.
bool ClipToMap(double mw, double mh, double* camX, double* camY, RECT* v) {
  if (*camY >= mh) return false;
  if (*camY < 0) {
    if (*camY <= static_cast<double>(v->top - v->bottom)) return false;
    v->bottom += Trunc(*camY);
    *camY = 0;
  }
  v->top = std::max<long>(v->top, Trunc(static_cast<double>(v->bottom) - mh + *camY));
  if (*camX >= mw) return false;
  if (*camX < 0) {
    if (*camX <= static_cast<double>(v->left - v->right)) return false;
    v->left -= Trunc(*camX);
    *camX = 0;
  }
  if (static_cast<double>(v->left) + (mw - *camX) < static_cast<double>(v->right))
    v->right = Trunc(mw - *camX) + v->left;
  return v->top < v->bottom && v->left < v->right;
}

// One call's walk over the visible rows and columns. A row's tiles are handed to the drawer
// together, a chunk at a time, rather than in a call each.
struct Walk {
  static constexpr size_t kChunk = 64;

  TILEMAP* map;
  TileDrawer* drawer;
  RECT view;
  long w, h, wi, hi;
  double fw, fh;
  bool scaled, wrap;
  long tx, x0;
  double ax0;
  TilePlace places[kChunk];
  size_t placed = 0;

  TILE* At(long col, long row) {
    if (col >= w || row >= h) return nullptr;
    return map->TileAt(row * w + col);
  }
  long NextCol(long c) const { return c + 1 >= w ? (wrap ? 0 : w) : c + 1; }

  // Hands the tiles placed so far to the drawer: 0, or -1 when one failed.
  long Flush(long y) {
    const size_t n = placed;
    placed = 0;
    return n == 0 ? 0 : drawer->DrawRow(places, n, y, view);
  }
  long Place(TILE* t, long x, long y, uint8_t flag, bool clipped) {
    if (!t) return 0;
    places[placed++] = TilePlace{t, x, flag, clipped};
    return placed == kChunk ? Flush(y) : 0;
  }

  // Draws one row whose top edge is at y. clippedAll: every tile clipped (rows cut vertically).
  long Row(long row, long y, uint8_t rowFlag, bool clippedAll) {
    long x = x0, col = tx;
    double ax = ax0;
    const auto step = [&](uint8_t* flag) {
      *flag = rowFlag;
      long width = wi;
      if (scaled) {
        ax += fw;
        if (ax >= 1.0) {
          ax -= 1.0;
          *flag |= 1;
          width = wi + 1;
        }
      }
      return width;
    };
    const auto place = [&](long cx, uint8_t flag, bool clipped) { return Place(At(col, row), cx, y, flag, clipped); };
    if (clippedAll) {
      while (x <= view.right && col < w) {
        uint8_t flag;
        const long width = step(&flag);
        if (place(x, flag, true) == -1) return -1;
        x += width;
        col = NextCol(col);
      }
      return Flush(y);
    }
    uint8_t flag;
    if (x0 < -wi) {
      x += step(&flag);
      col = NextCol(col);
    }
    if (x <= view.right && col < w) {
      const long width = step(&flag);
      if (place(x, flag, true) == -1) return -1;
      x += width;
      col = NextCol(col);
    }
    while (x < view.right - wi && col < w) {
      long width = step(&flag);
      // An inner tile is widened only while its extra column stays left of the edge.
      if ((flag & 1) && !(x + wi + 1 < view.right)) flag &= ~1;
      if (place(x, flag, false) == -1) return -1;
      x += width;
      col = NextCol(col);
    }
    if (col < w) {
      step(&flag);
      if (place(x, flag, true) == -1) return -1;
    }
    return Flush(y);
  }
};

}  // namespace

long TILEMAP::Render(double camX, double camY, RECT view) { return Render(camX, camY, view, nullptr); }

long TILEMAP::RenderScaled(double camX, double camY, RECT view) { return RenderScaled(camX, camY, view, nullptr); }

long TILEMAP::Render(double camX, double camY, RECT view, TileDrawer* drawer) {
  if (!tiles_) return 0;
  if (recomputeOnDraw_) {
    RecomputeTileSize();
    recomputeOnDraw_ = recomputeOnQuery_ = 0;
  }
  if (static_cast<double>(scaledW_) != scaledWd_ || static_cast<double>(scaledH_) != scaledHd_)
    return RenderScaled(camX, camY, view, drawer);
  return its_Render(camX, camY, view, drawer, false);
}

long TILEMAP::RenderScaled(double camX, double camY, RECT view, TileDrawer* drawer) {
  if (!tiles_) return 0;
  return its_Render(camX, camY, view, drawer, true);
}

long TILEMAP::its_Render(double camX, double camY, RECT view, TileDrawer* drawer, bool scaled) {
  // A camera that is not a number places no tile anywhere (and would not convert to a pixel).
  if (!std::isfinite(camX) || !std::isfinite(camY)) return 0;
  TileDrawer own;
  const double mw = static_cast<double>(width_) * scaledWd_, mh = static_cast<double>(height_) * scaledHd_;
  if (!wrap_) {
    if (!ClipToMap(mw, mh, &camX, &camY, &view)) return 0;
  } else {
    camX = Wrap(camX, mw);
    camY = Wrap(camY, mh);
  }
  Walk k{this, drawer ? drawer : &own, view, width_, height_, scaledW_, scaledH_, 0, 0, scaled, wrap_ != 0, 0, 0, 0,
         {}};
  if (scaled) {
    k.fw = scaledWd_ - static_cast<double>(scaledW_);
    k.fh = scaledHd_ - static_cast<double>(scaledH_);
  }
  long tx = Trunc(camX / scaledWd_), ty = Trunc(camY / scaledHd_);
  const long offX = Trunc(camX - static_cast<double>(tx * scaledW_ + Trunc(static_cast<double>(tx) * k.fw)));
  const long offY = Trunc(camY - static_cast<double>(ty * scaledH_ + Trunc(static_cast<double>(ty) * k.fh)));
  k.ax0 = scaled ? static_cast<double>(tx) * k.fw - std::floor(static_cast<double>(tx) * k.fw) : 0.0;
  double ay = scaled ? static_cast<double>(ty) * k.fh - std::floor(static_cast<double>(ty) * k.fh) : 0.0;
  if (tx >= width_) tx %= width_;
  if (ty >= height_) ty %= height_;
  k.tx = tx;
  k.x0 = view.left - offX;
  long y = view.bottom + offY - scaledH_;
  uint8_t rowFlag = 0;
  if (y >= view.bottom) {
    y -= scaledH_;
    ty = ty + 1 >= height_ ? (wrap_ ? 0 : height_) : ty + 1;
    if (scaled) ay += k.fh;
  }
  if (y <= view.top - scaledH_) return 0;
  const long insideFrom = scaled ? view.top - 1 : view.top;  // y > insideFrom: wholly inside
  const long topFrom = scaled ? view.top - scaledH_ - 1 : view.top - scaledH_;
  long row = ty;
  if (k.x0 <= view.right && row < height_ && k.Row(row, y, rowFlag, true) == -1) return -1;
  const auto nextRow = [&] {
    row = row + 1 >= height_ ? (wrap_ ? 0 : height_) : row + 1;
    long step = scaledH_;
    rowFlag = 0;
    if (scaled) {
      ay += k.fh;
      if (ay >= 1.0) {
        ay -= 1.0;
        step += 1;
        rowFlag = 2;
      }
    }
    y -= step;
  };
  for (nextRow(); y > insideFrom && row < height_; nextRow())
    if (k.Row(row, y, rowFlag, false) == -1) return -1;
  if (y > topFrom && row < height_ && k.Row(row, y, rowFlag, true) == -1) return -1;
  return 0;
}
