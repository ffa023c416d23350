// The arithmetic of one bilinear sample: per channel, horizontal then vertical, in double
// precision, rounded half to even; and the colour-key rule for samples near transparent pixels.
#pragma once
#include <cstdint>

#include "engine/pixels/rounding.h"

namespace pixels {

struct Rgb {
  uint32_t r, g, b;
};

inline double Channel(uint32_t s, int shift) { return static_cast<double>(s >> shift & 0xFF); }

inline double Horizontal(uint32_t left, uint32_t right, int shift, double tx) {
  const double a = Channel(left, shift);
  return a + (Channel(right, shift) - a) * tx;
}

inline uint32_t Vertical(double top, double bottom, double ty) {
  return static_cast<uint32_t>(RoundHalfEven((bottom - top) * ty + top));
}

inline uint32_t Bilerp(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, int shift, double tx, double ty) {
  return Vertical(Horizontal(s00, s01, shift, tx), Horizontal(s10, s11, shift, tx), ty);
}

inline Rgb Bilerp(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, double tx, double ty) {
  return {Bilerp(s00, s01, s10, s11, 16, tx, ty), Bilerp(s00, s01, s10, s11, 8, tx, ty),
          Bilerp(s00, s01, s10, s11, 0, tx, ty)};
}

// Result of the colour-key rule: transparent, or a colour.
struct KeyedSample {
  bool transparent;
  Rgb rgb;
};

// A row's colour under the key: the interpolation of two opaque samples, else the opaque
// one's colour, else black.
inline double KeyedRowChannel(uint32_t left, uint32_t right, int shift, double tx) {
  if (left != 0 && right != 0) return Horizontal(left, right, shift, tx);
  if (left != 0) return Channel(left, shift);
  if (right != 0) return Channel(right, shift);
  return 0.0;
}

inline KeyedSample KeyedBilerp(uint32_t s00, uint32_t s01, uint32_t s10, uint32_t s11, double tx, double ty) {
  const bool t00 = s00 == 0, t01 = s01 == 0, t10 = s10 == 0, t11 = s11 == 0;
  if (!(t00 | t01 | t10 | t11)) return {false, Bilerp(s00, s01, s10, s11, tx, ty)};
  if (t00 & t01 & t10 & t11) return {true, {0, 0, 0}};
  const bool left = tx <= 0.5, right = tx >= 0.5, up = ty <= 0.5, down = ty >= 0.5;
  if ((t00 && left && up) || (t01 && right && up) || (t10 && left && down) || (t11 && right && down))
    return {true, {0, 0, 0}};
  Rgb out;
  uint32_t* channel[3] = {&out.r, &out.g, &out.b};
  const int shifts[3] = {16, 8, 0};
  for (int c = 0; c < 3; ++c)
    *channel[c] = Vertical(KeyedRowChannel(s00, s01, shifts[c], tx), KeyedRowChannel(s10, s11, shifts[c], tx), ty);
  return {false, out};
}

// Past the frame's last column: one sample per row; a transparent one gives way to the other.
inline KeyedSample KeyedLastColumn(uint32_t s0, uint32_t s1, double ty) {
  if (s0 == 0 && s1 == 0) return {true, {0, 0, 0}};
  if (s0 == 0) return {false, {s1 >> 16 & 0xFF, s1 >> 8 & 0xFF, s1 & 0xFF}};
  if (s1 == 0) return {false, {s0 >> 16 & 0xFF, s0 >> 8 & 0xFF, s0 & 0xFF}};
  return {false, Bilerp(s0, s0, s1, s1, 0.0, ty)};
}

}  // namespace pixels
