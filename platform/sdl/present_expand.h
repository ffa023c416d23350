// Expansion of 15, 16 and 24-bit page rows into 32-bit window pixels (red in bits 16-23), bit
// for bit what SDL's own conversion of a streaming texture gives, so a page of any depth is
// shown through a texture in the window's format without SDL converting it pixel by pixel.
#pragma once
#include <cstdint>

#include "platform/capture.h"

namespace plat::sdl {

// What the top byte of an expanded pixel holds. Into a format with alpha SDL makes it 0xFF;
// into one without, 16-bit pixels still get 0xFF (from SDL's table) and 15-bit ones 0, while
// 24-bit ones leave the byte as the memory held it, which in a texture SDL made is 0.
enum class WindowAlpha { kNone, kOpaque };

// True for the page depths that expand (15, 16 and 24).
bool Expands(int depth);
// n pixels of a row of the given depth into dst. True when ContractRow gives every pixel back
// as it was: false only for 15-bit pixels with their top bit set, which expansion drops.
bool ExpandRow(const uint8_t* src, uint32_t* dst, int n, int depth, WindowAlpha alpha);
// The page's rows into 32-bit texture memory whose rows are dstPitch bytes apart; true when
// every row comes back whole.
bool ExpandPageRows(const PageView& view, uint8_t* dst, long dstPitch, WindowAlpha alpha);
// n expanded pixels back into a row of the given depth: the pixels ExpandRow expanded, but
// for the bits it dropped.
void ContractRow(const uint32_t* src, uint8_t* dst, int n, int depth);

// SDL's own conversion of the same rows into width-wide 32-bit rows of dst: the reference the
// expansion is checked against. False for a depth that does not expand or a refused conversion.
bool ReferenceExpand(const uint8_t* src, long srcPitch, int width, int height, int depth, WindowAlpha alpha,
                     uint32_t* dst);

// Tests lower this to check the portable expansion against the vector one.
void AllowVectorExpansion(bool allow);

}  // namespace plat::sdl
