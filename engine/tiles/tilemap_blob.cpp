// The tile-map blob body: a five-field header and one record per tile, bottom row first, each
// followed by its further animation frames. The blob arrives inside map files, so every count
// and length is checked against the bytes actually given.
#include <algorithm>
#include <new>

#include "engine/log.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"
#include "formats/tilemap/tilemap_records.h"

namespace {

// The callers have checked that the record's bytes are there.
template <typename R, size_t N>
void ReadFields(const uint8_t* p, R* r, const formats::RecordField<R> (&fields)[N]) {
  formats::DecodeRecord({p, formats::FieldsEnd(fields)}, fields, r);
}

template <typename R, size_t N>
void WriteFields(uint8_t* p, const R& r, const formats::RecordField<R> (&fields)[N]) {
  formats::EncodeRecord(r, fields, {p, formats::FieldsEnd(fields)});
}

void LogBufferTooSmall() { VkLogError("Could not save tile map: destination buffer is not large enough."); }

int32_t FrameTexture(const TILE& f) { return f.SavedTexture() >= 0 ? f.SavedTexture() : f.TextureIndex(); }

// The resolved palette of (group, palette, texture), or null when any part does not exist.
TEXPAL* Resolve(const TileMapTextures& t, int32_t group, int32_t palette, int32_t texture) {
  if (palette < 0 || texture < 0 || !t.palettes || t.numPalettes == 0 || !t.groups) return nullptr;
  if (!t.groups->IsGroup(group) || palette >= t.groups->GetNumPalettes(group)) return nullptr;
  const long first = t.groups->GetFirstPalette(group);
  if (first < 0) return nullptr;
  const size_t slot = static_cast<size_t>(first) + static_cast<size_t>(palette);
  if (slot >= t.numPalettes || !t.palettes[slot]) return nullptr;
  TEXPAL* p = t.palettes[slot];
  return texture < p->GetNumTextures() ? p : nullptr;
}

}  // namespace

unsigned long TILEMAP::Save(uint8_t* body, long size) const {
  const bool writing = body != nullptr;
  const long count = TileCount();
  if (writing) {
    if (size < static_cast<long>(tilemap::kHeaderBytes)) {
      LogBufferTooSmall();
      return 0;
    }
    const tilemap::BlobHeader h{static_cast<int32_t>(width_), static_cast<int32_t>(height_),
                                static_cast<int32_t>(tileW_), static_cast<int32_t>(tileH_),
                                static_cast<int32_t>(int64_t{width_} * height_)};
    WriteFields(body, h, tilemap::kHeaderFields);
  }
  if (!tiles_) return tilemap::kHeaderBytes;
  uint64_t at = tilemap::kHeaderBytes;
  const uint64_t limit = writing ? static_cast<uint64_t>(size) : UINT64_MAX;
  for (long i = 0; i < count; ++i) {
    const TILE& tile = tiles_[i];
    const long frames = tile.GetNumFrames();
    const tilemap::TileRecord r{tile.GroupId(),
                                frames < 1 ? -1 : tile.PaletteIndex(),
                                FrameTexture(tile),
                                (tile.Flags() & TILE::kTimed) ? 1 : 0,
                                (tile.Flags() & TILE::kTriggered) ? 1 : 0,
                                (tile.Flags() & TILE::kLoop) ? 1 : 0,
                                static_cast<int32_t>(tile.FrameTime()),
                                static_cast<int32_t>(std::max(frames - 1, 0L))};
    if (at + tilemap::kTileRecordBytes > limit) {
      LogBufferTooSmall();
      return 0;
    }
    if (writing) WriteFields(body + at, r, tilemap::kTileFields);
    at += tilemap::kTileRecordBytes;
    for (const TILE* f = tile.NextFrame(); f && r.frames > 0; f = f->NextFrame()) {
      // A frame waiting for its group keeps its reference even while nothing stands in for it.
      const bool hasPalette = f->Palette() || f->SavedTexture() >= 0;
      const tilemap::FrameRef fr{f->GroupId(), hasPalette ? f->PaletteIndex() : -1, FrameTexture(*f)};
      if (at + tilemap::kFrameRecordBytes > limit) {
        LogBufferTooSmall();
        return 0;
      }
      if (writing) WriteFields(body + at, fr, tilemap::kFrameFields);
      at += tilemap::kFrameRecordBytes;
    }
  }
  return static_cast<unsigned long>(at);
}

unsigned long TILEMAP::its_LoadRefused(unsigned long result) {
  // A refused map is empty: no size survives without the tiles it would index.
  its_MakeEmpty();
  return result;
}

namespace {

// Checks the header against the limits the map can hold; logs and returns false when refused.
bool HeaderAcceptable(const tilemap::BlobHeader& h) {
  if (h.count < 0) {
    VkLogError("Cannot load tile map: number of tiles in a layer cannot be less than zero.");
    return false;
  }
  if (int64_t{h.width} * int64_t{h.height} != int64_t{h.count}) {
    VkLogError(
        "Cannot load tile map: map width:(%lu) and height:(%lu) is not equal to the number of tiles:(%ld) in "
        "map.",
        static_cast<unsigned long>(static_cast<uint32_t>(h.width)),
        static_cast<unsigned long>(static_cast<uint32_t>(h.height)), static_cast<long>(h.count));
    return false;
  }
  if (h.tileWidth < 0) {
    VkLogError("Cannot load tile map: tile width (%ld) must be greater than zero.", static_cast<long>(h.tileWidth));
    return false;
  }
  if (h.tileHeight < 0) {
    VkLogError("Cannot load tile map: tile height (%ld) must be greater than zero.", static_cast<long>(h.tileHeight));
    return false;
  }
  if (h.width < 0 || h.height < 0) {
    VkLogError("Cannot load tile map: map width (%ld) and height (%ld) cannot be less than zero.",
               static_cast<long>(h.width), static_cast<long>(h.height));
    return false;
  }
  if (h.count > kTileMapMaxTiles || h.tileWidth > kTileMapMaxTileSize || h.tileHeight > kTileMapMaxTileSize) {
    VkLogError(
        "Cannot load tile map: %ld tiles of %ld by %ld pixels exceed the largest map (%ld tiles of at most "
        "%ld pixels).",
        static_cast<long>(h.count), static_cast<long>(h.tileWidth), static_cast<long>(h.tileHeight),
        static_cast<long>(kTileMapMaxTiles), static_cast<long>(kTileMapMaxTileSize));
    return false;
  }
  return true;
}

void LogPrematureEnd() {
  VkLogError(
      "Cannot load tile map: premature end of map buffer was encountered (buffer is not as long as header "
      "indicates.)");
}

}  // namespace

unsigned long TILEMAP::Load(const TileMapTextures& textures, const uint8_t* body, long size, TEXPAL* nullPalette) {
  its_DeleteTiles();
  const auto makeEmpty = [this](unsigned long result) {
    width_ = height_ = 0;
    tileW_ = tileH_ = reqW_ = reqH_ = 1;
    scaledW_ = scaledH_ = 1;
    return result;
  };
  if (!body || size < static_cast<long>(tilemap::kHeaderBytes)) return makeEmpty(0);
  tilemap::BlobHeader h;
  ReadFields(body, &h, tilemap::kHeaderFields);
  if (h.count == 0) return makeEmpty(tilemap::kHeaderBytes);
  if (!HeaderAcceptable(h)) return its_LoadRefused(0);
  // The whole array is sized from the header, so a body too short for the header's records is
  // refused before anything is allocated; a body cut inside the further frames still loads.
  if (static_cast<uint64_t>(size) - tilemap::kHeaderBytes <
      static_cast<uint64_t>(h.count) * tilemap::kTileRecordBytes) {
    LogPrematureEnd();
    return its_LoadRefused(0);
  }
  width_ = h.width;
  height_ = h.height;
  tileW_ = reqW_ = h.tileWidth;
  tileH_ = reqH_ = h.tileHeight;
  scaledW_ = static_cast<long>(static_cast<double>(tileW_) * scaleX_);
  scaledH_ = static_cast<long>(static_cast<double>(tileH_) * scaleY_);
  tiles_ = new (std::nothrow) TILE[static_cast<size_t>(h.count)];
  if (!tiles_) {
    VkLogError("[EXCEPTION] Out of memory: cannot allocate %ld tiles for tile map.", static_cast<long>(h.count));
    return its_LoadRefused(0);
  }
  const uint64_t end = static_cast<uint64_t>(size);
  uint64_t at = tilemap::kHeaderBytes;
  long largestW = 0, largestH = 0;
  bool unresolved = false;
  const auto resolve = [&](tag_TILEDESC* d) {
    d->texPal = Resolve(textures, d->group, d->palette, d->texture);
    if (d->texPal) {
      largestW = std::max<long>(largestW, d->texPal->GetScaledFrameWidth());
      largestH = std::max<long>(largestH, d->texPal->GetScaledFrameHeight());
    } else if (d->palette >= 0) {
      unresolved = true;
    }
  };
  // The tiles read so far stay when the body ends early; the tile sizes then follow them as
  // after a full load, so no size below one pixel reaches the lookups or the renderer.
  const auto finishSizes = [&] {
    if (unresolved && nullPalette) {
      largestW = std::max<long>(largestW, nullPalette->GetScaledFrameWidth());
      largestH = std::max<long>(largestH, nullPalette->GetScaledFrameHeight());
    }
    maxFrameW_ = largestW;
    maxFrameH_ = largestH;
    its_ApplyTileSizes();
  };
  const auto prematureEnd = [&] {
    LogPrematureEnd();
    finishSizes();
    return 0ul;
  };
  for (long i = 0; i < h.count; ++i) {
    if (at + tilemap::kTileRecordBytes > end) return prematureEnd();
    tilemap::TileRecord r;
    ReadFields(body + at, &r, tilemap::kTileFields);
    at += tilemap::kTileRecordBytes;
    tag_TILEDESC d;
    d.group = r.group;
    d.palette = r.palette;
    d.texture = r.texture;
    d.empty = r.palette < 0 ? 1 : 0;
    d.animated = 0;
    d.frameTime = r.frameTime;
    d.timed = r.timed != 0;
    d.triggered = r.triggered != 0;
    d.loop = r.loop != 0;
    if (!d.empty) resolve(&d);
    if (tiles_[i].SetDesc(&d, nullPalette) != 0) {
      VkLogError("Unable to create tile: tile map load aborting...");
      return its_LoadRefused(0);
    }
    // n <= 0 is no further frame; a count larger than the body is caught frame by frame.
    for (int32_t n = 0; n < r.frames; ++n) {
      if (at + tilemap::kFrameRecordBytes > end) return prematureEnd();
      tilemap::FrameRef fr;
      ReadFields(body + at, &fr, tilemap::kFrameFields);
      at += tilemap::kFrameRecordBytes;
      if (r.palette < 0) continue;
      d.group = fr.group;
      d.palette = fr.palette;
      d.texture = fr.texture;
      d.empty = 0;
      d.animated = 1;
      d.texPal = nullptr;
      resolve(&d);
      if (tiles_[i].SetDesc(&d, nullPalette) != 0)
        VkLogError("Unable to add animation frame #%ld of tile #%ld.", static_cast<long>(n), i);
    }
  }
  finishSizes();
  return static_cast<unsigned long>(at);
}
