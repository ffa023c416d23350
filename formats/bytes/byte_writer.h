// A little-endian writer that grows its bytes field by field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace formats {

class ByteWriter {
public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
  void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  size_t Size() const { return bytes_.size(); }
  // Moves the bytes out instead of copying them, so it belongs at the end of the writing.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
  // Writes the low n bytes of v, lowest first: 0x1234 with n = 2 gives 34 12. Negative values
  // arrive from I32 as their two's complement bits.
  void Put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace formats
