// Bitmap objects and the program's bitmap resources.
#include "platform/bitmap.h"

#include <map>
#include <mutex>

#include "platform/gdi_internal.h"

namespace plat {
namespace {

// Makes bitmap objects from pixels and keeps a table of pixel resources by number, guarded by its
// own mutex. Loading looks a resource up and passes it through the same size checks as direct
// creation, so each load yields a separate object with its own pixels. Registering checks nothing
// itself: a bad size shows up as nullptr at load.
struct Resource {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

struct Resources {
  std::mutex mutex;
  std::map<int, Resource> byId;
};

Resources& AllResources() {
  static Resources resources;
  return resources;
}

constexpr int kMaxBitmapSide = 16384;

}  // namespace

HBITMAP CreateBitmapFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() < count) return nullptr;
  auto* b = new BitmapObject(width, height);
  // A longer vector is accepted; pixels past width x height are left out.
  b->pixels.assign(pixels.begin(), pixels.begin() + static_cast<long>(count));
  return gdi::Register(b);
}

bool GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  const BitmapObject* b = gdi::Bitmap(bitmap);
  if (b == nullptr || size == nullptr) return false;
  *size = SIZE{b->width, b->height};
  return true;
}

bool DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap) {
  const BitmapObject* b = gdi::Bitmap(bitmap);
  if (b == nullptr) return false;
  // The negative height marks the rows as running from the top down.
  const BitmapInfo info{b->width, -b->height, 32};
  return StretchDIBits(dc, x, y, b->width, b->height, 0, 0, b->width, b->height, b->pixels.data(), info) > 0;
}

void RegisterBitmapResource(int id, int width, int height, std::vector<uint32_t> pixels) {
  Resources& r = AllResources();
  std::lock_guard lock(r.mutex);
  r.byId[id] = Resource{width, height, std::move(pixels)};
}

HBITMAP LoadBitmap(int id) {
  Resources& r = AllResources();
  std::lock_guard lock(r.mutex);
  auto it = r.byId.find(id);
  if (it == r.byId.end()) return nullptr;
  // The copy is made under the lock, so a registration of the same number cannot replace the
  // pixels halfway.
  return CreateBitmapFromPixels(it->second.width, it->second.height, it->second.pixels);
}

}  // namespace plat
