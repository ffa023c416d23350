// Deferred blits: the pending band of one thread, recorded by Surface::Blt and copied line by
// line when the band changes, the scope closes or any surface's pixels are reached otherwise.
#include "platform/surface_deferred.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_rows.h"

namespace plat {
namespace {

struct Pending {
  Surface* target = nullptr;           // null once the target went away inside the scope
  long top = 0, bottom = 0;            // the band's destination lines
  std::vector<deferred::Copy> copies;  // kept between bands and frames: recording allocates nothing
};

// The open scope of this thread, or null. A plain pointer, so that the blits that ask for it
// on every call pay no initialisation check; the library is linked at start-up, never loaded
// later, so the cheap model of thread-local storage serves.
thread_local Pending* t_open __attribute__((tls_model("initial-exec"))) = nullptr;

// This thread's pending state, kept for its capacity from one scope to the next.
Pending& Storage() {
  thread_local Pending storage;
  return storage;
}

// Rows of a tile or a few are copied in place: a library call per row would cost about as
// much as the row's bytes. Longer runs go to memcpy, which streams them better.
constexpr size_t kInlineRowBytes = 512;

void CopyRow(uint8_t* d, const uint8_t* s, size_t n) {
  if (n < 16 || n > kInlineRowBytes) {
    std::memcpy(d, s, n);
    return;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) std::memcpy(d + i, s + i, 16);
  if (i < n) std::memcpy(d + n - 16, s + n - 16, 16);
}

// Line by line, each line in the order the copies were recorded, so every pixel is written by
// the same copies in the same order as one blit after another would write it.
void CopyBand(Pending& p) {
  const long lines = p.bottom - p.top;
  for (long y = 0; y < lines; ++y) {
    for (const deferred::Copy& c : p.copies) {
      uint8_t* d = c.dst + y * c.dstPitch;
      const uint8_t* s = c.src + y * c.srcPitch;
      if (c.keyed)
        rows::CopyKeyed(d, s, c.width, c.bytes, c.keyMask);
      else
        CopyRow(d, s, static_cast<size_t>(c.width) * c.bytes);
    }
  }
  p.copies.clear();
}

// A copy that continues the last one on both sides (the next texture of the same palette row
// drawn right of the last) widens it instead: one longer run per line.
bool Extends(deferred::Copy& last, const deferred::Copy& c) {
  const long run = static_cast<long>(last.width) * last.bytes;
  if (last.keyed != c.keyed || last.bytes != c.bytes || last.srcPitch != c.srcPitch || last.dstPitch != c.dstPitch)
    return false;
  if (last.dst + run != c.dst || last.src + run != c.src) return false;
  last.width += c.width;
  return true;
}

}  // namespace

DeferredBlits::DeferredBlits(Surface& target) {
  if (t_open != nullptr) return;
  t_open = &Storage();
  t_open->target = &target;
  owner_ = true;
}

DeferredBlits::~DeferredBlits() {
  if (!owner_) return;
  SettleDeferredBlits();
  t_open->target = nullptr;
  t_open = nullptr;
}

void SettleDeferredBlits() {
  if (t_open != nullptr && !t_open->copies.empty()) CopyBand(*t_open);
}

namespace deferred {

Surface* Target() { return t_open != nullptr ? t_open->target : nullptr; }

bool Record(const Copy& copy, long top, long bottom) {
  Pending& p = *t_open;
  if (!p.copies.empty() && (top != p.top || bottom != p.bottom)) CopyBand(p);
  p.top = top;
  p.bottom = bottom;
  if (!p.copies.empty() && Extends(p.copies.back(), copy)) return true;
  try {
    p.copies.push_back(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Forget(const Surface* surface) {
  SettleDeferredBlits();
  if (t_open != nullptr && t_open->target == surface) t_open->target = nullptr;
}

}  // namespace deferred
}  // namespace plat
