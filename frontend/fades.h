// Fades: every pixel of a rectangle scaled by per-channel factors through precomputed level
// tables, for 15-, 16-, 24- and 32-bit pixels.
#pragma once
#include <cstdint>

// One table per channel width: 8-bit channels (24 and 32 bits), 5-bit channels (15 and 16 bits)
// and the 6-bit middle channel of 16 bits. Low, middle and high are blue, green and red in the
// usual layouts.
struct FadeTables {
  uint8_t low8[256], middle8[256], high8[256];
  uint8_t low5[32], middle5[32], high5[32];
  uint8_t middle6[64];
};

// The tables FadeCopy maps through, as BuildFadeTables last filled them.
extern FadeTables TheFadeTables;

// Each level becomes level x factor, limited to the channel's range and truncated: above 1
// brightens (clipping at the top), below 1 darkens.
void BuildFadeTables(float low, float middle, float high);

// Copies a width x height rectangle from source (rows sourcePitch bytes apart) to destination at
// (x, y) (rows destinationPitch bytes apart), mapping every pixel through TheFadeTables. Any
// depth but 15, 16, 24 and 32 bits copies nothing.
void FadeCopy(long bitsPerPixel, const void* source, long sourcePitch, long width, long height, void* destination,
              long destinationPitch, long x, long y);
void FadeCopy15(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y);
void FadeCopy16(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y);
void FadeCopy24(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y);
void FadeCopy32(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y);
