// A layer's queued lines of this frame.
#pragma once

#include <cstdint>
#include <vector>

struct LineRecord {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t width = 1;
  uint8_t r = 0, g = 0, b = 0;
  int32_t ideal = 0;  // 1: ideal-screen coordinates; 0: world coordinates of the layer
};

class VkLineQueue {
public:
  std::vector<LineRecord> records;
  void Clear() { records.clear(); }
};
