// A layer's queued lines: 28-byte records in blocks of 101, reused from frame to frame.
#pragma once

#include <cstdint>
#include <vector>

// One queued line. Record 0 of a buffer also carries the buffer's line count and block count
// in its two spare places.
struct LineRecord {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t width = 0;
  int16_t headerCount = 0;  // record 0 only
  uint8_t r = 0, g = 0, b = 0;
  uint8_t headerBlocks = 0;  // record 0 only
  int32_t ideal = 0;         // 1: ideal-screen coordinates; 0: world coordinates of the layer
};
static_assert(sizeof(LineRecord) == 28, "a line record is 28 bytes");

class VkLineQueue {
public:
  static constexpr int kRecordsPerBlock = 101;
  static constexpr int kLinesPerBlock = 100;
  static constexpr int kMaxLinesPerFrame = 3000;
  enum AddResult { kAdded, kFull, kNoMemory };

  VkLineQueue();
  AddResult Add(const LineRecord& line);
  int Count() const { return records_[0].headerCount; }
  int Blocks() const { return records_[0].headerBlocks; }
  const LineRecord& At(int i) const { return records_[static_cast<size_t>(i)]; }
  void Clear() { records_[0].headerCount = 0; }

private:
  std::vector<LineRecord> records_;
};

// Clips the segment to rect (edges inclusive); false when nothing of it is inside. The end is
// then pulled in by one pixel along the major axis, so that consecutive lines sharing a point
// do not draw it twice.
bool ClipLineToRect(long* x1, long* y1, long* x2, long* y2, const long rect[4]);

// Draws a line of width w into locked pixels (no clipping of its own beyond the surface size).
void DrawThickLine(uint8_t* bits, long pitch, int depth, int surfaceWidth, int surfaceHeight, long x1, long y1, long x2,
                   long y2, long w, uint8_t r, uint8_t g, uint8_t b);
