// Queued lines: the per-layer buffer, DrawLine, and the clipper and rasteriser Blt uses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/line_queue.h"
#include "engine/log.h"
#include "platform/surface.h"

// One block exists from the start, because Count, Blocks and Clear reach into record 0 without
// checking for an empty vector.
VkLineQueue::VkLineQueue() : records_(kRecordsPerBlock) { records_[0].headerBlocks = 1; }

// Puts the line at index count and grows the buffer by whole blocks. The test allows 100 lines per
// block although a block holds 101 records, so the 101st line takes the buffer from 101 to 202
// records. Clear leaves the block count alone, so later frames refill the same storage.
VkLineQueue::AddResult VkLineQueue::Add(const LineRecord& line) {
  const int count = Count(), blocks = Blocks();
  if (count >= blocks * kLinesPerBlock) {
    // Looking at the cap only when the blocks are full is enough, because 3000 is a whole number
    // of blocks: 30 of 100 lines.
    if (count >= kMaxLinesPerFrame) return kFull;
    try {
      records_.resize(static_cast<size_t>(blocks + 1) * kRecordsPerBlock);
    } catch (const std::bad_alloc&) {
      // A failed resize leaves the vector as it was and headerBlocks has not been raised yet, so
      // the lines already queued stay valid.
      return kNoMemory;
    }
    records_[0].headerBlocks = static_cast<uint8_t>(blocks + 1);
  }
  LineRecord& slot = records_[static_cast<size_t>(count)];
  // With count 0 the slot is record 0 itself, so copying the line also overwrites both header
  // fields. They are read first and put back afterwards; otherwise the first line of a frame would
  // replace the block count with whatever the caller's record holds.
  const int16_t keptCount = records_[0].headerCount;
  const uint8_t keptBlocks = records_[0].headerBlocks;
  slot = line;
  records_[0].headerCount = static_cast<int16_t>(keptCount + 1);
  records_[0].headerBlocks = keptBlocks;
  return kAdded;
}

// Takes the signed distance of both ends from each edge, positive on the inner side, and narrows
// the visible part to the range t0 to t1. With left at 0, x1 = -10 and x2 = 30, the distances are
// -10 and 30, so t is 0.25 and the start moves to x = 0. A false result leaves the coordinates
// untouched.
bool ClipLineToRect(long* x1, long* y1, long* x2, long* y2, const long rect[4]) {
  const long top = rect[0], right = rect[1], bottom = rect[2], left = rect[3];
  const double d1[4] = {double(*y1 - top), double(right - *x1), double(bottom - *y1), double(*x1 - left)};
  const double d2[4] = {double(*y2 - top), double(right - *x2), double(bottom - *y2), double(*x2 - left)};
  double t0 = 0, t1 = 1;
  for (int e = 0; e < 4; ++e) {
    if (d1[e] < 0 && d2[e] < 0) return false;
    // Past this test exactly one of the two distances is negative, so the divisor below cannot be
    // zero.
    if (d1[e] >= 0 && d2[e] >= 0) continue;
    const double t = d1[e] / (d1[e] - d2[e]);
    if (d1[e] < 0 && t >= t0) t0 = t;
    if (d2[e] < 0 && t <= t1) t1 = t;
  }
  // The segment would enter after it has left: it passes outside a corner of the rectangle.
  if (t0 > t1) return false;
  const long dx = *x2 - *x1, dy = *y2 - *y1;
  // Saved because the start is overwritten before the new end is worked out from it.
  const long sx = *x1, sy = *y1;
  *x1 = sx + VkTrunc(double(dx) * t0);
  *y1 = sy + VkTrunc(double(dy) * t0);
  *x2 = sx + VkTrunc(double(dx) * t1);
  *y2 = sy + VkTrunc(double(dy) * t1);
  // Pulled in along the major axis only: a vertical line gets no sideways jog, and a leftward
  // one is not lengthened.
  auto sign = [](long v) { return v > 0 ? 1L : v < 0 ? -1L : 0L; };
  // The unclipped deltas decide the axis and direction. A level line ending at x = 9 after
  // starting at 5 now ends at 8, while a zero-length line has sign 0 and keeps its one pixel.
  if (std::labs(dx) >= std::labs(dy))
    *x2 -= sign(dx);
  else
    *y2 -= sign(dy);
  return true;
}

namespace {

struct PixelWriter {
  uint8_t* bits;
  long pitch;
  int bytes;
  int width, height;
  uint32_t value;
  // Bounds are tested per pixel because the thickness spreads to both sides of the centre line the
  // caller passes.
  void Put(long x, long y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = bits + y * pitch + x * bytes;
    switch (bytes) {
      case 2: {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(p, &v, 2);
        break;
      }
      // Written as three single bytes, since a four-byte store would spill into the next pixel.
      case 3:
        p[0] = static_cast<uint8_t>(value);
        p[1] = static_cast<uint8_t>(value >> 8);
        p[2] = static_cast<uint8_t>(value >> 16);
        break;
      default: std::memcpy(p, &value, 4);
    }
  }
};

// Keeps the top bits of each channel: r 255, g 128, b 64 becomes 0xFC08 at depth 16 and 0x7E08 at
// depth 15. Another depth returns false with both outputs unchanged.
bool PackLineColour(int depth, uint8_t r, uint8_t g, uint8_t b, uint32_t* value, int* bytes) {
  switch (depth) {
    case 15:
      *value = uint32_t(r & 0xF8) << 7 | uint32_t(g & 0xF8) << 2 | uint32_t(b >> 3);
      *bytes = 2;
      return true;
    case 16:
      *value = uint32_t(r & 0xF8) << 8 | uint32_t(g & 0xFC) << 3 | uint32_t(b >> 3);
      *bytes = 2;
      return true;
    case 24:
      *value = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
      *bytes = 3;
      return true;
    case 32:
      *value = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
      *bytes = 4;
      return true;
    default: return false;
  }
}

// Coordinates beyond this many render pixels (or not numbers at all) cannot belong to a line
// anyone sees; refusing them keeps the clipper's integer arithmetic far from overflow.
constexpr double kLineCoordinateLimit = 1 << 30;

bool Placeable(double v) { return std::isfinite(v) && std::fabs(v) <= kLineCoordinateLimit; }

}  // namespace

// Steps one pixel at a time along the longer axis, both ends included, and draws a run of pixels
// across it at each step. An unsupported depth draws nothing.
void DrawThickLine(uint8_t* bits, long pitch, int depth, int surfaceWidth, int surfaceHeight, long x1, long y1, long x2,
                   long y2, long w, uint8_t r, uint8_t g, uint8_t b) {
  PixelWriter out{bits, pitch, 0, surfaceWidth, surfaceHeight, 0};
  if (!PackLineColour(depth, r, g, b, &out.value, &out.bytes)) return;
  const long dx = x2 - x1, dy = y2 - y1;
  const long stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
  const long adx = std::labs(dx), ady = std::labs(dy);
  // Pixels on each side of the centre. Widths 3 and 4 both give 1, so an even width is drawn like
  // the odd one below it.
  const long half = (w - 1) >> 1;
  const double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
  long x = x1, y = y1;
  if (adx >= ady) {
    // The run is vertical rather than perpendicular to the line, so it is stretched by length /
    // adx to keep slanted lines equally thick. With dx 40, dy 30 and half 4, length is 50 and h is
    // 5. A single point has adx 0 and must skip the division.
    const long h = adx == 0 ? half : VkTrunc(length * double(half) / double(adx));
    // Starting at half the threshold of 2 * adx centres the steps: dx 4 and dy 2 put the five
    // columns on rows 0, 1, 1, 2, 2.
    long error = adx;
    for (long i = 0; i <= adx; ++i) {
      for (long row = y - h; row <= y + h; ++row) out.Put(x, row);
      x += stepX;
      error += 2 * ady;
      if (error >= 2 * adx && adx > 0) {
        error -= 2 * adx;
        y += stepY;
      }
    }
  } else {
    const long h = VkTrunc(length * double(half) / double(ady));
    long error = ady;
    for (long i = 0; i <= ady; ++i) {
      for (long column = x - h; column <= x + h; ++column) out.Put(column, y);
      y += stepY;
      error += 2 * adx;
      if (error >= 2 * ady) {
        error -= 2 * ady;
        x += stepX;
      }
    }
  }
}

// Only queues the line, in unscaled coordinates; scale, camera and clipping are applied when
// its_DrawLines runs.
long VELDRAKON::DrawLine(long layer, float x1, float y1, float x2, float y2, short width, unsigned char r,
                         unsigned char g, unsigned char b, int world) {
  // With no layers the constant is left as it is, and one of the two checks below refuses it.
  if (layer == kVkTopLayer && its_NumLayers > 0) layer = its_NumLayers - 1;
  if (layer < 0) {
    VkLogError("DrawLine() was passed an invalid layer.");
    return kVkBadLayer;
  }
  if (layer >= its_NumLayers) {
    VkLogError("DrawLine() failed to draw line to layer %ld: this layer does not exist.", layer);
    return kVkBadLayer;
  }
  VkLayer& l = *its_Layers[static_cast<size_t>(layer)];
  if (!l.lines) {
    l.lines.reset(new (std::nothrow) VkLineQueue());
    if (!l.lines) {
      VkLogError("[EXCEPTION] Out of memory: could not create virtual blt buffer for lines of layer %ld.", layer);
      return kVkOutOfMemory;
    }
  }
  LineRecord line;
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  line.width = width;
  line.r = r;
  line.g = g;
  line.b = b;
  line.ideal = world == 0 ? 1 : 0;
  switch (l.lines->Add(line)) {
    case VkLineQueue::kAdded: return kVkOk;
    // A full queue drops the line and reports it through the return code alone, without a log
    // entry.
    case VkLineQueue::kFull: return kVkLineQueueFull;
    case VkLineQueue::kNoMemory: break;
  }
  VkLogError("[EXCEPTION] Out of memory: could not adjust size of virtual line bltr for layer %ld.", layer);
  return kVkOutOfMemory;
}

long VELDRAKON::DrawLine(long layer, long x1, long y1, long x2, long y2, short width, unsigned char r, unsigned char g,
                         unsigned char b, int world) {
  return DrawLine(layer, float(x1), float(y1), float(x2), float(y2), width, r, g, b, world);
}

// Without this overload, int coordinates would be ambiguous between the float and long versions,
// as both need a conversion.
long VELDRAKON::DrawLine(long layer, int x1, int y1, int x2, int y2, short width, unsigned char r, unsigned char g,
                         unsigned char b, int world) {
  return DrawLine(layer, float(x1), float(y1), float(x2), float(y2), width, r, g, b, world);
}

// Expects a valid layer index and leaves the queue's contents in place.
void VELDRAKON::its_DrawLines(long layer) {
  VkLayer& l = *its_Layers[static_cast<size_t>(layer)];
  if (!l.lines || l.lines->Count() < 1 || !its_BackBuffer) return;
  const double k = std::min(its_ScaleX, its_ScaleY);
  void* bits = nullptr;
  long pitch = 0;
  const plat::Result locked = its_BackBuffer->Lock(nullptr, &bits, &pitch);
  if (!plat::Succeeded(locked)) {
    VkLogError("[EXCEPTION] Could not obtain access to destination buffer during virtual line blt: ");
    VkLogAppendPlatError(locked);
    return;
  }
  // A camera beyond any placeable position sees none of the layer's world lines.
  const bool cameraPlaceable = Placeable(its_ScaleX * l.cameraX) && Placeable(its_ScaleY * l.cameraY);
  const long camRX = cameraPlaceable ? VkTrunc(its_ScaleX * l.cameraX) : 0;
  const long camRY = cameraPlaceable ? VkTrunc(its_ScaleY * l.cameraY) : 0;
  const RECT& v = l.view;
  // No real width is below 1, so -1 makes the first line compute the clip rectangle.
  long lastW = -1;
  long clip[4] = {0, 0, 0, 0};  // top, right, bottom, left
  bool clipEmpty = true;
  for (int i = 0; i < l.lines->Count(); ++i) {
    const LineRecord& rec = l.lines->At(i);
    long w = VkTrunc(double(rec.width) * k);
    if (w < 1) w = 1;
    if (w != lastW) {
      lastW = w;
      // The centre line is clipped to the view shrunk by w on each side, so its thickness stays
      // inside the view: half the width, stretched by at most the square root of 2, is still less
      // than w.
      clip[0] = v.top + w;
      clip[1] = v.right - w;
      clip[2] = v.bottom - w;
      clip[3] = v.left + w;
      clipEmpty = clip[0] >= clip[2] || clip[3] >= clip[1];
    }
    // Goes on instead of stopping, because a thinner line later in the queue may still fit.
    if (clipEmpty) continue;
    // Ideal coordinates are y down; world coordinates y up from the bottom row, moved by the camera.
    const double top = double(its_IdealHeight - 1);
    // With an ideal height of 480, world y 100 becomes 379 before scaling.
    const double ends[4] = {
        double(rec.x1) * its_ScaleX, (rec.ideal ? double(rec.y1) : top - double(rec.y1)) * its_ScaleY,
        double(rec.x2) * its_ScaleX, (rec.ideal ? double(rec.y2) : top - double(rec.y2)) * its_ScaleY};
    // Tested before the conversion to integers; the camera matters to world lines only.
    if ((!rec.ideal && !cameraPlaceable) || !std::all_of(std::begin(ends), std::end(ends), Placeable)) continue;
    // Moving the camera right shifts world lines left, and moving it up shifts them down the
    // screen.
    const long shiftX = rec.ideal ? 0 : -camRX, shiftY = rec.ideal ? 0 : camRY;
    long x1 = VkTrunc(ends[0]) + shiftX, y1 = VkTrunc(ends[1]) + shiftY;
    long x2 = VkTrunc(ends[2]) + shiftX, y2 = VkTrunc(ends[3]) + shiftY;
    if (!ClipLineToRect(&x1, &y1, &x2, &y2, clip)) continue;
    DrawThickLine(static_cast<uint8_t*>(bits), pitch, static_cast<int>(its_BitDepth), its_BackBuffer->Width(),
                  its_BackBuffer->Height(), x1, y1, x2, y2, w, rec.r, rec.g, rec.b);
  }
  // The loop skips lines with continue and has no return, so a successful lock always reaches this
  // unlock.
  const plat::Result unlocked = its_BackBuffer->Unlock();
  if (!plat::Succeeded(unlocked)) {
    VkLogError("[EXCEPTION] Could not release destination buffer after virtual line blt: ");
    VkLogAppendPlatError(unlocked);
  }
}
