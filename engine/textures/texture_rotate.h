// Software rotation of one texture: the shared sine and cosine tables and the span writer.
#pragma once
#include <cstdint>

#include "engine/pixels/cpu_features.h"
#include "engine/veldrakon.h"

namespace texrotate {

struct Tables {
  float sine[360];
  float cosine[360];
};
// Built once per process, on first use.
VELDRAKON_API const Tables& SinCos();

struct SpanJob {
  int angle = 0;  // whole degrees 0..359
  bool colourKey = false;
  int depth = 32;
  const uint8_t* source = nullptr;  // the texture's top-left pixel
  long sourcePitch = 0;
  long width = 0, height = 0;                     // texture size
  long left = 0, top = 0, right = 0, bottom = 0;  // the part drawn, in texture pixels
  uint8_t* dest = nullptr;                        // the destination of (left, top)
  long destPitch = 0;
};

// Each destination pixel takes the source pixel the rotation about the texture's centre maps
// it from; points outside the texture write 0, or nothing with the colour key (and at 24 bits).
VELDRAKON_API void RotateTextureSpans(const SpanJob& job);

// Tests lower this to check the portable loop and each narrower vector path against the same
// answers (it caps every vector path of the engine, as the pixel converters' own cap does).
VELDRAKON_API void CapVectorLevel(pixels::VectorLevel level);

}  // namespace texrotate
