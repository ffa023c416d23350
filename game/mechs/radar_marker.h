// A mech's marker on the radar: lit, its health band, its brightness and where it was when the
// sweep lit it. The radar keeps it; the mech clears it when it spawns.
#pragma once
#include <cstdint>

struct RadarMarker {
  uint8_t lit = 0;
  uint8_t band = 0;
  float brightness = 0;
  float x = 0, y = 0;
};
