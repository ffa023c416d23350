// The compiled texture-palette file: a 40-byte magic, a palette count and one record per
// palette (a 32-byte header followed at once by the image block the header sizes).
//
// The file is outside input: every offset is checked against the bytes actually held, as a
// remaining length, so that no sum of a hostile length and an address can wrap.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace texpal {

inline constexpr char kMagic[] = "VELDRAKON compiled texture palette!!!!!";
constexpr size_t kMagicBytes = sizeof kMagic;  // the 39 characters and the NUL
constexpr size_t kCountOffset = 40;
constexpr size_t kFileHeaderBytes = 44;
constexpr size_t kRecordHeaderBytes = 32;
static_assert(kMagicBytes == 40);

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

// The header's eight words in file order; the reader and the writer both walk this table.
inline constexpr std::array<uint32_t RecordHeader::*, 8> kRecordFields = {
    &RecordHeader::transparency, &RecordHeader::forcedFilter, &RecordHeader::disableAtCutOut,
    &RecordHeader::forceFlag,    &RecordHeader::cutOut,       &RecordHeader::widthTrips,
    &RecordHeader::heightTrips,  &RecordHeader::blockLength,
};
static_assert(kRecordFields.size() * 4 == kRecordHeaderBytes);

RecordHeader ReadRecordHeader(const uint8_t* p);
void WriteRecordHeader(const RecordHeader& h, uint8_t* p);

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

}  // namespace texpal
