/*
 * Copies pixel rectangles while scaling their colour channels through lookup tables.
 * BuildFadeTables must run first and fills the shared TheFadeTables, which are all zero until then
 * and would turn every copied pixel black. FadeCopy picks the routine for the pixel depth; 15, 16
 * and 32 bits share CopyRows with a different pixel mapping, while 24 bits works byte by byte. The
 * tables stay in force for later copies until they are built again.
 */
#include "frontend/fades.h"

#include <algorithm>

FadeTables TheFadeTables;

namespace {

// 16-bit rows go in blocks of this many pixels while enough remain, then one at a time.
constexpr long kBlockPixels = 16;

// The array size sets the channel's top level. With 32 entries and a factor of 1.5, level 20
// becomes 30 and level 25 becomes 37.5, limited to 31. The limit comes before the cast, since a
// float outside the range of uint8_t has no defined conversion.
template <size_t N>
void FillLevels(uint8_t (&table)[N], float factor) {
  constexpr float kTop = static_cast<float>(N - 1);
  for (size_t i = 0; i < N; ++i)
    table[i] = static_cast<uint8_t>(std::clamp(static_cast<float>(i) * factor, 0.0f, kTop));
}

template <typename Pixel>
Pixel* RowAt(void* base, long pitchBytes, long row) {
  return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(base) + row * pitchBytes);
}

template <typename Pixel>
const Pixel* RowAt(const void* base, long pitchBytes, long row) {
  return reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(base) + row * pitchBytes);
}

// Pitches of 16- and 32-bit rows count in whole pixels, as the direct-access pitches are.
template <typename Pixel>
long WholePixelPitch(long pitchBytes) {
  // A 16-bit row pitch of 101 bytes becomes 100, which keeps every row start on a pixel boundary.
  return pitchBytes / static_cast<long>(sizeof(Pixel)) * static_cast<long>(sizeof(Pixel));
}

// Here x and y offset the destination only; the source is read from its first pixel. Nothing is
// clipped, so the caller must pass a rectangle that fits both surfaces.
template <typename Pixel, typename Map>
void CopyRows(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
              long x, long y, Map map) {
  const long from = WholePixelPitch<Pixel>(sourcePitch), to = WholePixelPitch<Pixel>(destinationPitch);
  for (long row = 0; row < height; ++row) {
    const Pixel* in = RowAt<Pixel>(source, from, row);
    Pixel* out = RowAt<Pixel>(destination, to, y + row) + x;
    long i = 0;
    // A width of 37 takes two blocks of 16, and the loop below does the last 5.
    for (; width - i >= kBlockPixels; i += kBlockPixels)
      for (long k = 0; k < kBlockPixels; ++k) out[i + k] = map(in[i + k]);
    for (; i < width; ++i) out[i] = map(in[i]);
  }
}

// With all factors at 0.5, 0x8410 splits into levels 16, 32 and 16, which become 8, 16 and 8 and
// pack to 0x4208.
uint16_t Fade565(uint16_t p) {
  const FadeTables& t = TheFadeTables;
  return static_cast<uint16_t>(t.high5[p >> 11] << 11 | t.middle6[(p >> 5) & 63] << 5 | t.low5[p & 31]);
}

// The masks leave out bit 15, which comes out as 0.
uint16_t Fade555(uint16_t p) {
  const FadeTables& t = TheFadeTables;
  return static_cast<uint16_t>(t.high5[(p >> 10) & 31] << 10 | t.middle5[(p >> 5) & 31] << 5 | t.low5[p & 31]);
}

// The top byte is not carried over and comes out as 0.
uint32_t Fade8888(uint32_t p) {
  const FadeTables& t = TheFadeTables;
  return uint32_t{t.high8[(p >> 16) & 255]} << 16 | uint32_t{t.middle8[(p >> 8) & 255]} << 8 | t.low8[p & 255];
}

}  // namespace

void BuildFadeTables(float low, float middle, float high) {
  FadeTables& t = TheFadeTables;
  FillLevels(t.low8, low);
  FillLevels(t.middle8, middle);
  FillLevels(t.high8, high);
  FillLevels(t.low5, low);
  FillLevels(t.middle5, middle);
  FillLevels(t.high5, high);
  FillLevels(t.middle6, middle);
}

void FadeCopy15(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y) {
  CopyRows<uint16_t>(source, sourcePitch, width, height, destination, destinationPitch, x, y, Fade555);
}

void FadeCopy16(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y) {
  CopyRows<uint16_t>(source, sourcePitch, width, height, destination, destinationPitch, x, y, Fade565);
}

void FadeCopy32(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y) {
  CopyRows<uint32_t>(source, sourcePitch, width, height, destination, destinationPitch, x, y, Fade8888);
}

// Three-byte pixels have no matching integer type, so the channels are mapped as bytes in the
// order low, middle, high, and the pitches are used unrounded.
void FadeCopy24(const void* source, long sourcePitch, long width, long height, void* destination, long destinationPitch,
                long x, long y) {
  constexpr long kBytesPerPixel = 3;
  const FadeTables& t = TheFadeTables;
  for (long row = 0; row < height; ++row) {
    const uint8_t* in = RowAt<uint8_t>(source, sourcePitch, row);
    uint8_t* out = RowAt<uint8_t>(destination, destinationPitch, y + row) + x * kBytesPerPixel;
    for (long i = 0; i < width * kBytesPerPixel; i += kBytesPerPixel) {
      out[i] = t.low8[in[i]];
      out[i + 1] = t.middle8[in[i + 1]];
      out[i + 2] = t.high8[in[i + 2]];
    }
  }
}

void FadeCopy(long bitsPerPixel, const void* source, long sourcePitch, long width, long height, void* destination,
              long destinationPitch, long x, long y) {
  switch (bitsPerPixel) {
    case 15: FadeCopy15(source, sourcePitch, width, height, destination, destinationPitch, x, y); break;
    case 16: FadeCopy16(source, sourcePitch, width, height, destination, destinationPitch, x, y); break;
    case 24: FadeCopy24(source, sourcePitch, width, height, destination, destinationPitch, x, y); break;
    case 32: FadeCopy32(source, sourcePitch, width, height, destination, destinationPitch, x, y); break;
    default: break;
  }
}
