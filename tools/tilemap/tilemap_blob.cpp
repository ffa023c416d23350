/*
 * Serialises a tile map to a flat run of 32-bit integers after a magic, and parses it back. Write
 * and Read must keep the same field order, and both go through the frame helpers for a tile's
 * first frame and its further ones. Read builds into a local blob and hands it over at the end, so
 * a failure leaves the caller's blob unchanged.
 */
#include "tools/tilemap/tilemap_blob.h"

#include <cstring>

#include "tools/common/bytes.h"

namespace tilemap {
namespace {

void WriteFrame(content::ByteWriter& w, const FrameRef& f) {
    w.I32(f.group);
    w.I32(f.palette);
    w.I32(f.texture);
}

FrameRef ReadFrame(content::ByteReader& r) {
    FrameRef f;
    f.group = r.I32();
    f.palette = r.I32();
    f.texture = r.I32();
    return f;
}

}  // namespace

// Neither width nor height may be negative, as the cast to size_t would make it enormous.
Blob MakeEmpty(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight) {
    Blob b{width, height, tileWidth, tileHeight, {}};
    b.tiles.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    return b;
}

std::vector<uint8_t> Write(const Blob& blob) {
    content::ByteWriter w;
    w.FixedText(kMagic, kMagicSize);
    w.I32(blob.width);
    w.I32(blob.height);
    w.I32(blob.tileWidth);
    w.I32(blob.tileHeight);
    // Read accepts the count only if it equals width times height, so code that changes the tiles
    // must keep the sizes in step.
    w.I32(static_cast<int32_t>(blob.tiles.size()));
    for (const Tile& t : blob.tiles) {
        WriteFrame(w, t.first);
        w.I32(t.timed);
        w.I32(t.triggered);
        w.I32(t.loop);
        w.I32(t.frameTimeMs);
        w.I32(static_cast<int32_t>(t.more.size()));
        for (const FrameRef& f : t.more) WriteFrame(w, f);
    }
    return w.Take();
}

bool Read(std::span<const uint8_t> bytes, Blob* blob, std::string* error) {
    content::ByteReader r(bytes);
    auto magic = r.Bytes(kMagicSize);
    if (!r.ok() || std::memcmp(magic.data(), kMagic, kMagicSize) != 0) {
        *error = "tile-map blob: bad magic";
        return false;
    }
    Blob b;
    b.width = r.I32();
    b.height = r.I32();
    b.tileWidth = r.I32();
    b.tileHeight = r.I32();
    int32_t count = r.I32();
    if (!r.ok()) {
        *error = "tile-map blob: short header";
        return false;
    }
    // The signs are tested separately because -2 x -3 would match a count of 6. The product is
    // taken in 64 bits, so 65536 x 65536 does not wrap to 0.
    if (count < 0 || b.width < 0 || b.height < 0 ||
        static_cast<int64_t>(b.width) * b.height != count) {
        *error = "tile-map blob: tile count " + std::to_string(count) + " is not width x height";
        return false;
    }
    if (static_cast<uint64_t>(count) * kTileRecordSize > r.Left()) {
        *error = "tile-map blob: fewer tile records than the count";
        return false;
    }
    b.tiles.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < b.tiles.size(); ++i) {
        Tile& t = b.tiles[i];
        t.first = ReadFrame(r);
        t.timed = r.I32();
        t.triggered = r.I32();
        t.loop = r.I32();
        t.frameTimeMs = r.I32();
        int32_t n = r.I32();
        // The further frames vary in number from tile to tile, so each count is held against the
        // bytes left before it sizes the vector.
        if (!r.ok() || n < 0 || static_cast<uint64_t>(n) * kFrameRecordSize > r.Left()) {
            *error = "tile-map blob: tile " + std::to_string(i) + " runs past the end";
            return false;
        }
        t.more.resize(static_cast<size_t>(n));
        for (auto& f : t.more) f = ReadFrame(r);
    }
    *blob = std::move(b);
    return true;
}

}  // namespace tilemap
