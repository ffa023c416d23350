// Pictures of rotated and stretched textures, in memory that stays put until the frame's copies
// are made: chunks taken in turn and given out again only after everything pending is copied.
#include "engine/textures/texture_pictures.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/surface_deferred.h"
#include "platform/surface_pictures.h"
#include "platform/surface_rows.h"

namespace texpictures {
namespace {

// A chunk holds many sprites' pictures; a larger picture is drawn straight into the target.
constexpr size_t kChunkBytes = 256 * 1024;
// Beyond this much memory the pending copies are made and the chunks taken from the start again.
constexpr size_t kMaxChunks = 16;
constexpr size_t kAlignBytes = 64;

class Memory {
public:
  void Reset() {
    plat::SettleDeferredBlits();
    chunk_ = 0;
    used_ = 0;
  }
  bool allowed = false;
  // n bytes that nothing else is given until the next Reset, or null.
  uint8_t* Take(size_t n) {
    if (n == 0 || n > kChunkBytes) return nullptr;
    n = (n + kAlignBytes - 1) & ~(kAlignBytes - 1);
    if (chunk_ < chunks_.size() && used_ + n <= kChunkBytes) return Give(n);
    if (chunk_ < chunks_.size()) ++chunk_;
    used_ = 0;
    if (chunk_ == chunks_.size()) {
      if (chunks_.size() == kMaxChunks) {
        Reset();
      } else {
        std::unique_ptr<uint8_t[]> fresh(new (std::nothrow) uint8_t[kChunkBytes + kAlignBytes]);
        if (!fresh) return nullptr;
        chunks_.push_back(std::move(fresh));
      }
    }
    return Give(n);
  }

private:
  uint8_t* Give(size_t n) {
    uint8_t* base = chunks_[chunk_].get();
    base += (kAlignBytes - reinterpret_cast<uintptr_t>(base) % kAlignBytes) % kAlignBytes;
    uint8_t* at = base + used_;
    used_ += n;
    return at;
  }
  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  size_t chunk_ = 0, used_ = 0;
};

// Engine drawing is done on the main thread only.
Memory& Pictures() {
  static Memory memory;
  return memory;
}

// Whether a row of n pixels of type Pixel holds one that is not 0 but 0 under the mask. Every
// pixel is looked at, so that the loop runs in vectors.
template <class Pixel>
bool HasMaskedOutPixel(const uint8_t* row, long n, uint32_t keyMask) {
  bool found = false;
  for (long x = 0; x < n; ++x) {
    Pixel v;
    std::memcpy(&v, row + x * sizeof(Pixel), sizeof(Pixel));
    found |= v != 0 && (v & keyMask) == 0;
  }
  return found;
}

// A keyed copy leaves out the pixels whose masked value is 0; the rotation leaves out only those
// of value 0. True when no pixel of the picture tells the two apart (bits outside the mask set,
// none inside), so that the keyed copy draws what the rotation would. Only 15- and 32-bit
// pixels have bits outside the mask.
bool KeyedAsRotated(const uint8_t* p, long pitch, long w, long h, int bytes, uint32_t keyMask) {
  const uint32_t all = bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  if ((keyMask & all) == all) return true;
  if (bytes != 2 && bytes != 4) return false;  // no such format: drawn straight instead
  for (long y = 0; y < h; ++y) {
    const uint8_t* row = p + y * pitch;
    if (bytes == 2 ? HasMaskedOutPixel<uint16_t>(row, w, keyMask) : HasMaskedOutPixel<uint32_t>(row, w, keyMask))
      return false;
  }
  return true;
}

// The source's pixels to read and memory for a picture of dst; false when there is none.
struct Canvas {
  const uint8_t* from = nullptr;
  long fromPitch = 0;
  uint8_t* picture = nullptr;
  long pitch = 0, width = 0, height = 0;
  int bytes = 0;
};

bool Open(plat::Surface& target, const RECT& dst, plat::Surface& source, const RECT& read, Canvas* c) {
  if (!Pictures().allowed || !plat::SurfacePictures::Takes(target, dst) ||
      plat::SurfacePictures::Read(source, read, &c->from, &c->fromPitch) != plat::Result::Ok)
    return false;
  c->bytes = target.Format().BytesPerPixel();
  c->width = dst.right - dst.left;
  c->height = dst.bottom - dst.top;
  c->pitch = c->width * c->bytes;
  c->picture = Pictures().Take(static_cast<size_t>(c->pitch * c->height));
  return c->picture != nullptr;
}

}  // namespace

void Reset() {
  Pictures().Reset();
  Pictures().allowed = false;
}

void Allow(bool allow) { Pictures().allowed = allow; }

bool PutStretched(plat::Surface& target, const RECT& dst, plat::Surface& source, const RECT& src, bool keyed) {
  Canvas c;
  if (!(source.Format() == target.Format()) || !Open(target, dst, source, src, &c)) return false;
  // Sampled whole: a keyed copy of it then leaves out the key pixels as the keyed stretch does.
  plat::rows::StretchNearest(c.picture, c.pitch, static_cast<int>(c.width), static_cast<int>(c.height), c.from,
                             c.fromPitch, static_cast<int>(src.right - src.left),
                             static_cast<int>(src.bottom - src.top), c.bytes);
  return plat::SurfacePictures::Put(target, dst, c.picture, c.pitch, keyed);
}

bool PutRotated(plat::Surface& target, const RECT& dst, plat::Surface& source, const RECT& frame,
                texrotate::SpanJob job) {
  Canvas c;
  if (source.Format().bitsPerPixel != target.Format().bitsPerPixel || !Open(target, dst, source, frame, &c))
    return false;
  // What the rotation leaves out stays 0, which a keyed copy leaves out too.
  const bool keyed = job.colourKey || job.depth == 24;
  if (keyed) std::memset(c.picture, 0, static_cast<size_t>(c.pitch * c.height));
  job.source = c.from;
  job.sourcePitch = c.fromPitch;
  job.dest = c.picture;
  job.destPitch = c.pitch;
  texrotate::RotateTextureSpans(job);
  if (keyed && !KeyedAsRotated(c.picture, c.pitch, c.width, c.height, c.bytes, plat::ColourKeyMask(target.Format())))
    return false;
  return plat::SurfacePictures::Put(target, dst, c.picture, c.pitch, keyed);
}

}  // namespace texpictures
