// The picture and the tone of the test clips: every frame a different pattern, so a frame
// drawn can be told from its neighbours, and a plain sine for the sound track.
#pragma once
#include <cmath>
#include <cstdint>

namespace clip_pattern {

constexpr int kToneHz = 440;
constexpr int kToneRate = 44100;
constexpr double kToneAmplitude = 0.5;

struct Rgb {
  uint8_t r, g, b;
};

inline Rgb Pixel(int frame, int x, int y) {
  return Rgb{static_cast<uint8_t>(x * 2 + frame * 8), static_cast<uint8_t>(y * 3 + frame * 5),
             static_cast<uint8_t>((x ^ y) + frame * 16)};
}

inline int16_t ToneSample(int64_t i) {
  const double kTwoPi = 6.283185307179586;
  return static_cast<int16_t>(std::lround(32767.0 * kToneAmplitude * std::sin(kTwoPi * kToneHz * i / kToneRate)));
}

}  // namespace clip_pattern
