// Bilinear conversion of one frame into a 15-, 16-, 24- or 32-bit rectangle, in double
// precision with round-half-to-even, so results are the same on every build.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/pixels/frame_job.h"

namespace pixels {

// Sample position of each destination column in source columns, as the f32 values the
// conversion reads: (i + 0.5) x sourceWidth / width - 0.5, never below 0.
std::vector<float> BilinearPositions(uint32_t sourceWidth, uint32_t width);

// Converts the frame, then runs the pseudo-transparency checkerboard (with the pitch as it
// came) when the job asks for it. Returns false (drawing nothing) for an unsupported depth,
// an empty rectangle or a failed allocation of the column table.
bool ConvertBilinear(const FrameJob& job);

}  // namespace pixels
