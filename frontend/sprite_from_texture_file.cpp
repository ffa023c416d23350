/*
 * Loads a texture file into a group of its own and binds the textures of one palette to the frames
 * of a new sprite, in order. On request the group also gets a scale zone worked out from the
 * palette's texture size.
 */
#include "frontend/sprite_from_texture_file.h"

#include "engine/veldrakon.h"
#include "game/texture_loader_thread.h"

namespace {

constexpr double kLowWidthTrip = 0.3115, kHighWidthTrip = 1.25;
constexpr double kLowHeightTrip = 0.2591, kHighHeightTrip = 4.0 / 3.0;

}  // namespace

void SetInterfaceScaleZone(VELDRAKON& engine, long group, long width, long height) {
  const auto w = static_cast<double>(width), h = static_cast<double>(height);
  // A 100 x 60 texture gives a zone of 31.15 to 125 in width and 15.546 to 80 in height.
  engine.SetTexScaleZone(w * kLowWidthTrip, w * kHighWidthTrip, h * kLowHeightTrip, h * kHighHeightTrip, group,
                         kVkAllPalettes);
}

long LoadSpriteFromTextureFile(VELDRAKON& engine, ___VKSPRITE___*& sprite, const char* fileName, long layer,
                               long zOrder, uint8_t palette, uint8_t scaleZone, unsigned long caps,
                               ProgressCallback progress) {
  sprite = nullptr;
  const long group = engine.GetUniqueGroupID();
  // The group id is returned on failure too, so callers must test the sprite.
  if (!LoadTextureFileAsGroup(engine, fileName, group, TexLoadPriority::Auto, progress)) return group;
  const long frames = engine.GetNumTextures(group, palette);
  if (frames < 1 || engine.CreateSpriteBase(sprite, layer, zOrder, frames, caps) != 0) {
    sprite = nullptr;
    return group;
  }
  for (long i = 0; i < frames; ++i) sprite->BindFrame(static_cast<short>(i), group, palette, i);
  sprite->SetMapMode(SpriteMapMode::WorldYDown);
  if (scaleZone != 0)
    SetInterfaceScaleZone(engine, group, engine.GetTexWidth(group, palette), engine.GetTexHeight(group, palette));
  return group;
}
