// A plain, slow conversion written step by step from the conversion rules, with no shared
// code from the engine, to compare the engine's specialised converters against.
#pragma once
#include <cstdint>

#include "engine/pixels/frame_job.h"

namespace reference {

// Writes the frame into job.dest with the variant the job's depth and conditions select,
// then the checkerboard when asked; same contract as the engine's converters.
void ConvertNearest(const pixels::FrameJob& job);
void ConvertBilinear(const pixels::FrameJob& job);

// The 16 x 16 dither offsets for a level 1..8, row-major.
void DitherOffsets(int level, int32_t out[256]);

}  // namespace reference
