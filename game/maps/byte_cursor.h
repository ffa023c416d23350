// A little-endian reader over bytes that were actually read: every read checks what is left,
// and the first short read makes ok() false and every later read return zero.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class ByteCursor {
public:
  explicit ByteCursor(std::span<const uint8_t> data) : data_(data) {}

  bool Has(size_t n) const { return ok_ && data_.size() - pos_ >= n; }
  bool ok() const { return ok_; }
  size_t Pos() const { return pos_; }
  size_t Left() const { return ok_ ? data_.size() - pos_ : 0; }

  // The next n bytes, or an empty span (and ok() false) when fewer are left.
  std::span<const uint8_t> Take(size_t n) {
    if (!Has(n)) {
      ok_ = false;
      return {};
    }
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

  // The remaining bytes, without consuming them.
  std::span<const uint8_t> Rest() const { return ok_ ? data_.subspan(pos_) : std::span<const uint8_t>{}; }

private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

inline uint32_t LoadLittleU32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
inline uint16_t LoadLittleU16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
inline float LoadLittleF32(std::span<const uint8_t> b, size_t at) {
  uint32_t bits = LoadLittleU32(b, at);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
