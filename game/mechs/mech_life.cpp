// A mech's way through a match: joining, entering play, the damage rule of every hit, and
// its death with the blast, the dropped weapon and the wait for the respawn.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/frame_clock.h"
#include "game/camera.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"
#include "game/match_items.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

namespace {

constexpr uint8_t kBotStateOnSpawn = 3;
constexpr double kFirstEntrySeconds = 10;
constexpr double kRespawnSeconds = 6;
constexpr double kChantDelaySeconds = 21;
constexpr int32_t kEffectSpawn = 18;
constexpr int32_t kEffectDeath = 6;
constexpr int32_t kEffectDebris = 20;
constexpr int kDebrisBase = 3;
// Health of -16 gives 16 / 4 + 3 = 7, the least overkill that makes the audience sound; -15 gives
// only 6.
constexpr int kCheeringDebris = 7;
constexpr float kBlastRadius = 128;
constexpr int kBlastDamage = 70;
constexpr uint32_t kBlastKind = 17;
constexpr int8_t kDeathmatchBoltAmmo = 40;

}  // namespace

// Readies a joining mech without putting it into play: it waits at the middle of the main layer
// with spawned at 0, and gets health and weapons only in SpawnIn.
void Mech::Spawn() {
  botState = kBotStateOnSpawn;
  commands = 0;
  // This blanks the links without mending the neighbours, so the mech must already be out of every
  // chain.
  ResetLinks();
  remove = 0;
  collidable = 1;
  spawned = 0;
  respawnTime = GameTime + kFirstEntrySeconds;
  if (Game* game = MatchGame()) {
    x = static_cast<float>(game->engine.GetTileMapWidthInPixels(game->mainLayer)) / 2;
    y = static_cast<float>(game->engine.GetTileMapHeightInPixels(game->mainLayer)) / 2;
  }
  CameraSkipArrival = 1;
  weaponSwitchTime = 0;
  aimDirectionX = aimDirectionY = 0;
  previousX = previousY = 0;
  currentWeapon = 0;
  radarMarker = {};
  score = 0;
  item.Clear();
  velocityX = velocityY = 0;
}

// Brings the mech in where x and y already stand, so the caller places it first; an eliminated
// mech stays out.
void Mech::SpawnIn() {
  if (eliminated != 0) return;
  Game* game = MatchGame();
  if (game != nullptr) {
    PlayAt(*game, kSoundMechSpawn, x, y);
    game->TelefragAt({x, y}, playerId);
  }
  spawned = 1;
  health = kMechFullHealth;
  commands = 0;
  active = 1;
  collidable = 1;
  if (game != nullptr) game->effects.SpawnAt(kEffectSpawn, {x, y});
  const bool lastManStanding = game != nullptr && game->matchSettings.gameType == kGameLastManStanding;
  // Last man standing fills each weapon to its maximum; in other game types only the bolt gun gets
  // ammo, 40 rounds.
  for (Weapon* weapon : weapons_) {
    if (lastManStanding)
      weapon->Give(1, static_cast<int8_t>(weapon->maxAmmo));
    else if (weapon == &boltGun)
      weapon->Give(1, kDeathmatchBoltAmmo);
    else
      weapon->Give(0, 0);
  }
  currentWeapon = 0;
}

// Damage is read as a signed byte, so only -128 to 127 keep their value. Healing skips the shield
// and stops at full health. Team 0 means no team, so its members can hurt each other.
bool Mech::TakeHit(int damage, uint32_t ownerId, uint32_t hitTeam) {
  const int d = static_cast<int8_t>(damage);
  // Team mates are immune; a shot always hurts its own shooter.
  if (team != 0 && team == hitTeam && ownerId != playerId) return health < 1;
  int newHealth = health;
  if (d > 0 && item.ShieldRunning()) {
    // With a factor of 0.1 a hit of 25 costs 2 health (2.5 cut toward zero) and 23 shield points.
    // The hit that uses up the shield is still split this way; nothing more spills over to health.
    const int toHealth = static_cast<int>(item.absorbFactor * -d);
    item.shieldPoints = static_cast<int16_t>(item.shieldPoints + (-d - toHealth));
    newHealth += toHealth;
    if (item.shieldPoints <= 0) item.Clear();
  } else {
    newHealth -= d;
  }
  health = static_cast<int16_t>(std::min<int>(newHealth, kMechFullHealth));
  return health < 1;
}

void Mech::Die(int8_t reason) {
  Game* game = MatchGame();
  // Taken before the health is negated below; the absolute value makes the result the same for
  // either sign.
  const int debris = std::abs(health / 4) + kDebrisBase;
  if (game != nullptr) {
    game->effects.SpawnAt(kEffectDeath, {x, y});
    const auto debrisSpeed = static_cast<float>(debris);
    game->effects.Spawn(kEffectDebris, {x, y}, {debrisSpeed, 0}, {debrisSpeed, 0});
    PlayAt(*game, kSoundMechExplode1 + std::rand() % 3, x, y);
    if (debris >= kCheeringDebris) PlayNow(*game, kSoundAudience1 + (std::rand() & 3));
    game->nextChantTime = GameTime + kChantDelaySeconds;
  }
  active = 0;
  if (health > 0) health = static_cast<int16_t>(-health);
  // By the time the blast goes out the mech is inactive, out of its sectors and without positive
  // health.
  if (game != nullptr) {
    game->UnlinkFromSectors(this, false);
    game->AreaDamage({x, y}, kBlastRadius, kBlastDamage, playerId, team, kBlastKind, this);
  }
  item.Clear();
  velocityX = velocityY = 0;
  // The drop depends on the current weapon's ammo, so the weapons may be emptied only afterwards.
  DropWeaponAndWait(reason);
  for (Weapon* weapon : weapons_) weapon->Give(0, 0);
}

void Mech::DropWeaponAndWait(int8_t reason) {
  if (reason != kDeathKilled && reason != kDeathLeft) return;
  respawnTime = GameTime + kRespawnSeconds;
  Game* game = MatchGame();
  if (game != nullptr) {
    const WorldPoint spawn = game->PickSpawnPoint(static_cast<int>(team));
    // The next spawn point waits in previousX and previousY, since x and y still mark where the
    // weapon drops. Travel would overwrite it, but Update returns early while the mech is
    // inactive.
    previousX = spawn.x;
    previousY = spawn.y;
  }
  if (reason == kDeathLeft) {
    spawned = 0;
    return;
  }
  const Weapon* weapon = CurrentWeapon();
  if (game != nullptr && weapon != nullptr && weapon->ammo > 0) SpawnDrop(*game, {x, y}, currentWeapon);
}
