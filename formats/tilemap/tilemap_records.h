// The tile-map blob's layout: a 48-byte magic text, a five-field header (map size, tile size,
// tile count), then one record per tile (bottom row first, left to right), each followed by
// the records of its further animation frames. Every field is a signed 32-bit word.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/bytes/record_fields.h"

namespace tilemap {

inline constexpr char kMagic[] = "This is a valid VELDRAKON tilemap file!!!!!!!!!";
constexpr size_t kMagicBytes = sizeof kMagic;  // the 47 characters and the NUL
constexpr size_t kHeaderBytes = 20;
constexpr size_t kTileRecordBytes = 32;
constexpr size_t kFrameRecordBytes = 12;
static_assert(kMagicBytes == 48);

struct BlobHeader {
  int32_t width = 0, height = 0, tileWidth = 0, tileHeight = 0, count = 0;
};

inline constexpr formats::RecordField<BlobHeader> kHeaderFields[] = {
    {"width", 0, &BlobHeader::width},          {"height", 4, &BlobHeader::height},
    {"tile width", 8, &BlobHeader::tileWidth}, {"tile height", 12, &BlobHeader::tileHeight},
    {"tile count", 16, &BlobHeader::count},
};
static_assert(formats::FieldsEnd(kHeaderFields) == kHeaderBytes);

// A tile's first frame; the same three fields make up each further animation frame.
struct TileRecord {
  int32_t group = 0, palette = -1, texture = 0, timed = 0, triggered = 0, loop = 0, frameTime = 0, frames = 0;
};

inline constexpr formats::RecordField<TileRecord> kTileFields[] = {
    {"group", 0, &TileRecord::group},           {"palette", 4, &TileRecord::palette},
    {"texture", 8, &TileRecord::texture},       {"timed", 12, &TileRecord::timed},
    {"triggered", 16, &TileRecord::triggered},  {"loop", 20, &TileRecord::loop},
    {"frame time", 24, &TileRecord::frameTime}, {"further frames", 28, &TileRecord::frames},
};
static_assert(formats::FieldsEnd(kTileFields) == kTileRecordBytes);

struct FrameRef {
  int32_t group = 0;
  int32_t palette = -1;  // -1: no palette
  int32_t texture = 0;
  bool operator==(const FrameRef&) const = default;
};

inline constexpr formats::RecordField<FrameRef> kFrameFields[] = {
    {"group", 0, &FrameRef::group},
    {"palette", 4, &FrameRef::palette},
    {"texture", 8, &FrameRef::texture},
};
static_assert(formats::FieldsEnd(kFrameFields) == kFrameRecordBytes);

}  // namespace tilemap
