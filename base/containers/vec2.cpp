/*
 * Measures, normalizes, clamps and projects vectors, keeping the sums in double so that squaring a
 * large float does not overflow.
 */
#include "base/containers/vec2.h"

#include <cmath>

namespace {
double Length(const Vec2& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y); }
}  // namespace

float Vec2Length(const Vec2& v) { return static_cast<float>(Length(v)); }

float Vec2Normalize(Vec2& v) {
  double len = Length(v);
  if (len == 0) return 0;
  v.x = static_cast<float>(v.x / len);
  v.y = static_cast<float>(v.y / len);
  return static_cast<float>(len);
}

float Vec2Normalized(const Vec2& v, Vec2& out) {
  out = v;
  // The length is taken before either component is written, so out may be v itself.
  double len = Length(v);
  if (len == 0) {
    out = Vec2{};
    return 0;
  }
  out.x = static_cast<float>(v.x / len);
  out.y = static_cast<float>(v.y / len);
  return static_cast<float>(len);
}

void Vec2ClampLength(Vec2& v, float maximum) {
  double len = Length(v);
  // (3, 4) with maximum 2.5 has length 5, so scale is 0.5 and the result is (1.5, 2).
  if (len <= maximum) return;
  double scale = maximum / len;
  v.x = static_cast<float>(v.x * scale);
  v.y = static_cast<float>(v.y * scale);
}

void Vec2Project(const Vec2& a, const Vec2& b, Vec2& out) {
  double dot = double(a.x) * b.x + double(a.y) * b.y;
  double aa = double(a.x) * a.x + double(a.y) * a.y;
  out.x = static_cast<float>(a.x * dot / aa);
  out.y = static_cast<float>(a.y * dot / aa);
}
