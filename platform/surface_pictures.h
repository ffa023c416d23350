// Pictures: pixels a caller makes in its own memory from a surface's pixels (a rotated or a
// stretched texture) and puts onto the open DeferredBlits scope's target as one copy. The copies
// pending there are then not made first, and the picture's rows are written with them, while
// each line is in the cache, instead of into lines written long before.
//
// A picture's memory must hold its pixels until everything pending is copied
// (SettleDeferredBlits, or the scope's end).
#pragma once
#include <cstdint>

#include "platform/surface.h"
#include "platform/win_types.h"

namespace plat {

class SurfacePictures {
public:
  // Whether a picture of rectangle d may wait on target: a scope is open on it, it is usable,
  // has no clipper, is not a primary, and d lies on it.
  static bool Takes(const Surface& target, const RECT& d);
  // The pixels of rectangle r of a surface, for reading while nothing else reaches them. Only
  // copies into the scope's target are ever pending, so another surface is read as it stands;
  // the target itself gets its pending copies first. Ok, or why the surface cannot be read.
  static Result Read(const Surface& surface, const RECT& r, const uint8_t** bits, long* pitch);
  // Puts the picture (d's size, rows pitch bytes apart) onto d of target, as Blt would put a
  // surface of it there: keyed, its pixels whose masked value is 0 are left out. Only after
  // Takes answered true; false when it could not be recorded (nothing was done).
  static bool Put(Surface& target, const RECT& d, const uint8_t* pixels, long pitch, bool keyed);
};

}  // namespace plat
