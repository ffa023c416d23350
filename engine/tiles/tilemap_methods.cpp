// The engine's tile-map methods: layer checks, palette resolution, and forwarding to the layer's
// map.
#include <cstring>
#include <new>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tilemap.h"
#include "formats/tilemap/tilemap_records.h"

// Engine methods here take a layer number, turn it into a checked index, fetch that layer's
// TILEMAP through its_TileMap and forward the call to it. Maps are made on first use, so even a
// plain query on a layer gives it one. Calls that accept -2 repeat the work over the layers from 0
// up and report the first failure. Tile descriptions get their palette pointer from
// its_ResolveTile before the map sees them. Loading and saving put a magic in front of the map's
// own data and count it in the returned total.
void VkTileMapDelete::operator()(TILEMAP* map) const { delete map; }

namespace {
// The same number as the status kVkBadLayer, so a returned status must never be passed on as a
// layer.
constexpr long kAllLayers = -2;
// Held as a long so that tests against the long sizes stay signed: a size of -1 is then too short
// rather than huge.
constexpr long kMagicBytes = tilemap::kMagicBytes;
}  // namespace

// Does not check index: callers must have resolved it to 0..its_NumLayers-1 first. The layer keeps
// ownership of the map, so the reference must not outlive it.
TILEMAP& VELDRAKON::its_TileMap(long index) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(index)];
  if (!layer.tileMap) {
    layer.tileMap.reset(new TILEMAP());
    // The scalers start at 0.0, so a map made before the surfaces are ready is not given them.
    if (its_SurfacesReady) layer.tileMap->SetScale(its_ScaleX, its_ScaleY);
  }
  return *layer.tileMap;
}

// Returns null, without a log line, as soon as one part of the description does not exist. The
// palette found still belongs to the engine.
TEXPAL* VELDRAKON::its_ResolveTile(const tag_TILEDESC& d) const {
  // The order matters: the group list must exist before it is asked about the group, and the group
  // must exist before its palettes are counted below.
  if (!its_GroupHead || d.palette < 0 || d.texture < 0 || !its_GroupHead->IsGroup(d.group)) return nullptr;
  if (d.palette >= its_GroupHead->GetNumPalettes(d.group)) return nullptr;
  const long first = its_GroupHead->GetFirstPalette(d.group);
  if (first < 0) return nullptr;
  // Each group's palettes are contiguous in its_Palettes: with a first slot of 12, palette 3 is
  // slot 15. Both parts are known to be non-negative here, so the casts cannot wrap.
  const size_t slot = static_cast<size_t>(first) + static_cast<size_t>(d.palette);
  if (slot >= its_Palettes.size() || !its_Palettes[slot]) return nullptr;
  TEXPAL* p = its_Palettes[slot];
  // Negative textures were refused at the top, so this leaves 0..GetNumTextures()-1.
  return d.texture < p->GetNumTextures() ? p : nullptr;
}

// Runs op on the one layer named, or on every layer for -2; the first non-zero status wins.
#define VK_FOR_LAYERS(layer, tooHigh, other, op)                                            \
  do {                                                                                      \
    if ((layer) == kAllLayers) {                                                            \
      long status = kVkOk;                                                                  \
      for (long index = 0; index < its_NumLayers; ++index) {                                \
        const long s = (op);                                                                \
        if (status == kVkOk) status = s;                                                    \
      }                                                                                     \
      return status;                                                                        \
    }                                                                                       \
    long index = 0;                                                                         \
    if (its_ResolveLayer((layer), (tooHigh), (other), &index) != kVkOk) return kVkBadLayer; \
    return (op);                                                                            \
  } while (0)

// Checks the layer once up front, so that a bad one is logged once under this method's name
// instead of by each of the three setters.
long VELDRAKON::SetTileMapProperties(long layer, long width, long height, unsigned long tileWidth,
                                     unsigned long tileHeight, int wrap) {
  if (layer != kAllLayers) {
    long index = 0;
    if (its_ResolveLayer(layer,
                         "SetTileMapProperties() cannot set the tile map properties for layer %ld: the layer "
                         "does not exist.",
                         "SetTileMapProperties() was given an invalid layer.", &index) != kVkOk)
      return kVkBadLayer;
    // From here on layer is a resolved index or still -2, in which case each setter does its own
    // loop over the layers.
    layer = index;
  }
  // All three setters run even after one fails. If the resize gives -1 and the others 0, the tile
  // size and wrapping are still set and -1 is returned.
  long status = SetTileMapSize(layer, width, height);
  const long s2 = SetTileSize(layer, tileWidth, tileHeight);
  if (status == kVkOk) status = s2;
  const long s3 = WrapTileMap(layer, wrap);
  return status == kVkOk ? s3 : status;
}

long VELDRAKON::WrapTileMap(long layer, int wrap) {
  // The macro declares index itself, as loop counter or resolved layer, and evaluates the last
  // argument once per layer. The comma drops the result of the wrap call and makes kVkOk the
  // status.
  VK_FOR_LAYERS(layer, "WrapTileMap() cannot wrap map of layer %ld: the layer does not exist.",
                "WrapTileMap() was given an invalid layer.",
                (wrap ? its_TileMap(index).EnableWrap() : its_TileMap(index).DisableWrap(), kVkOk));
}

long VELDRAKON::SetTileMapSize(long layer, long width, long height) {
  // single is false when the call was for -2; the scalers are then not passed on here.
  const auto resize = [&](long index, bool single) -> long {
    TILEMAP& map = its_TileMap(index);
    // A failure ends only this layer's turn: for -2 the loop goes on, so later maps are still
    // resized and each failing layer gets its own log line.
    if (map.Resize(width, height) != 0) {
      VkLogError("Could not set map size of layer %ld.", index);
      return kVkFailed;
    }
    if (single && its_SurfacesReady) map.SetScale(its_ScaleX, its_ScaleY);
    return kVkOk;
  };
  VK_FOR_LAYERS(layer, "SetTileMapSize() cannot set the map size of layer %ld: the layer does not exist.",
                "SetTileMapSize() was given an invalid layer.", resize(index, layer != kAllLayers));
}

long VELDRAKON::SetTileSize(long layer, unsigned long width, unsigned long height) {
  // Sizes beyond a long are far beyond any tile; the map caps them.
  const long w = width > 0x7FFFFFFFul ? 0x7FFFFFFFl : static_cast<long>(width);
  // Uncapped, 0xFFFFFFFF would become -1 where long has 32 bits.
  const long h = height > 0x7FFFFFFFul ? 0x7FFFFFFFl : static_cast<long>(height);
  // Reports kVkOk whatever the map does with the size, so a bad layer is the only error
  // SetTileSize can return.
  const auto set = [&](long index, bool single) -> long {
    TILEMAP& map = its_TileMap(index);
    map.SetTileSize(w, h);
    if (single && its_SurfacesReady) map.SetScale(its_ScaleX, its_ScaleY);
    return kVkOk;
  };
  VK_FOR_LAYERS(layer, "SetTileSize() cannot set the tile size of layer %ld: the layer does not exist.",
                "SetTileSize() was given an invalid layer.", set(index, layer != kAllLayers));
}

// Declares index and map in the calling method and may return from it, so use it once per scope
// and never as the body of an unbraced if. name must be a string literal, since it is joined to
// the message text.
#define VK_TILE_LAYER(name, failure)                                                                               \
  long index = 0;                                                                                                  \
  if (its_ResolveLayer(layer, name "() was passed an invalid layer (%ld.)", name "() was passed an invalid layer", \
                       &index) != kVkOk)                                                                           \
    return failure;                                                                                                \
  TILEMAP& map = its_TileMap(index)

// Either pointer may be null to skip that value; on a bad layer neither is written.
long VELDRAKON::GetTileMapSize(long layer, long* width, long* height) {
  VK_TILE_LAYER("GetTileMapSize", kVkBadLayer);
  if (width) *width = map.GetWidth();
  if (height) *height = map.GetHeight();
  return kVkOk;
}

long VELDRAKON::GetTileMapWidth(long layer) {
  VK_TILE_LAYER("GetTileMapWidth", 0);
  return map.GetWidth();
}

long VELDRAKON::GetTileMapHeight(long layer) {
  VK_TILE_LAYER("GetTileMapHeight", 0);
  return map.GetHeight();
}

// The map's width in tiles times its tile width: 20 tiles of 32 give 640. A bad layer gives 0.
long VELDRAKON::GetTileMapWidthInPixels(long layer) {
  VK_TILE_LAYER("GetTileMapWidthInPixels", 0);
  return map.GetWidth() * map.GetTileWidth();
}

long VELDRAKON::GetTileMapHeightInPixels(long layer) {
  VK_TILE_LAYER("GetTileMapHeightInPixels", 0);
  return map.GetHeight() * map.GetTileHeight();
}

int VELDRAKON::IsAllTileMapTexturesValid(long layer) {
  // Handled ahead of the macro, which knows only single layers. The first map using the null
  // palette settles the answer as 0; with no layers at all the answer is 1.
  if (layer == kAllLayers) {
    for (long i = 0; i < its_NumLayers; ++i)
      if (its_TileMap(i).UsesNullPalette()) return 0;
    return 1;
  }
  VK_TILE_LAYER("IsAllTileMapTexturesValid", 0);
  return map.UsesNullPalette() ? 0 : 1;
}

long VELDRAKON::GetTileSize(long layer, long* width, long* height) {
  VK_TILE_LAYER("GetTileSize", kVkBadLayer);
  if (width) *width = map.GetTileWidth();
  if (height) *height = map.GetTileHeight();
  return kVkOk;
}

// A bad layer gives -1 here, while the map size getters give 0.
long VELDRAKON::GetTileWidth(long layer) {
  VK_TILE_LAYER("GetTileWidth", -1);
  return map.GetTileWidth();
}

long VELDRAKON::GetTileHeight(long layer) {
  VK_TILE_LAYER("GetTileHeight", -1);
  return map.GetTileHeight();
}

long VELDRAKON::UpdateTile(long layer, long column, long row) {
  // For -2 with a negative column or row this branch is skipped, and the call ends below as an
  // invalid layer.
  if (layer == kAllLayers && column >= 0 && row >= 0) {
    // Suspend and resume must stay paired, so nothing may return between them. The maps' results
    // are dropped: kVkOk comes back even if no map could update the tile.
    VkLogSuspend();
    for (long i = 0; i < its_NumLayers; ++i) its_TileMap(i).UpdateTile(column, row);
    VkLogResume();
    return kVkOk;
  }
  if (layer >= 0 && layer >= its_NumLayers) {
    VkLogError("UpdateTile() cannot update tile %ld, %ld of layer %ld: the layer does not exist.", column, row, layer);
    return kVkBadLayer;
  }
  // -1 means the top layer: with three layers it becomes 2. With none it stays -1 and is refused
  // just below.
  if (layer == -1 && its_NumLayers > 0) layer = its_NumLayers - 1;
  if (layer < 0) {
    VkLogError("UpdateTile() was given an invalid layer (%ld).", layer);
    return kVkBadLayer;
  }
  return its_TileMap(layer).UpdateTile(column, row) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::UpdateTile(long layer, long position) {
  // Same layer rules as the column and row form, with the tile given as one linear position.
  if (layer == kAllLayers && position >= 0) {
    VkLogSuspend();
    for (long i = 0; i < its_NumLayers; ++i) its_TileMap(i).UpdateTile(position);
    VkLogResume();
    return kVkOk;
  }
  if (layer >= 0 && layer >= its_NumLayers) {
    VkLogError("UpdateTile() cannot update tile %ld (lin pos) of layer %ld: the layer does not exist.", position,
               layer);
    return kVkBadLayer;
  }
  if (layer == -1 && its_NumLayers > 0) layer = its_NumLayers - 1;
  if (layer < 0) {
    VkLogError("UpdateTile() was given an invalid layer (%ld).", layer);
    return kVkBadLayer;
  }
  return its_TileMap(layer).UpdateTile(position) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::SetTile(long layer, long column, long row, tag_TILEDESC* desc) {
  VK_TILE_LAYER("SetTile", kVkBadLayer);
  // Writes into the caller's description, replacing whatever pointer it held. An unresolved tile
  // leaves null there, and the map is also handed the engine's null palette.
  if (desc) desc->texPal = its_ResolveTile(*desc);
  return map.SetTile(column, row, desc, its_NullPalette) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::SetTile(long layer, long position, tag_TILEDESC* desc) {
  VK_TILE_LAYER("SetTile", kVkBadLayer);
  if (desc) desc->texPal = its_ResolveTile(*desc);
  return map.SetTile(position, desc, its_NullPalette) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::GetTile(long layer, long column, long row, tag_TILEDESC* desc, int frame) {
  VK_TILE_LAYER("GetTile", kVkBadLayer);
  return map.GetTile(column, row, desc, frame) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::GetTile(long layer, long position, tag_TILEDESC* desc, int frame) {
  VK_TILE_LAYER("GetTile", kVkBadLayer);
  return map.GetTile(position, desc, frame) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::SetTileTrigger(long layer, long column, long row) {
  VK_TILE_LAYER("SetTileTrigger", kVkBadLayer);
  return map.SetTrigger(column, row) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::SetTileTrigger(long layer, long position) {
  VK_TILE_LAYER("SetTileTrigger", kVkBadLayer);
  return map.SetTrigger(position) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::ReleaseTileTrigger(long layer, long column, long row) {
  VK_TILE_LAYER("ReleaseTileTrigger", kVkBadLayer);
  return map.ReleaseTrigger(column, row) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::ReleaseTileTrigger(long layer, long position) {
  long index = 0;
  // Spelled out instead of using VK_TILE_LAYER because the message differs.
  if (its_ResolveLayer(layer, "ReleaseTileTrigger() was passed a non existing layer (%ld.)",
                       "ReleaseTileTrigger() was passed an invalid layer", &index) != kVkOk)
    return kVkBadLayer;
  return its_TileMap(index).ReleaseTrigger(position) == 0 ? kVkOk : kVkFailed;
}

long VELDRAKON::ClearTiles(long layer, tag_TILEDESC* const desc) {
  // The palette is resolved here as for SetTile: a pointer from the caller is never trusted.
  tag_TILEDESC resolved;
  // Works on a copy, so unlike SetTile the caller's description stays unchanged. It is resolved
  // once and reused for every layer cleared.
  if (desc) {
    resolved = *desc;
    resolved.texPal = its_ResolveTile(resolved);
  }
  // A null description stays null on its way to the map.
  const tag_TILEDESC* d = desc ? &resolved : nullptr;
  // The map's own status is returned as it is, not folded into kVkFailed as SetTile does.
  VK_FOR_LAYERS(layer, "ClearTiles() cannot clear tiles in layer %ld: the layer does not exist.",
                "ClearTiles() was given an invalid layer: no tiles have been cleared.",
                its_TileMap(index).ClearTiles(d, its_NullPalette));
}

long VELDRAKON::ResyncTiles(long layer) {
  VK_FOR_LAYERS(layer, "ResyncTiles() cannot syncronize tiles in layer %ld: the layer does not exist.",
                "ResyncTiles() was given an invalid layer: no tiles have been sync'd.",
                its_TileMap(index).ResyncTiles());
}

unsigned long VELDRAKON::LoadTileMap(long layer, void const* blob, long size) {
  long index = 0;
  if (its_ResolveLayer(layer, "LoadTileMap() was passed an invalid layer (%ld.)",
                       "LoadTileMap() was passed an invalid layer", &index) != kVkOk)
    return 0;
  const auto* bytes = static_cast<const uint8_t*>(blob);
  // The size test must come before memcmp, which would otherwise read past a short blob; it also
  // catches negative sizes.
  if (!bytes || size < kMagicBytes || std::memcmp(bytes, tilemap::kMagic, tilemap::kMagicBytes) != 0) {
    VkLogError("LoadTileMap() was passed an invalid map description: unable to load tile map for layer %ld.", index);
    return 0;
  }
  // Holds a raw pointer into its_Palettes, good only until that vector next changes, so it lives
  // just for this call.
  const TileMapTextures textures{its_Palettes.data(), its_Palettes.size(), its_GroupHead};
  const unsigned long n = its_TileMap(index).Load(textures, bytes + kMagicBytes, size - kMagicBytes, its_NullPalette);
  // Tested before the magic is added; otherwise a failed load would return a non-zero count.
  if (n == 0) {
    VkLogError("Unable to load tile map for layer %ld.", index);
    return 0;
  }
  return n + kMagicBytes;
}

unsigned long VELDRAKON::SaveTileMap(long layer, void* buffer, long size) {
  long index = 0;
  if (its_ResolveLayer(layer, "SaveTileMap() was passed an invalid layer (%ld.)",
                       "SaveTileMap() was passed an invalid layer", &index) != kVkOk)
    return 0;
  TILEMAP& map = its_TileMap(index);
  // A null buffer or a size of 0 or less is a size query: nothing is written, and the result is
  // the map's reported size plus the magic.
  if (!buffer || size <= 0) return kMagicBytes + map.Save(nullptr, 0);
  // Guards the memcpy below, which writes the whole magic.
  if (size < kMagicBytes) {
    VkLogError("Unable to save tile map for layer %ld: destination buffer is too short.", index);
    return 0;
  }
  auto* bytes = static_cast<uint8_t*>(buffer);
  // Written before the map is saved, so after a failure the buffer already starts with the magic;
  // only the returned 0 tells that it holds no map.
  std::memcpy(bytes, tilemap::kMagic, tilemap::kMagicBytes);
  const unsigned long n = map.Save(bytes + kMagicBytes, size - kMagicBytes);
  if (n == 0) {
    VkLogError("Unable to save tile map for layer %ld.", index);
    return 0;
  }
  return n + kMagicBytes;
}
