// The six channel tables held by value in a converter's loop, so that byte stores into the
// destination do not force the compiler to reload them for every pixel.
#pragma once
#include <cstdint>

#include "engine/pixels/frame_job.h"

namespace pixels {

struct ChannelLookup {
  const uint8_t* plainR;
  const uint8_t* plainG;
  const uint8_t* plainB;
  const uint8_t* keyedR;
  const uint8_t* keyedG;
  const uint8_t* keyedB;

  static ChannelLookup From(const FrameJob& job) {
    return {job.plain.red, job.plain.green, job.plain.blue, job.keyed.red, job.keyed.green, job.keyed.blue};
  }
};

constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Floor(int v, int lo) { return v < lo ? lo : v; }

}  // namespace pixels
