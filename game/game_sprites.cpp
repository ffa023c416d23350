// The match's sprite sets: the seven game texture files loaded into texture groups, the
// cursor sprite and the six sprite record tables built from them.
#include <algorithm>

#include "base/quit_request.h"
#include "base/registry_settings.h"
#include "game/game.h"
#include "game/texture_loader_thread.h"
#include "game/texture_settings.h"

namespace {

// Larger than the sprite groups' 14 or smaller, the number only reaches the loader through the
// table below; the mechs are the one group that gets 13.
constexpr unsigned long kMechPriority = 13;
constexpr unsigned long kSpritePriority = 14;
constexpr unsigned long kFilterWhenAsked = 6;
constexpr uint32_t kLastFilterSetting = 3;

// One row per file. The group is a pointer to member, so a constant table can say which Game field
// receives the id. Rows with filtered false, the cursors, never have a filter method set here.
struct GameTextureFile {
  const char* path;
  long Game::*group;
  unsigned long priority;
  bool filtered;
};

// In loading order.
constexpr GameTextureFile kGameTextureFiles[] = {
    {"textures\\mechs.tex", &Game::mechsGroup, kMechPriority, true},
    {"textures\\projectiles.tex", &Game::projectilesGroup, kSpritePriority, true},
    {"textures\\spawns.tex", &Game::spawnsGroup, kSpritePriority, true},
    {"textures\\cursors.tex", &Game::cursorsGroup, kSpritePriority, false},
    {"textures\\particles.tex", &Game::particlesGroup, kSpritePriority, true},
    {"textures\\spawnpoints.tex", &Game::spawnPointsGroup, kSpritePriority, true},
    {"textures\\misc.tex", &Game::miscGroup, kSpritePriority, true},
};

// Row counts by table index, the same index SpriteTable casts its enum to, so the two orders must
// agree.
constexpr size_t kTableRows[kGameSpriteTables] = {5, 9, 30, 21, 12, 4};

// The spawn points are drawn bright, their team and orb-base palettes dimmed.
constexpr double kSpawnPointGamma = 1.35;
constexpr double kDimGamma = 0.42;
// Palette 0 takes the bright gamma instead; 1 and 5 are left alone.
constexpr long kDimmedSpawnPointPalettes[] = {3, 2, 4, 6, 7, 8};

constexpr long kCursorZ = 420;
constexpr long kCursorFrames = 12;
// Taken off both coordinates when drawing: a cursor at (512, 384) is drawn at (497, 369).
constexpr float kCursorOffset = 15;
// The main layer's camera stays at (-1024, -768) until the match frame first places it.
constexpr float kCameraPlaced = -4;

struct BuildStep {
  bool (Game::*build)();
  const char* failure;
};
// Run in this order; the first step to return false ends the load with its text.
constexpr BuildStep kBuildSteps[] = {
    {&Game::BuildMechSprites, "Unable to Create A SpriteBase == MECHS"},
    {&Game::BuildProjectileSprites, "Unable to Create A SpriteBase == PROJECTILES"},
    {&Game::BuildSpawnSprites, "Unable to Create A SpriteBase == SPAWNS"},
    {&Game::BuildParticleSprites, "Unable to Create A SpriteBase == PARTICLES"},
    {&Game::BuildMiscSprites, "Unable to Create A SpriteBase == MISC"},
};

// A group whose file did not load counts as having no palettes and is left alone. Palettes the
// file lacks are skipped: with five, only 3, 2 and 4 are dimmed.
void DimSpawnPoints(VELDRAKON& engine, long group) {
  const long palettes = engine.IsValidGroupID(group) ? engine.GetNumTexturePalettes(group) : 0;
  if (palettes < 1) return;
  engine.SetTexGamma(kSpawnPointGamma, kSpawnPointGamma, kSpawnPointGamma, group, 0);
  for (long p : kDimmedSpawnPointPalettes)
    if (p < palettes) engine.SetTexGamma(kDimGamma, kDimGamma, kDimGamma, group, p);
}

}  // namespace

// Textures come first because the cursor and the builders draw on their groups, and the tables get
// their rows before any builder runs. Texture files that fail to load and a missing cursor are
// tolerated; only a failed build step gives false, with the earlier steps' work left in place.
bool Game::LoadGameSprites(ProgressCallback callback) {
  FreeSpriteTables();
  // Settings up to 3 ask for method 6, larger ones for 0.
  const unsigned long filter = FILTERMETHOD <= kLastFilterSetting ? kFilterWhenAsked : 0;
  for (const GameTextureFile& file : kGameTextureFiles) {
    const long group = engine.GetUniqueGroupID();
    // Stored before loading, so the field holds the new id even when the file fails.
    this->*file.group = group;
    if (LoadTextureFileAsGroup(engine, file.path, group, file.priority, callback) && file.filtered)
      engine.SetTexFilterMethod(filter, 0, group, kVkAllPalettes);
  }
  DimSpawnPoints(engine, spawnPointsGroup);
  if (engine.CreateSpriteBase(cursorSprite.sprite, mainLayer, kCursorZ, kCursorFrames, SpriteCaps::Basic) == kVkOk) {
    for (short i = 0; i < kCursorFrames; ++i) cursorSprite.sprite->BindFrame(i, cursorsGroup, 0, i);
    cursorSprite.sprite->SetMapMode(SpriteMapMode::Ideal);
  } else {
    // Null is what DrawCursor tests, so a match without a cursor sprite still runs.
    cursorSprite.sprite = nullptr;
  }
  cursorSprite.offsetX = cursorSprite.offsetY = kCursorOffset;
  for (size_t t = 0; t < kGameSpriteTables; ++t) spriteTables[t].assign(kTableRows[t], SpriteRecord{});
  for (const BuildStep& step : kBuildSteps) {
    if (!(this->*step.build)()) {
      FatalError(step.failure);
      return false;
    }
  }
  ApplyTexDitherSetting(engine);
  CallProgress(callback);
  return true;
}

// The sprite bases themselves go with the engine's ReleaseAllSprites at the end of the match.
void Game::FreeSpriteTables() {
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  for (auto& table : spriteTables) std::vector<SpriteRecord>().swap(table);
  cursorSprite = SpriteRecord{};
}

// An index outside the tables gives an empty span. The span views the vector itself, so it must
// not be kept across FreeSpriteTables or another load.
std::span<const SpriteRecord> Game::SpriteTable(GameSpriteTable table) const {
  const auto index = static_cast<size_t>(table);
  if (index >= kGameSpriteTables) return {};
  return spriteTables[index];
}

void Game::DrawCursor() {
  if (cursorSprite.sprite == nullptr) return;
  float cameraX = 0, cameraY = 0;
  engine.GetCameraPos(mainLayer, &cameraX, &cameraY);
  // The unplaced camera at -1024 fails this test, while a placed one slightly below zero, say -3,
  // still draws.
  if (cameraX < kCameraPlaced || cameraY < kCameraPlaced) return;
  cursorSprite.sprite->Blt(static_cast<float>(input.CursorX()) - cursorSprite.offsetX,
                           static_cast<float>(input.CursorY()) - cursorSprite.offsetY, crosshair);
}
