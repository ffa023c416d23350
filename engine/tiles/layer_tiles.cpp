// The frame's drawing of one layer: its tile map first, then the clip playing on it, then its sprites.
#include "engine/tiles/layer_tiles.h"

#include <optional>

#include "engine/layer.h"
#include "engine/sprites/sprite_layers.h"
#include "engine/tiles/tile_blitter.h"
#include "engine/tiles/tilemap.h"
#include "platform/surface_deferred.h"

long VELDRAKON::its_DrawTileMap(long index) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(index)];
  if (!layer.tileMap || !layer.tileMap->HasTiles()) return kVkOk;
  // A row of tiles is copied line by line across the whole row rather than tile by tile: the
  // back buffer is then written in address order, at about twice the speed.
  std::optional<plat::DeferredBlits> rows;
  if (its_BackBuffer) rows.emplace(*its_BackBuffer);
  TileBlitter blitter;
  // The camera is in world units; the map is laid out in render pixels.
  return layer.tileMap->Render(layer.cameraX * its_ScaleX, layer.cameraY * its_ScaleY, layer.view, &blitter);
}

bool VkDrawLayerContent(VELDRAKON* engine, long layer, unsigned long flags) {
  if (engine->its_DrawTileMap(layer) != kVkOk) return false;
  engine->its_BltLayerClip(layer);
  return VkDrawLayerSprites(engine, layer, flags);
}
