// Small fixtures for the conversion tests: a source frame, a destination buffer with its
// pitch, channel tables, and a FrameJob tying them together.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/pixels/frame_job.h"

namespace pixels_test {

// Sets up one conversion: channel tables from three factors, a destination buffer sized by depth,
// width and padding, and a job that points at both and at the source frame. MakeJob takes plain
// pointers into the vectors, so frame, tables and destination must outlive the job and must not be
// resized while it is in use. After the conversion, Pixel reads the result back out of the
// destination.
struct Tables {
  std::vector<uint8_t> red, green, blue, keyedRed, keyedGreen, keyedBlue;

  // Built the way the source image builds them: i x factor, rounded half to even, clamped.
  static Tables FromFactors(double r, double g, double b) {
    Tables t;
    auto build = [](double f, int low) {
      std::vector<uint8_t> v(pixels::kChannelTableSize);
      for (uint32_t i = 0; i < v.size(); ++i) {
        const double x = std::nearbyint(i * f);
        // With f = 0.5, i = 5 gives 2.5, which rounds to 2; the keyed tables raise that to 8, the
        // plain ones keep it. Clamping comes before the cast because a double beyond 255 has no
        // defined uint8_t value.
        v[i] = static_cast<uint8_t>(x >= 255 ? 255 : x < low ? low : x);
      }
      return v;
    };
    t.red = build(r, 0), t.green = build(g, 0), t.blue = build(b, 0);
    t.keyedRed = build(r, 8), t.keyedGreen = build(g, 8), t.keyedBlue = build(b, 8);
    return t;
  }
};

struct Destination {
  uint32_t pitch;
  std::vector<uint8_t> bytes;

  // The pitch is declared before the bytes, whose size is computed from it. Eight filled bytes
  // follow the last row.
  Destination(uint32_t bitDepth, uint32_t width, uint32_t height, uint32_t padding = 0, uint8_t fill = 0xCD)
      : pitch(pixels::BytesPerPixel(bitDepth) * width + padding),
        bytes(static_cast<size_t>(pitch) * height + 8, fill) {}

  uint32_t Pixel(uint32_t bitDepth, uint32_t x, uint32_t y) const {
    const uint32_t bpp = pixels::BytesPerPixel(bitDepth);
    const uint32_t step = pixels::RowStep(bitDepth, pitch);
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + static_cast<size_t>(y) * step + x * bpp, bpp);
    return v;
  }
};

inline pixels::FrameJob MakeJob(const std::vector<uint32_t>& frame, uint32_t frameWidth, uint32_t frameHeight,
                                Destination& dest, uint32_t bitDepth, uint32_t width, uint32_t height,
                                const Tables& tables) {
  pixels::FrameJob job;
  job.source = frame.data();
  job.sourceWidth = frameWidth;
  job.rowWords = frameWidth;
  job.frameHeight = frameHeight;
  job.dest = dest.bytes.data();
  job.pitch = dest.pitch;
  job.bitDepth = bitDepth;
  job.width = width;
  job.height = height;
  job.plain = {tables.red.data(), tables.green.data(), tables.blue.data()};
  job.keyed = {tables.keyedRed.data(), tables.keyedGreen.data(), tables.keyedBlue.data()};
  return job;
}

constexpr uint32_t kDepths[] = {32, 24, 16, 15};

}  // namespace pixels_test
