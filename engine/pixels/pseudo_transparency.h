// The pseudo-transparency checkerboard: every second pixel of a converted rectangle becomes
// the colour key 0, so a colour-keyed blit lets the background show through.
#pragma once
#include <cstdint>

namespace pixels {

// width is in pixels at 15, 16 and 32 bits and in bytes (3 x pixels) at 24 bits; rows are
// rowStep bytes apart. The rectangle's top left pixel is always cleared. Other depths: no-op.
void PseudoTransparency(uint32_t bitDepth, uint8_t* first, uint32_t rowStep, uint32_t width, uint32_t height);

}  // namespace pixels
