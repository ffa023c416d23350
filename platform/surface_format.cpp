// The four pixel formats the engine draws in, and packing colours into them.
#include "platform/surface.h"

namespace plat {
namespace {

// Width and position of the lowest set bit run of a channel mask.
int MaskShift(uint32_t mask) {
  int shift = 0;
  // Without the test for zero, an empty mask would never show a set low bit and the loop would not
  // end; it gives shift 0 instead.
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Moves the run down to bit 0 and counts its ones: 0x07E0 shifted by 5 is 0x3F, so 6 bits. An
// empty mask gives 0.
int MaskBits(uint32_t mask) {
  mask >>= MaskShift(mask);
  int bits = 0;
  while (mask & 1u) {
    mask >>= 1;
    ++bits;
  }
  return bits;
}

uint32_t PackChannel(uint8_t value, uint32_t mask) {
  const int bits = MaskBits(mask);
  if (bits == 0) return 0;
  // Keeps the channel's high bits and drops the rest, so a run may be at most 8 bits wide: 128
  // under 0x07E0 becomes 32, then 0x0400.
  return (static_cast<uint32_t>(value) >> (8 - bits)) << MaskShift(mask);
}

uint8_t UnpackChannel(uint32_t pixel, uint32_t mask) {
  const int bits = MaskBits(mask);
  if (bits == 0) return 0;
  uint32_t v = (pixel & mask) >> MaskShift(mask);
  // Repeat the high bits into the low ones so that full intensity stays 255.
  uint32_t out = v << (8 - bits);
  // With 5 bits, 31 starts as 248 and gains 248 >> 5 = 7, making 255; 16 starts as 128 and becomes
  // 132.
  for (int filled = bits; filled < 8; filled *= 2) out |= out >> filled;
  return static_cast<uint8_t>(out & 0xFF);
}

}  // namespace

// Depth 15 still takes 16 bits of storage per pixel. Depth 8 has no channel masks, which the
// functions below treat as a case of its own; a depth not listed gets a default PixelFormat.
PixelFormat FormatForDepth(int depth) {
  switch (depth) {
    case 8: return {8, 8, 0, 0, 0};
    case 15: return {15, 16, 0x7C00, 0x03E0, 0x001F};
    case 16: return {16, 16, 0xF800, 0x07E0, 0x001F};
    case 24: return {24, 24, 0xFF0000, 0x00FF00, 0x0000FF};
    case 32: return {32, 32, 0xFF0000, 0x00FF00, 0x0000FF};
    default: return {};
  }
}

// The bits that count when a pixel is tested against the colour key. At depth 32 this is 0xFFFFFF,
// so the top byte cannot make a pixel differ; without channel masks the whole low byte counts.
uint32_t ColourKeyMask(const PixelFormat& format) {
  const uint32_t rgb = format.redMask | format.greenMask | format.blueMask;
  return rgb != 0 ? rgb : 0xFFu;
}

// The channel masks do not overlap, so the parts can be joined with OR. A format without masks
// gives 0 for every colour.
uint32_t PackColour(const PixelFormat& format, uint8_t r, uint8_t g, uint8_t b) {
  return PackChannel(r, format.redMask) | PackChannel(g, format.greenMask) | PackChannel(b, format.blueMask);
}

// Bits lost in packing do not come back: at depth 16 a green of 128 is stored as 32 and read as
// 130. All three pointers are written unconditionally.
void UnpackColour(const PixelFormat& format, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
  *r = UnpackChannel(pixel, format.redMask);
  *g = UnpackChannel(pixel, format.greenMask);
  *b = UnpackChannel(pixel, format.blueMask);
}

const char* ResultText(Result r) {
  switch (r) {
    case Result::Ok: return "The operation succeeded.";
    case Result::SurfaceLost:
      return "Access to the surface was refused because its memory is gone; it must be restored.";
    case Result::StillDrawing: return "A previous operation on the surface is still in progress.";
    case Result::SurfaceBusy:
      return "Access to the surface was refused because it is locked or its device context is in use.";
    case Result::InvalidRect: return "The rectangle is invalid: it lies outside the surface or is empty.";
    case Result::InvalidObject: return "The object is not valid for this operation.";
    case Result::InvalidParams: return "One or more of the parameters are invalid.";
    case Result::ExclusiveModeAlreadySet: return "Exclusive mode is already held by another display object.";
    case Result::OutOfMemory: return "There is not enough memory to perform the operation.";
    case Result::NotLocked: return "The surface is not locked.";
    case Result::Unsupported: return "The display mode or pixel format is not supported.";
    case Result::NoClipList: return "The clipper has neither a window nor a clip list.";
    case Result::Generic: return "An undetermined error occurred in the display system.";
  }
  // Reached only by a value that none of the cases names.
  return "An unknown result code.";
}

}  // namespace plat
