// Game::BindObjectSprites: the orb and the map features get their sprite records once the map
// and the sprite sets are loaded.
#include "game/game.h"
#include "game/objects/sprite_binding.h"

void Game::BindObjectSprites() {
  BindMapObjectSprites(objectList, {SpriteTable(GameSpriteTable::Item), SpriteTable(GameSpriteTable::MapFeature),
                                    SpriteTable(GameSpriteTable::Orb)});
}
