// 24-bit bottom-up Windows BMP files: the 14-byte file header and the 40-byte info header as
// one table of fields, a writer, and a reader.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bmp {

inline constexpr char kMagic[] = "BM";
inline constexpr size_t kMagicBytes = 2;

struct Image {
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

std::vector<uint8_t> Write24(const Image& image);
// Reads uncompressed 24-bit files with a positive height (rows stored bottom-up).
bool Read24(std::span<const uint8_t> bytes, Image* image, std::string* error);

}  // namespace bmp
