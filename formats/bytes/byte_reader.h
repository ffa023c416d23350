// A little-endian reader over bytes that were actually read: every read checks what is left,
// and the first short read makes ok() false and every later read return zero.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bytes/little_endian.h"

namespace formats {

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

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

  uint8_t U8() {
    auto b = Take(1);
    return b.empty() ? 0 : b[0];
  }
  uint16_t U16() {
    auto b = Take(2);
    return b.empty() ? 0 : LoadU16(b.data());
  }
  uint32_t U32() {
    auto b = Take(4);
    return b.empty() ? 0 : LoadU32(b.data());
  }

private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace formats
