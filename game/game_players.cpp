// Players' mechs entering the match, the local mech's commands and the spawn points.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/bots/bot_mech.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"
#include "platform/time.h"

namespace {

constexpr int kPracticeLocalPlayer = 1;
constexpr int kClientLocalPlayer = 3;
// The name buffer needs room for 14 characters, counting the terminator that AddPlayer writes.
constexpr size_t kNameCharacters = 13;
// Both are added to GameTime in AddBot: a bot that brings the player count to 2 enters after 4 + 2
// * 2 = 8 seconds, and the next one after 10.
constexpr double kBotEntrySeconds = 4;
constexpr double kBotEntryStepSeconds = 2;
constexpr int kMechModels = 5;

// Colour codes (a backslash and R, B, G or W in either case) take no room.
uint8_t VisibleLength(const char* text) {
  uint8_t n = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // The check for the terminator is needed because strchr also finds the '\0' of its own string.
    // Without it a trailing backslash would count as a code and the loop would step past the end.
    if (c[0] == '\\' && c[1] != '\0' && std::strchr("RBGWrbgw", c[1]) != nullptr) {
      ++c;
      continue;
    }
    ++n;
  }
  return n;
}

// The walk stops at the first object that is not a mech, so it relies on the list keeping its
// mechs in front. A tie goes to team 2.
int SmallerTeam(const ObjectList& objects) {
  int counts[3] = {};
  for (GameObject* o = objects.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
    const uint32_t team = static_cast<Mech*>(o)->team;
    if (team == 1 || team == 2) ++counts[team];
  }
  return counts[1] < counts[2] ? 1 : 2;
}

}  // namespace

// Returns null when the pool has no mech to give, and then nothing has been changed. The caller
// owns no part of the result, which belongs to the object list.
Mech* Game::AddPlayer(uint32_t id, const char* playerNameText, int32_t team, uint8_t model, int kind) {
  auto* mech = static_cast<Mech*>(objectPool.Acquire(kKindMech, kMechSubtypePlayer));
  if (mech == nullptr) return nullptr;
  mech->Spawn();
  objectList.Insert(mech, kMainChain);
  ++playerCount;
  mech->playerId = id;
  std::strncpy(mech->name, playerNameText != nullptr ? playerNameText : "", kNameCharacters);
  // strncpy writes no terminator when the text has 13 characters or more.
  mech->name[kNameCharacters] = '\0';
  mech->nameLength = VisibleLength(mech->name);
  if (matchSettings.gameType == kGameTypeCaptureTheOrb)
    mech->team = team < 0 ? static_cast<uint32_t>(SmallerTeam(objectList)) : static_cast<uint32_t>(team);
  else
    mech->team = 0;
  // Players of this machine wait inactive at a picked spawn point; a remote player is active at
  // once and gets no point here.
  if (kind >= kPracticeLocalPlayer && kind <= kClientLocalPlayer) {
    const WorldPoint spawn = PickSpawnPoint(static_cast<int>(mech->team));
    mech->previousX = spawn.x;
    mech->previousY = spawn.y;
    mech->active = 0;
    mech->health = 0;
  } else {
    mech->active = 1;
    mech->health = kMechFullHealth;
  }
  const auto mechs = SpriteTable(GameSpriteTable::Mech);
  // An unknown model number leaves the sprite record as it was, though the number itself is still
  // stored below.
  if (model < mechs.size()) mech->SetSpriteRecord(&mechs[model]);
  mech->model = model;
  mech->eliminated = 0;
  // Last Man Standing starts each player at the score limit; the other game types start at zero.
  mech->score = matchSettings.gameType == kGameLastManStanding ? matchSettings.scoreLimit : 0;
  return mech;
}

Mech* Game::AddBot() {
  auto* bot = static_cast<BotMech*>(objectPool.Acquire(kKindMech, kMechSubtypeBot));
  if (bot == nullptr) return nullptr;
  objectList.Insert(bot, kMainChain);
  ++playerCount;
  // Taken after the increment, so the second mech to enter gets id 2.
  bot->playerId = playerCount;
  // Bots enter one after another.
  bot->respawnTime = GameTime + kBotEntrySeconds + kBotEntryStepSeconds * playerCount;
  // Each bot draws from a seed of its own; the player count stands in for a pause between them.
  std::srand(plat::TickCount() + playerCount);
  bot->active = 0;
  bot->remove = 0;
  bot->collidable = 1;
  bot->botState = 0;
  bot->eliminated = 0;
  // The bot is already in the list, so a team left from an earlier use would be counted by
  // SmallerTeam on the next line. Zero keeps it out of both counts.
  bot->team = 0;
  bot->team = matchSettings.gameType == kGameTypeCaptureTheOrb ? static_cast<uint32_t>(SmallerTeam(objectList)) : 0;
  bot->score = matchSettings.gameType == kGameLastManStanding ? matchSettings.scoreLimit : 0;
  bot->model = static_cast<uint8_t>(std::rand() % kMechModels);
  const auto mechs = SpriteTable(GameSpriteTable::Mech);
  bot->Init(bot->model < mechs.size() ? &mechs[bot->model] : nullptr, matchSettings.botSkill);
  bot->nameLength = VisibleLength(bot->name);
  const WorldPoint spawn = PickSpawnPoint(static_cast<int>(bot->team));
  bot->previousX = spawn.x;
  bot->previousY = spawn.y;
  return bot;
}

// Also switches on the camera's clamp flag, which StartMatch clears again after the first players
// have entered.
WorldPoint Game::PickSpawnPoint(int team) {
  camera.flags |= kCameraClamp;
  return ::PickSpawnPoint(spawnPoints, team, static_cast<uint32_t>(std::rand()), mapWidth, mapHeight);
}

bool Game::HasActiveLocalMech() const { return localMech != nullptr && localMech->active != 0; }

// Bits are added to those already pending, so several commands can gather in one word. Without a
// local mech the command is dropped.
void Game::AddLocalCommandBit(uint32_t bit) {
  if (localMech != nullptr) localMech->commands |= bit;
}
