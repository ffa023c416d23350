// The settings dialog's skin: a picture of 32-bit pixels read from a BMP file beside the
// program, drawn as the dialog's background.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

class Bitmap {
public:
  Bitmap(uint32_t width, uint32_t height, uint32_t bytesPerPixel)
      : width_(width), height_(height), bytesPerPixel_(bytesPerPixel) {}

  void Free() { pixels_.clear(); }
  // Replaces the picture with an uncompressed 24- or 32-bit file; a file that cannot be read
  // leaves the old picture as it was.
  bool Load(std::string_view path);
  void Draw(HDC dc) const;

  bool Empty() const { return pixels_.empty(); }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  // Words 0x00RRGGBB (a 32-bit file's fourth byte on top), rows from the top.
  const uint32_t* Row(uint32_t y) const { return pixels_.data() + size_t{width_} * y; }

private:
  std::vector<uint32_t> pixels_;
  uint32_t width_, height_, bytesPerPixel_;
};
