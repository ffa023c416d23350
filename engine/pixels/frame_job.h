// One frame conversion as the converters see it: where to read, where to write, and the
// three conditions that pick the converter. Filled by the TEXIMAGE drivers (or by tests).
#pragma once
#include <cstdint>

namespace pixels {

constexpr uint32_t kChannelTableSize = 512;

// The image's channel tables; entries 256..511 serve the dithered lookups.
struct ChannelTables {
  const uint8_t* red = nullptr;
  const uint8_t* green = nullptr;
  const uint8_t* blue = nullptr;
};

struct FrameJob {
  const uint32_t* source = nullptr;  // the frame's first word (0x00RRGGBB)
  uint32_t sourceWidth = 0;          // columns spread over the destination width
  uint32_t rowWords = 0;             // words from one source row to the next
  uint32_t frameHeight = 0;          // rows spread over the destination height
  uint8_t* dest = nullptr;           // first byte of the destination rectangle
  uint32_t pitch = 0;                // bytes between destination rows, as the surface gives it
  uint32_t bitDepth = 0;             // 15, 16, 24 or 32
  uint32_t width = 0;                // destination rectangle, in pixels
  uint32_t height = 0;
  ChannelTables plain;
  ChannelTables keyed;
  uint8_t ditherLevel = 0;
  bool factors = false;
  bool key = false;
  bool pseudoTransparency = false;
};

// Bytes per destination pixel; 0 for an unsupported depth.
constexpr uint32_t BytesPerPixel(uint32_t bitDepth) {
  switch (bitDepth) {
    case 32: return 4;
    case 24: return 3;
    case 16:
    case 15: return 2;
    default: return 0;
  }
}

// The row step the converters use: the pitch rounded down to whole pixels where a pixel
// is a 4- or 2-byte word; 24-bit rows keep the pitch.
constexpr uint32_t RowStep(uint32_t bitDepth, uint32_t pitch) {
  switch (bitDepth) {
    case 32: return pitch & ~3u;
    case 16:
    case 15: return pitch & ~1u;
    default: return pitch;
  }
}

}  // namespace pixels
