// Frames, sizes and settings from the input; the specialised converters must write exactly
// the bytes the reference writes, and never outside the destination rectangle's rows.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/pixels/bilinear.h"
#include "engine/pixels/cpu_features.h"
#include "engine/pixels/nearest.h"
#include "tests/engine_pixels/reference.h"

namespace {

// Bytes 0 to 9 hold the flags, dither level, sizes, padding and three factors; the frame's pixels
// follow.
constexpr size_t kHeaderBytes = 10;
constexpr uint32_t kDepths[] = {32, 24, 16, 15};

struct Input {
  const uint8_t* data;
  size_t size;
  // Zero past the end, so a short input still fills the header and the whole frame.
  uint8_t Byte(size_t i) const { return i < size ? data[i] : 0; }
};

// One channel's lookup table: each index times the factor, rounded and kept within low to 255.
// With factor 1.5 and low 8, entry 2 gives 3 and is raised to 8, entry 100 gives 150, and entry
// 200 gives 300 and is cut to 255.
std::vector<uint8_t> Table(double factor, int low) {
  std::vector<uint8_t> t(pixels::kChannelTableSize);
  for (uint32_t i = 0; i < t.size(); ++i) {
    const double v = std::nearbyint(i * factor);
    t[i] = static_cast<uint8_t>(v >= 255 ? 255 : v < low ? low : v);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input in{data, size};
  const uint8_t flags = in.Byte(0);
  const uint32_t depth = kDepths[flags & 3];
  const bool bilinear = flags & 0x20;
  pixels::VectorLevelCap() = static_cast<pixels::VectorLevel>(flags >> 6);
  // The frame is 1 to 64 pixels a side and never empty, while the destination, 0 to 96, may be.
  const uint32_t fw = 1 + in.Byte(2) % 64, fh = 1 + in.Byte(3) % 64;
  const uint32_t w = in.Byte(4) % 97, h = in.Byte(5) % 97, padding = in.Byte(6) % 8;

  std::vector<uint32_t> frame(fw * fh);
  for (size_t k = 0; k < frame.size(); ++k) {
    uint32_t s = 0;
    for (size_t b = 0; b < 4; ++b) s |= uint32_t{in.Byte(kHeaderBytes + 4 * k + b)} << (8 * b);
    frame[k] = s;
  }
  const double factors[3] = {in.Byte(7) / 64.0, in.Byte(8) / 64.0, in.Byte(9) / 64.0};
  std::vector<uint8_t> tables[6];
  // Tables 0 to 2 may reach 0; tables 3 to 5, for keyed output, stay at 8 or more even with a zero
  // factor.
  for (int c = 0; c < 3; ++c) tables[c] = Table(factors[c], 0), tables[3 + c] = Table(factors[c], 8);

  const uint32_t pitch = pixels::BytesPerPixel(depth) * w + padding;
  // The row padding and 4 bytes behind the last row are compared as well, so a stray write there
  // shows up as a difference from the reference.
  const size_t bytes = static_cast<size_t>(pitch) * h + 4;
  std::vector<uint8_t> got(bytes, 0xCD), want(bytes, 0xCD);
  // Both converters get the same job except for the destination buffer.
  auto job = [&](std::vector<uint8_t>& dest) {
    pixels::FrameJob j;
    j.source = frame.data();
    j.sourceWidth = j.rowWords = fw;
    j.frameHeight = fh;
    j.dest = dest.data();
    j.pitch = pitch;
    j.bitDepth = depth;
    j.width = w;
    j.height = h;
    j.plain = {tables[0].data(), tables[1].data(), tables[2].data()};
    j.keyed = {tables[3].data(), tables[4].data(), tables[5].data()};
    j.ditherLevel = in.Byte(1) % 9;
    j.factors = flags & 4, j.key = flags & 8, j.pseudoTransparency = flags & 0x10;
    return j;
  };
  if (bilinear) {
    pixels::ConvertBilinear(job(got));
    reference::ConvertBilinear(job(want));
  } else {
    pixels::ConvertNearest(job(got));
    reference::ConvertNearest(job(want));
  }
  if (got != want) std::abort();
  return 0;
}
