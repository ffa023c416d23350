// The five mech models seen from above, facing up.
#pragma once
#include <cairo.h>

#include "tools/art/canvas.h"

namespace art {

inline constexpr int kMechModels = 5;

Rgb MechColour(int model);
// Draws model centred on (cx, cy), about 40 x scale pixels across. walkDegrees < 0 stands still;
// otherwise the legs stride along that direction (0 = forward, counter-clockwise) at phase 0..1.
void DrawMech(cairo_t* cr, int model, double cx, double cy, double scale, double walkDegrees, double phase);

}  // namespace art
