/*
 * Converts a tile map to and from its blob: magic, header, then each tile record followed directly
 * by its further frames. Tiles therefore vary in length and can only be read in sequence. Read
 * builds a local Blob and moves it out once every tile is present.
 */
#include "formats/tilemap/tilemap_blob.h"

#include <cstring>

namespace tilemap {
namespace {

TileRecord RecordOf(const Tile& t) {
  return TileRecord{t.first.group, t.first.palette, t.first.texture, t.timed,
                    t.triggered,   t.loop,          t.frameTimeMs,   static_cast<int32_t>(t.more.size())};
}

// The frame count is not carried over; Read uses it to size the tile's further frames.
Tile TileOf(const TileRecord& r) {
  Tile t;
  t.first = FrameRef{r.group, r.palette, r.texture};
  t.timed = r.timed;
  t.triggered = r.triggered;
  t.loop = r.loop;
  t.frameTimeMs = r.frameTime;
  return t;
}

}  // namespace

// Default tiles have palette -1, which marks them empty. Neither size may be negative, as both are
// converted to size_t.
Blob MakeEmpty(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight) {
  Blob b{width, height, tileWidth, tileHeight, {}};
  b.tiles.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  return b;
}

std::vector<uint8_t> Write(const Blob& blob) {
  formats::ByteWriter w;
  w.Bytes({reinterpret_cast<const uint8_t*>(kMagic), kMagicBytes});
  // The count comes from the vector, so tiles must number width x height for Read to accept the
  // result.
  const BlobHeader h{blob.width, blob.height, blob.tileWidth, blob.tileHeight, static_cast<int32_t>(blob.tiles.size())};
  formats::WriteRecord(w, kHeaderBytes, kHeaderFields, h);
  for (const Tile& t : blob.tiles) {
    formats::WriteRecord(w, kTileRecordBytes, kTileFields, RecordOf(t));
    for (const FrameRef& f : t.more) formats::WriteRecord(w, kFrameRecordBytes, kFrameFields, f);
  }
  return w.Take();
}

bool Read(std::span<const uint8_t> bytes, Blob* blob, std::string* error) {
  formats::ByteReader r(bytes);
  auto magic = r.Take(kMagicBytes);
  if (!r.ok() || std::memcmp(magic.data(), kMagic, kMagicBytes) != 0) {
    *error = "tile-map blob: bad magic";
    return false;
  }
  BlobHeader h;
  if (!formats::ReadRecord(r, kHeaderBytes, kHeaderFields, &h)) {
    *error = "tile-map blob: short header";
    return false;
  }
  // Signs are tested separately because -2 x -3 would match a count of 6. The 64-bit product keeps
  // 65536 x 65536 from wrapping.
  if (h.count < 0 || h.width < 0 || h.height < 0 || static_cast<int64_t>(h.width) * h.height != h.count) {
    *error = "tile-map blob: tile count " + std::to_string(h.count) + " is not width x height";
    return false;
  }
  // Bounds the resize below by the bytes present.
  if (static_cast<uint64_t>(h.count) * kTileRecordBytes > r.Left()) {
    *error = "tile-map blob: fewer tile records than the count";
    return false;
  }
  Blob b{h.width, h.height, h.tileWidth, h.tileHeight, {}};
  b.tiles.resize(static_cast<size_t>(h.count));
  for (size_t i = 0; i < b.tiles.size(); ++i) {
    TileRecord t;
    formats::ReadRecord(r, kTileRecordBytes, kTileFields, &t);
    // Needed despite the check above, since further frames of earlier tiles may have used up those
    // bytes. Three further frames need 36 bytes; once that is confirmed, the frame reads below
    // cannot run short.
    if (!r.ok() || t.frames < 0 || static_cast<uint64_t>(t.frames) * kFrameRecordBytes > r.Left()) {
      *error = "tile-map blob: tile " + std::to_string(i) + " runs past the end";
      return false;
    }
    b.tiles[i] = TileOf(t);
    b.tiles[i].more.resize(static_cast<size_t>(t.frames));
    for (auto& f : b.tiles[i].more) formats::ReadRecord(r, kFrameRecordBytes, kFrameFields, &f);
  }
  *blob = std::move(b);
  return true;
}

}  // namespace tilemap
