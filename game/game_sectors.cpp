// The sector grid of the loaded map as Game holds it, the queries and filing the match makes
// in it, and the link that lets moving objects file themselves in it while the map is loaded.
#include <type_traits>

#include "game/game.h"
#include "game/match_game.h"
#include "game/objects/moving_object.h"
#include "game/world/release_object.h"

namespace {

constexpr int8_t kDiedInPlay = 1;

// The movement step reaches the match through this while a map is loaded.
class GameObjectWorld final : public ObjectWorld {
public:
  Game* game = nullptr;
  float MapWidth() const override { return game->mapWidth; }
  float MapHeight() const override { return game->mapHeight; }
  void InsertInSector(GameObject* object) override { game->InsertInSector(object); }
};

GameObjectWorld objectWorld;
static_assert(std::is_trivially_destructible_v<GameObjectWorld>);

}  // namespace

Game* MatchGame() { return objectWorld.game; }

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

void Game::UpdateSectors(GameObject* mech) {
  if (!sectors.UpdateSectors(mech)) mech->Die(kDiedInPlay);
}

GameObject* Game::UnlinkFromSectors(GameObject* object, bool release) {
  if (!release) {
    sectors.UnlinkFromSectors(object);
    return nullptr;
  }
  return ReleaseFromWorld(sectors, objectList, objectPool, object);
}

bool Game::TraceSegment(WorldPoint start, WorldPoint* end, WorldPoint direction, uint32_t flags, TraceResult* result) {
  return ::TraceSegment(sectors, mapWidth, mapHeight, start, end, direction, flags, result);
}

bool Game::OverlapsBlock(const GameObject& object) { return ::OverlapsBlock(sectors, object); }
