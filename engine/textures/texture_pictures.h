// Rotated and stretched textures drawn as pictures: made in the engine's own memory and put onto
// the frame's back buffer as one copy each, waiting with the frame's other copies. A rotated or
// stretched sprite then neither makes the copies pending under it first nor writes into lines
// of the back buffer long out of the cache.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/textures/texture_rotate.h"
#include "platform/surface.h"
#include "platform/win_types.h"

namespace texpictures {

// The start of a frame's composition: whatever is pending is copied, pictures take their
// memory from its start again, and none are drawn until allowed.
void Reset();

// Whether rotated and stretched textures are drawn as pictures. They pay over layers of tiles,
// whose copies they then join; over few pending copies, the pending list laying out the pieces
// of many small ones costs more than drawing each of them straight away.
void Allow(bool allow);

// Both: true when the picture was put onto dst of target (or needed no copy), false when nothing
// was done and the caller draws as it would without pictures.

// The pixels of src (on source) stretched onto dst by nearest sampling, keyed or not, as
// target.Blt(&dst, source, &src) with the colour key or without draws them.
bool PutStretched(plat::Surface& target, const RECT& dst, plat::Surface& source, const RECT& src, bool keyed);

// The job's rotated pixels onto dst (the job's part's size), as RotateTextureSpans draws them
// into the target; the job's source and dest are filled in here from frame (on source).
bool PutRotated(plat::Surface& target, const RECT& dst, plat::Surface& source, const RECT& frame,
                texrotate::SpanJob job);

}  // namespace texpictures
