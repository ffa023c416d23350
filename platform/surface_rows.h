// The row kernels of surface blits: keyed copies of equal-width rows (eight or sixteen pixels
// at a time where the processor has AVX2) and nearest-sampled rows read through a table of
// byte offsets. Every kernel gives bit for bit what a pixel-by-pixel copy gives.
#pragma once
#include <cstdint>

namespace plat::rows {

// Copies n pixels of `bytes` bytes from src to dst, leaving out those whose value masked by
// keyMask is 0. src and dst must not overlap.
void CopyKeyed(uint8_t* dst, const uint8_t* src, int n, int bytes, uint32_t keyMask);

// dst pixel i takes the pixel at byte offset offsets[i] of srow; with keyed, pixels whose
// masked value is 0 are left out. srow and dst must not overlap.
void CopySampled(uint8_t* dst, const uint8_t* srow, const uint32_t* offsets, int n, int bytes, uint32_t keyMask,
                 bool keyed);

// dst (dw x dh pixels, rows dstPitch bytes apart) takes the sw x sh pixels at src by nearest
// sampling: pixel (x, y) the source pixel (x * sw / dw, y * sh / dh), as a stretched blit of
// those rectangles samples them. src and dst must not overlap.
void StretchNearest(uint8_t* dst, long dstPitch, int dw, int dh, const uint8_t* src, long srcPitch, int sw, int sh,
                    int bytes);

// Tests lower this to check the portable kernels against the vector ones.
void AllowVectorKernels(bool allow);

}  // namespace plat::rows
