// The row kernels of surface blits: keyed copies of equal-width rows (a vector of pixels at a
// time where the processor has AVX2 or AVX-512) and nearest-sampled rows read through a table of
// byte offsets. Every kernel gives bit for bit what a pixel-by-pixel copy gives.
#pragma once
#include <cstdint>

namespace plat::rows {

// The nearest source line (or column) of successive destination ones: number c (counted from
// the destination rectangle's edge) takes (from + c) * sourceSize / destSize, stepped exactly
// with an integer remainder, since a division costs about as much as sampling a dozen pixels.
class NearestStep {
public:
  NearestStep(int64_t from, int64_t sourceSize, int64_t destSize)
      : q_(from * sourceSize / destSize),
        r_(from * sourceSize % destSize),
        dq_(sourceSize / destSize),
        dr_(sourceSize % destSize),
        d_(destSize) {}
  int64_t Value() const { return q_; }
  void Next() {
    q_ += dq_;
    r_ += dr_;
    if (r_ >= d_) {
      r_ -= d_;
      ++q_;
    }
  }

private:
  int64_t q_, r_, dq_, dr_, d_;
};

// Byte offsets of the nearest source column for n destination columns starting `first`
// columns right of the destination rectangle's left edge, the source's left edge at srcLeft.
inline void FillColumnOffsets(uint32_t* out, int n, int64_t first, int64_t sw, int64_t dw, int64_t srcLeft, int bytes) {
  NearestStep column(first, sw, dw);
  for (int i = 0; i < n; ++i, column.Next()) out[i] = static_cast<uint32_t>((srcLeft + column.Value()) * bytes);
}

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

// The widest vector kernels the row copies use, these and the pending blits' (platform/
// surface_deferred.cpp), at most what the processor has. Tests lower it to check the narrower
// ones and the portable loops against the same answers.
// kAvx512 takes AVX-512 F and BW.
enum class VectorKernels { kNone, kAvx2, kAvx512 };
void CapVectorKernels(VectorKernels widest);
// The widest vector kernels the processor has, at most the cap: what the row copies take.
VectorKernels VectorKernelsInUse();

}  // namespace plat::rows
