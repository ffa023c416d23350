// The metafile recorder: a context that records drawing calls, and their playback scaled
// from the recorded frame onto a rectangle.
#include "platform/gdi_internal.h"

namespace plat {
namespace {

long Scale(long v, long fromSize, long toSize) {
  if (fromSize == 0) return 0;
  return static_cast<long>(static_cast<int64_t>(v) * toSize / fromSize);
}

}  // namespace

long MetafileMapping::X(long x) const {
  return target.left + Scale(x - frame.left, frame.right - frame.left, target.right - target.left);
}
long MetafileMapping::Y(long y) const {
  return target.top + Scale(y - frame.top, frame.bottom - frame.top, target.bottom - target.top);
}
long MetafileMapping::Width(long w) const { return Scale(w, frame.right - frame.left, target.right - target.left); }
long MetafileMapping::Height(long h) const { return Scale(h, frame.bottom - frame.top, target.bottom - target.top); }

HDC CreateEnhMetaFile() {
  auto dc = std::make_unique<DeviceContextImpl>();
  dc->recording = std::make_unique<MetafileObject>();
  // A recording has no edges of its own: the frame grows with what is drawn.
  dc->bounds = RECT{-(1L << 30), -(1L << 30), 1L << 30, 1L << 30};
  return gdi::NewContext(std::move(dc));
}

Region MapRegion(const Region& region, const MetafileMapping& map) {
  Region out;
  for (const RECT& r : region.Rects()) {
    out = out.Union(Region(RECT{map.X(r.left), map.Y(r.top), map.X(r.right), map.Y(r.bottom)}));
  }
  return out;
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || !dc->recording) return nullptr;
  MetafileObject* metafile = dc->recording.release();
  gdi::DestroyDC(hdc);
  gdi::RegisterMetafile(metafile);
  return metafile;
}

bool PlayEnhMetaFile(HDC hdc, HENHMETAFILE handle, const RECT* rect) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  MetafileObject* metafile = gdi::Metafile(handle);
  if (dc == nullptr || metafile == nullptr || rect == nullptr) return false;
  if (!metafile->hasFrame) return true;
  MetafileMapping map{metafile->frame, *rect, std::nullopt};
  // Playback never draws outside the rectangle, nor outside the target's own clip.
  const std::optional<Region> savedClip = dc->clip;
  Region limit(*rect);
  if (savedClip) limit = limit.Intersect(*savedClip);
  map.baseClip = limit;
  dc->clip = limit;
  for (const MetafileRecord& record : metafile->records) record(hdc, map);
  dc->clip = savedClip;
  return true;
}

bool DeleteEnhMetaFile(HENHMETAFILE handle) {
  MetafileObject* metafile = gdi::Metafile(handle);
  if (metafile == nullptr) return false;
  gdi::ForgetMetafile(metafile);
  delete metafile;
  return true;
}

}  // namespace plat
