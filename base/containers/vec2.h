// Two-dimensional vectors of f32, computed in double precision.
#pragma once

struct Vec2 {
  float x = 0;
  float y = 0;
};

float Vec2Length(const Vec2& v);
// Divides v by its length in place and returns the length; a zero vector stays as it is.
float Vec2Normalize(Vec2& v);
// Writes the unit vector of v into out and returns the length; (0, 0) for a zero vector.
float Vec2Normalized(const Vec2& v, Vec2& out);
// Scales v down to the maximum length when it is longer.
void Vec2ClampLength(Vec2& v, float maximum);
// out = the projection of b on a; a must not be the zero vector.
void Vec2Project(const Vec2& a, const Vec2& b, Vec2& out);
