// Uncompressed bottom-up Windows BMP files: the 14-byte file header and the 40-byte info header as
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
  std::vector<uint32_t> pixels;  // 0x00RRGGBB (a 32-bit file's fourth byte on top), top row first
};

std::vector<uint8_t> Write24(const Image& image);
// Reads uncompressed 24- and 32-bit files of 1-16384 x 1-16384 pixels stored bottom-up; image
// is only replaced on success.
bool Read(std::span<const uint8_t> bytes, Image* image, std::string* error);

}  // namespace bmp
