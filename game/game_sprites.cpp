// The match's sprite sets. Until the sprite loader lands a match has no sprite tables.
#include "game/game.h"

bool Game::LoadGameSprites(ProgressCallback) { return true; }

void Game::FreeSpriteTables() {}

void Game::BindObjectSprites() {}

std::span<const SpriteRecord> Game::SpriteTable(GameSpriteTable) const { return {}; }
