// The sector grid of the loaded map as Game holds it, and the link that lets moving objects
// file themselves in it while the map is loaded.
#include "game/game.h"
#include "game/objects/moving_object.h"

namespace {

// The movement step reaches the match through this while a map is loaded.
class GameObjectWorld final : public ObjectWorld {
public:
  Game* game = nullptr;
  float MapWidth() const override { return game->mapWidth; }
  float MapHeight() const override { return game->mapHeight; }
  void InsertInSector(GameObject* object) override { game->InsertInSector(object); }
};

GameObjectWorld objectWorld;

}  // namespace

bool Game::CreateSectors(int across, int down) {
  FreeSectors();
  const float width = static_cast<float>(across * kSectorPixels);
  const float height = static_cast<float>(down * kSectorPixels);
  if (!sectors.Create(across, down, width, height)) return false;
  mapWidth = width;
  mapHeight = height;
  objectWorld.game = this;
  SetObjectWorld(&objectWorld);
  return true;
}

void Game::InitSectors() {
  for (int i = 0; i < sectors.Grid().Count(); ++i) sectors.ListOf(i)->FindFirstStatic(static_cast<uint8_t>(i));
}

void Game::FreeSectors() {
  sectors.Free();
  mapWidth = mapHeight = 0;
  if (objectWorld.game == this) {
    SetObjectWorld(nullptr);
    objectWorld.game = nullptr;
  }
}

void Game::InsertInSector(GameObject* object) { sectors.InsertInSector(object); }
