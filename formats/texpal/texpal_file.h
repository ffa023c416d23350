// The compiled texture-palette file: a 40-byte magic, a palette count and one record per
// palette (a 32-byte header followed at once by the image block the header sizes; the block
// starts with a 16-byte image header and holds the pixel words).
//
// The file is outside input: every offset is checked against the bytes actually held, as a
// remaining length, so that no sum of a hostile length and an address can wrap.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/bytes/record_fields.h"

namespace texpal {

inline constexpr char kMagic[] = "VELDRAKON compiled texture palette!!!!!";
constexpr size_t kMagicBytes = sizeof kMagic;  // the 39 characters and the NUL
constexpr size_t kCountOffset = 40;
constexpr size_t kFileHeaderBytes = 44;
constexpr size_t kRecordHeaderBytes = 32;
constexpr size_t kImageHeaderBytes = 16;
static_assert(kMagicBytes == 40);

enum Transparency : uint32_t { kNoTransparency = 1, kColourKey = 2, kPseudoTransparent = 4, kPseudoOpaque = 8 };
enum ForcedFilter : uint32_t { kBicubic1 = 1, kBicubic2 = 2, kNoFilter = 4, kBilinear = 8 };

struct RecordHeader {
  uint32_t transparency = 1;     // 1 none, 2 colour key, 4 / 8 pseudo transparency
  uint32_t forcedFilter = 4;     // 1, 2, 4 or 8; read only with the force flag
  uint32_t disableAtCutOut = 0;  // non-zero: textures off when the cut-out applies
  uint32_t forceFlag = 0;        // non-zero: the forced filter is applied and locked
  uint32_t cutOut = 0;           // width in bits 31..16, height in bits 15..0
  uint32_t widthTrips = 0;       // low trip in bits 15..0, high trip in bits 31..16
  uint32_t heightTrips = 0;      // low trip in bits 15..0, high trip in bits 31..16
  uint32_t blockLength = 0;      // bytes of the image block that follows
};

inline constexpr formats::RecordField<RecordHeader> kRecordFields[] = {
    {"transparency", 0, &RecordHeader::transparency},
    {"forced filter", 4, &RecordHeader::forcedFilter},
    {"disable at cut-out", 8, &RecordHeader::disableAtCutOut},
    {"force flag", 12, &RecordHeader::forceFlag},
    {"cut-out", 16, &RecordHeader::cutOut},
    {"width trips", 20, &RecordHeader::widthTrips},
    {"height trips", 24, &RecordHeader::heightTrips},
    {"block length", 28, &RecordHeader::blockLength},
};
static_assert(formats::FieldsEnd(kRecordFields) == kRecordHeaderBytes);

// The start of an image block: the image is a strip of equal frames stacked top to bottom.
struct ImageHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t frameWidth = 0;
  uint32_t frameHeight = 0;
};

inline constexpr formats::RecordField<ImageHeader> kImageFields[] = {
    {"image width", 0, &ImageHeader::width},
    {"image height", 4, &ImageHeader::height},
    {"frame width", 8, &ImageHeader::frameWidth},
    {"frame height", 12, &ImageHeader::frameHeight},
};
static_assert(formats::FieldsEnd(kImageFields) == kImageHeaderBytes);

enum class HeadStatus {
  kOk,
  kNotTexPal,  // shorter than the magic, or another start
  kTruncated,  // the magic but no room for the count: the first record cannot be there
  kBadCount,   // not positive, or more records than the file could hold
};

struct Head {
  HeadStatus status = HeadStatus::kNotTexPal;
  int32_t count = 0;
};

Head ReadHead(const uint8_t* data, size_t size);

struct Record {
  RecordHeader header;
  const uint8_t* block = nullptr;
  uint32_t blockLength = 0;
};

// Reads the record at *offset and moves *offset past it; false (and *offset unchanged) when the
// header or the block it announces runs past the end of the data.
bool ReadRecord(const uint8_t* data, size_t size, size_t* offset, Record* out);

// The image header at the start of a block of at least kImageHeaderBytes.
ImageHeader ReadImageHeader(const uint8_t* block);

// The magic and the palette count: the start of a file.
void WriteHead(int32_t count, formats::ByteWriter& out);
// A record header, then the image header; the caller appends the pixel words.
void WriteRecordStart(const RecordHeader& header, const ImageHeader& image, formats::ByteWriter& out);

}  // namespace texpal
