/*
 * Converts between an Image, whose rows run from the top with blue in each pixel's low byte, and
 * the bytes of an uncompressed 24-bit BMP file. Both directions reverse the rows, because the file
 * starts with the bottom one, and both use RowBytes for rows padded to four bytes. The pixel's
 * highest byte is not stored and comes back as zero.
 */
#include "tools/bmp/bmp.h"

#include <cstring>

#include "tools/common/bytes.h"

namespace bmp {
namespace {

constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
constexpr int32_t kPixelsPerMetre = 2834;  // 72 dots per inch

// Wide enough that a width read from a file cannot wrap the row length.
uint64_t RowBytes(uint64_t width) { return (width * 3 + 3) / 4 * 4; }

}  // namespace

std::vector<uint8_t> Write24(const Image& image) {
    // A width of 5 needs 15 bytes and is padded to 16. The whole file size must fit the format's
    // 32-bit fields.
    uint32_t row = static_cast<uint32_t>(RowBytes(image.width)), imageSize = row * image.height;
    content::ByteWriter w;
    w.Text("BM");
    w.U32(kFileHeader + kInfoHeader + imageSize);
    w.U32(0);
    w.U32(kFileHeader + kInfoHeader);
    w.U32(kInfoHeader);
    w.I32(static_cast<int32_t>(image.width));
    w.I32(static_cast<int32_t>(image.height));
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(imageSize);
    w.I32(kPixelsPerMetre);
    w.I32(kPixelsPerMetre);
    w.U32(0);
    w.U32(0);
    for (uint32_t k = 0; k < image.height; ++k) {
        const uint32_t* src = &image.pixels[static_cast<size_t>(image.height - 1 - k) * image.width];
        for (uint32_t x = 0; x < image.width; ++x) {
            w.U8(static_cast<uint8_t>(src[x]));
            w.U8(static_cast<uint8_t>(src[x] >> 8));
            w.U8(static_cast<uint8_t>(src[x] >> 16));
        }
        w.Zeros(row - image.width * 3);
    }
    return w.Take();
}

bool Read24(std::span<const uint8_t> bytes, Image* image, std::string* error) {
    content::ByteReader r(bytes);
    auto magic = r.Bytes(2);
    r.U32();
    r.U32();
    uint32_t offset = r.U32();
    uint32_t infoSize = r.U32();
    int32_t width = r.I32(), height = r.I32();
    r.U16();
    uint16_t bits = r.U16();
    uint32_t compression = r.U32();
    // One test of ok() covers all the reads above, and it comes first so that magic is not
    // compared after a short read.
    if (!r.ok() || std::memcmp(magic.data(), "BM", 2) != 0 || infoSize < kInfoHeader) {
        *error = "not a Windows BMP file";
        return false;
    }
    if (bits != 24 || compression != 0 || width <= 0 || height <= 0) {
        *error = "not an uncompressed bottom-up 24-bit picture";
        return false;
    }
    uint64_t row = RowBytes(static_cast<uint32_t>(width));
    // Checking offset first keeps the subtraction from wrapping, and even the largest width and
    // height multiply to less than 2^64. Passing this also bounds the allocation below by the
    // file's size.
    if (offset > bytes.size() || row * static_cast<uint64_t>(height) > bytes.size() - offset) {
        *error = "the pixel rows run past the end of the file";
        return false;
    }
    Image out{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (uint32_t k = 0; k < out.height; ++k) {
        const uint8_t* src = bytes.data() + offset + k * row;
        uint32_t* dst = &out.pixels[static_cast<size_t>(out.height - 1 - k) * out.width];
        for (uint32_t x = 0; x < out.width; ++x)
            dst[x] = src[3 * x] | (src[3 * x + 1] << 8) | (static_cast<uint32_t>(src[3 * x + 2]) << 16);
    }
    *image = std::move(out);
    return true;
}

}  // namespace bmp
