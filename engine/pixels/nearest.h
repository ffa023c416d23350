// Nearest-neighbour conversion of one frame into a 15-, 16-, 24- or 32-bit rectangle.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/pixels/frame_job.h"

namespace pixels {

// Source column of each destination column. At 24 bpp the half-column offset is divided by
// three times the width, so halving the width samples the left pixel of each pair there.
std::vector<uint32_t> NearestColumns(uint32_t bitDepth, uint32_t sourceWidth, uint32_t width);

// Source row of destination row y.
uint32_t NearestRow(uint32_t frameHeight, uint32_t y, uint32_t height);

// Converts the frame, then runs the pseudo-transparency checkerboard when the job asks for
// it. Returns false (drawing nothing) for an unsupported depth, an empty rectangle or a
// failed allocation of the column table.
bool ConvertNearest(const FrameJob& job);

}  // namespace pixels
