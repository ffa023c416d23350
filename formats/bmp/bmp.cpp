/*
 * Turns pictures into 24-bit BMP bytes and BMP bytes back into pictures, with one field table
 * describing the 54 header bytes for both directions. Write24 encodes the headers and appends the
 * rows; Read decodes the headers, refuses what it does not handle and only then copies pixels.
 * Both turn the row order over, because the file starts with the bottom row and Image with the top
 * one, and both take the padded row length from RowBytes.
 */
#include "formats/bmp/bmp.h"

#include <cstring>

#include "formats/bytes/record_fields.h"

namespace bmp {
namespace {

constexpr uint32_t kFileHeaderBytes = 14, kInfoHeaderBytes = 40;
constexpr uint32_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr int32_t kPixelsPerMetre = 2834;  // 72 dots per inch

// Both headers after the magic.
struct Headers {
  uint32_t fileBytes = 0;
  uint32_t reserved = 0;
  // Counted from the start of the file, not from the end of the headers.
  uint32_t pixelOffset = 0;
  uint32_t infoBytes = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t imageBytes = 0;
  int32_t xPixelsPerMetre = 0;
  int32_t yPixelsPerMetre = 0;
  uint32_t coloursUsed = 0;
  uint32_t importantColours = 0;
};

// Offsets count from the start of the file, so the table begins at 2 and encoding it leaves the
// two magic bytes alone.
constexpr formats::RecordField<Headers> kHeaderFields[] = {
    {"file size", 2, &Headers::fileBytes},
    {"reserved", 6, &Headers::reserved},
    {"pixel offset", 10, &Headers::pixelOffset},
    {"info header size", 14, &Headers::infoBytes},
    {"width", 18, &Headers::width},
    {"height", 22, &Headers::height},
    {"planes", 26, &Headers::planes},
    {"bits per pixel", 28, &Headers::bitsPerPixel},
    {"compression", 30, &Headers::compression},
    {"image size", 34, &Headers::imageBytes},
    {"horizontal resolution", 38, &Headers::xPixelsPerMetre},
    {"vertical resolution", 42, &Headers::yPixelsPerMetre},
    {"colours used", 46, &Headers::coloursUsed},
    {"important colours", 50, &Headers::importantColours},
};
static_assert(formats::FieldsEnd(kHeaderFields) == kHeadersBytes);

// Wide enough that a width read from a file cannot wrap the row length.
uint64_t RowBytes(uint64_t width, uint64_t bytesPerPixel = 3) { return (width * bytesPerPixel + 3) / 4 * 4; }

// Pictures beyond this on either side are refused, so every size below fits in size_t.
constexpr int32_t kMaxSidePixels = 16384;

// Always returns false, so a check can report and leave in one statement; error may be null.
bool Refuse(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

// image.pixels must hold width * height entries. The top byte of each is dropped.
std::vector<uint8_t> Write24(const Image& image) {
  const uint32_t row = static_cast<uint32_t>(RowBytes(image.width)), imageSize = row * image.height;
  Headers h;
  h.fileBytes = kHeadersBytes + imageSize;
  h.pixelOffset = kHeadersBytes;
  h.infoBytes = kInfoHeaderBytes;
  h.width = static_cast<int32_t>(image.width);
  h.height = static_cast<int32_t>(image.height);
  h.planes = 1;
  h.bitsPerPixel = 24;
  h.imageBytes = imageSize;
  h.xPixelsPerMetre = h.yPixelsPerMetre = kPixelsPerMetre;
  std::vector<uint8_t> headers(kHeadersBytes, 0);
  std::memcpy(headers.data(), kMagic, kMagicBytes);
  formats::EncodeRecord(h, kHeaderFields, headers);
  formats::ByteWriter w;
  w.Bytes(headers);
  for (uint32_t k = 0; k < image.height; ++k) {
    // The file's row k is the picture's row height - 1 - k: with 3 rows, k = 0 reads row 2.
    const uint32_t* src = &image.pixels[static_cast<size_t>(image.height - 1 - k) * image.width];
    for (uint32_t x = 0; x < image.width; ++x) {
      w.U8(static_cast<uint8_t>(src[x]));
      w.U8(static_cast<uint8_t>(src[x] >> 8));
      w.U8(static_cast<uint8_t>(src[x] >> 16));
    }
    // Fills the row up to a multiple of four: 5 pixels take 15 bytes and get 1 zero, which makes
    // 16.
    w.Zeros(row - image.width * 3);
  }
  return w.Take();
}

bool Read(std::span<const uint8_t> bytes, Image* image, std::string* error) {
  formats::ByteReader r(bytes);
  Headers h;
  // ReadRecord comes first because it succeeds only when all 54 bytes are there, so the magic can
  // then be compared. Info headers longer than 40 bytes are accepted, as the rows are found
  // through pixelOffset.
  if (!formats::ReadRecord(r, kHeadersBytes, kHeaderFields, &h) ||
      std::memcmp(bytes.data(), kMagic, kMagicBytes) != 0 || h.infoBytes < kInfoHeaderBytes)
    return Refuse(error, "not a Windows BMP file");
  if ((h.bitsPerPixel != 24 && h.bitsPerPixel != 32) || h.compression != 0)
    return Refuse(error, "not an uncompressed 24- or 32-bit picture");
  if (h.width < 1 || h.height < 1 || h.width > kMaxSidePixels || h.height > kMaxSidePixels)
    return Refuse(error, "the width or height is not 1-16384 pixels (a top-down picture included)");
  const size_t sourceBytes = h.bitsPerPixel / 8u;
  const auto width = static_cast<size_t>(h.width), height = static_cast<size_t>(h.height);
  const size_t row = static_cast<size_t>(RowBytes(width, sourceBytes));
  // The offset is checked first, so that the subtraction after it cannot wrap below zero.
  if (h.pixelOffset > bytes.size() || row * height > bytes.size() - h.pixelOffset)
    return Refuse(error, "the pixel rows run past the end of the file");
  Image out{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
  out.pixels.resize(width * height);
  for (size_t k = 0; k < height; ++k) {
    const uint8_t* src = bytes.data() + h.pixelOffset + k * row;
    uint32_t* dst = &out.pixels[(height - 1 - k) * width];
    for (size_t x = 0; x < width; ++x, src += sourceBytes) {
      // The file holds blue, green, red: bytes 10 20 30 in hex become 0x302010.
      dst[x] = src[0] | (src[1] << 8) | (static_cast<uint32_t>(src[2]) << 16);
      if (sourceBytes == 4) dst[x] |= static_cast<uint32_t>(src[3]) << 24;
    }
  }
  *image = std::move(out);
  return true;
}

}  // namespace bmp
