// Little-endian byte writing and bounds-checked reading for the content file formats.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// ByteWriter appends values to one growing buffer, and ByteReader walks a borrowed span from the
// front with a position and a failure flag that never resets. Multi-byte values go through Put and
// Get, so the byte order, lowest byte first, is fixed in those two places. A reader has to call
// for the same fields in the same order as they were written. After a short read, further reads
// return zeros or empty spans without moving on, so a caller may read a run of fields and test
// ok() once at the end.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // A text in a fixed field: cut to width - 1 so the terminator always fits, rest zero.
    void FixedText(std::string_view text, size_t width) {
        // With width 4, "abcdef" is stored as a, b, c and one zero, and "a" as a and three zeros.
        size_t n = std::min(text.size(), width - 1);
        bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
        Zeros(width - n);
    }
    void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t>& Data() { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void Put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

// Reads fields in order; every read checks what is left, and the first short read makes ok() false.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    bool Has(size_t n) const { return ok_ && data_.size() - pos_ >= n; }
    uint8_t U8() { return static_cast<uint8_t>(Get(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Get(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Get(4)); }
    int32_t I32() { return static_cast<int32_t>(Get(4)); }
    float F32() {
        uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::span<const uint8_t> Bytes(size_t n) {
        if (!Has(n)) {
            ok_ = false;
            return {};
        }
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    // Consumes the whole field even when the text ends early, so the next read starts at the next
    // field. Without a zero, find gives npos and the full width is kept.
    std::string FixedText(size_t width) {
        auto b = Bytes(width);
        std::string s(b.begin(), b.end());
        return s.substr(0, s.find('\0'));
    }
    bool ok() const { return ok_; }
    size_t Pos() const { return pos_; }
    size_t Left() const { return ok_ ? data_.size() - pos_ : 0; }

private:
    uint32_t Get(int n) {
        if (!Has(static_cast<size_t>(n))) {
            ok_ = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += static_cast<size_t>(n);
        return v;
    }
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace content
