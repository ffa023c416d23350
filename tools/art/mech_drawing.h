// The five mech models seen from above, facing up.
#pragma once
#include <cairo.h>

#include "tools/art/canvas.h"

namespace art {

inline constexpr int kMechModels = 5;

Rgb MechColour(int model);
// Draws model centred on (cx, cy), about 40 x scale pixels across, its guns toward facingDegrees.
// strideDegrees < 0 stands still; otherwise the legs stride along that direction at phase 0..1.
// Angles are seen on the picture, counter-clockwise from its right.
void DrawMech(cairo_t* cr, int model, double cx, double cy, double scale, double facingDegrees, double strideDegrees,
              double phase);

// The game turns a mech's frame counter-clockwise by its aim heading, the direction it aims plus
// 90 degrees, so its pictures face down; walking frames of direction group g stride along g x 45.
inline constexpr double kMechFacingDegrees = 270;

}  // namespace art
