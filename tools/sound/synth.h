// A small synthesiser for sound effects. A recipe is a few text lines:
//   length 0.4            seconds
//   rate 22050            samples per second
//   bits 16               8 or 16
//   voice saw freq=880->220 amp=0.8 attack=0.005 decay=0.1 lowpass=6000->800 start=0 len=0.3
//   echo delay=0.08 feedback=0.3
// Waves: sine, square, saw, triangle, noise. Every voice is mixed, the echo applied, and the
// result normalised.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/wav.h"

namespace sound {

struct Ramp {
  double from = 0, to = 0;
  double At(double t, bool exponential) const;  // t in 0..1
};

struct Voice {
  std::string wave = "sine";
  Ramp freq{440, 440};
  bool expSweep = true;
  double amp = 0.5, start = 0, length = -1, attack = 0.002, decay = 0, release = 0.01;
  double vibratoRate = 0, vibratoDepth = 0, duty = 0.5;
  Ramp lowpass{0, 0}, highpass{0, 0};
  int crush = 1;
};

struct Recipe {
  double length = 0.5;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  double echoDelay = 0, echoFeedback = 0;
  double peak = 0.9;
  std::vector<Voice> voices;
};

bool ParseRecipe(const std::string& text, Recipe* recipe, std::string* error);
std::vector<float> Render(const Recipe& recipe, uint32_t seed);
Wav RenderWav(const Recipe& recipe, uint32_t seed);

}  // namespace sound
