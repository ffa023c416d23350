// What a bot sees each frame: its sector, the shots that threaten it, the drones it may shoot,
// its enemies scored by distance and sight, the team mates it gives way to, and the items
// of the sectors around it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/containers/vec2.h"
#include "game/bots/bot_mech.h"
#include "game/features/pickup.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"
#include "game/projectiles/projectiles.h"

namespace {

constexpr float kSectorPixelsInverse = 1.0f / 630;
constexpr int kNeighbourSlots = 8;
// A squared distance: a shot threatens the bot when its line passes within about 65 px.
constexpr float kThreatLine2 = 4200;
constexpr int32_t kScoreBase = 25;
constexpr int64_t kScorePixels2 = 16384;
// Sight can outweigh distance: a visible mech at 512 px scores 9 + 16 = 25 and beats a hidden one
// at 128 px with 24.
constexpr int32_t kVisibleScore = 16;
constexpr double kDroneSight2 = 396900;  // 630 px
constexpr double kEnemySight2 = 640000;  // 800 px
constexpr int32_t kSeenLimit = 50000;
constexpr double kGiveWay2 = 6400;
constexpr uint32_t kDroneSubtype = 0;
constexpr uint32_t kItemKindWeapon = 1, kItemKindAmmo = 2, kItemKindHealth = 4;
constexpr uint32_t kLastWeaponSubtype = 10;
constexpr uint32_t kLastAmmoSubtype = 19;
constexpr uint32_t kFirstHealthSubtype = 22, kLastHealthSubtype = 25;

// 25 less a point per 128 px, held in a byte: far objects are clamped at the byte's floor
// instead of wrapping round to a high score.
int8_t DistanceScore(double distance2) {
  // The loss grows with the squared distance: 128 px gives 24, 256 px gives 21 and 512 px gives 9.
  const int64_t score = kScoreBase - static_cast<int64_t>(distance2) / kScorePixels2;
  return static_cast<int8_t>(std::clamp<int64_t>(score, INT8_MIN, INT8_MAX));
}

// A given subtype is matched alone, whether the item is active or not. By kind a pickup must be
// active, while a repair pad counts as health in either state. The ammo range starts at the first
// weapon pickup, so weapons match it too.
bool Finds(const GameObject& item, uint32_t itemKind, uint32_t itemSubtype) {
  if (itemSubtype != 0) return item.subtype == itemSubtype;
  switch (itemKind) {
    case kItemKindWeapon: return item.active != 0 && item.subtype <= kLastWeaponSubtype;
    case kItemKindAmmo:
      return item.active != 0 && item.subtype >= kFirstWeaponPickup && item.subtype <= kLastAmmoSubtype;
    case kItemKindHealth:
      return (item.active != 0 && item.subtype >= kFirstHealthSubtype && item.subtype <= kLastHealthSubtype) ||
             item.subtype == kRepairPad;
    default: return false;
  }
}

// The flags let a sector without such items be passed over. BuildSectorItems sets them by subtype,
// not by what is active, so each item is still tested. A search by subtype must also name the
// matching kind, or the flag test rejects the sector.
GameObject* SearchEntry(const SectorItems& entry, uint32_t itemKind, uint32_t itemSubtype) {
  if ((entry.flags & itemKind) == 0) return nullptr;
  for (uint32_t i = 0; i < PtrArrayCount(entry.items); ++i) {
    auto* item = static_cast<GameObject*>(PtrArrayAt(entry.items, i));
    if (Finds(*item, itemKind, itemSubtype)) return item;
  }
  return nullptr;
}

}  // namespace

// Without a match the result is false, the same as for a blocked line.
bool BotMech::SightTest(WorldPoint from, WorldPoint to, WorldPoint direction, uint32_t flags, TraceResult* hit) const {
  Game* game = MatchGame();
  if (game == nullptr) return false;
  WorldPoint end = to;
  return game->TraceSegment(from, &end, direction, flags, hit);
}

bool BotMech::Clear(WorldPoint to, uint32_t flags) const {
  TraceResult hit;
  return SightTest({x, y}, to, {to.x - x, to.y - y}, flags, &hit);
}

// Scans the bot's own sector on each call but only one neighbour, which spreads the cost: eight
// present neighbours take eight calls. A bot outside the map returns early and keeps its old
// targets and scores.
void BotMech::Perceive() {
  Game* game = MatchGame();
  if (game == nullptr) return;
  const auto width = static_cast<float>(game->engine.GetTileMapWidthInPixels(game->mainLayer));
  const auto height = static_cast<float>(game->engine.GetTileMapHeightInPixels(game->mainLayer));
  if (x < 0 || x >= width || y < 0 || y >= height) return;
  const SectorGrid& grid = game->sectors.Grid();
  // Sectors are 630 px squares numbered row by row: with 4 across, x 1300 and y 700 give 2 + 1 * 4
  // = 6. The bounds test above keeps the index from going negative.
  const int here =
      static_cast<int>(x * kSectorPixelsInverse) + static_cast<int>(y * kSectorPixelsInverse) * grid.Across();
  if (here != sector) {
    sector = static_cast<int8_t>(here);
    neighbourCursor = 0;
  }
  ScanSector(here);
  // A map of one sector has no neighbours at all: the slots are tried once each, not for ever.
  if (const SectorCell* cell = grid.At(here)) {
    for (int tries = 0; tries < kNeighbourSlots; ++tries) {
      const int8_t neighbour = cell->neighbours[neighbourCursor];
      neighbourCursor = static_cast<int8_t>((neighbourCursor + 1) % kNeighbourSlots);
      if (neighbour >= 0) {
        ScanSector(neighbour);
        break;
      }
    }
  }
  UpdateEnemies();
  UpdateAllies();
  // ScanSector skips the drone already held, so it is refreshed here; one that is no longer active
  // is dropped.
  if (droneTarget.object != nullptr) ScoreDrone(droneTarget);
}

void BotMech::ScanSector(int sectorIndex) {
  Game* game = MatchGame();
  ObjectList* list = game != nullptr ? game->sectors.ListOf(sectorIndex) : nullptr;
  if (list == nullptr) return;
  const auto id = static_cast<uint8_t>(sectorIndex);
  // The walk ends at the first map feature or later kind, so it counts on the sector list being
  // ordered by kind.
  for (GameObject* o = list->Head(); o != nullptr && o->kind < kKindMapFeature;) {
    GameObject::Links* links = ObjectList::LinksOf(o, id);
    if (o->active != 0) {
      if (o->kind == kKindProjectile) {
        ConsiderProjectile(*o);
      } else if (o->kind == kKindUnit && o->subtype == kDroneSubtype && o != droneTarget.object) {
        DroneTarget candidate;
        candidate.object = o;
        ScoreDrone(candidate);
        // Only a strictly better drone replaces the held one, so equal scores do not make the
        // target flip. An empty target scores 0, which a drone beats only when nearer than 640 px.
        if (candidate.score > droneTarget.score) droneTarget = candidate;
      }
    }
    o = links != nullptr ? links->next : nullptr;
  }
}

// Decides whether a shot is coming close enough to dodge, and leaves the way out in dodgeX and
// dodgeY for Dodge.
void BotMech::ConsiderProjectile(const GameObject& object) {
  const auto& shot = static_cast<const Projectile&>(object);
  // A bot on team 0 has no mates, so no shot is passed over for its team.
  if (team != 0 && shot.team == team) return;
  const float dx = x - shot.x, dy = y - shot.y;
  const float d2 = dx * dx + dy * dy;
  if (d2 > static_cast<float>(threatRange2)) return;
  if (shot.subtype == kSpassBall && static_cast<const SpassBall&>(shot).stuck != 0) return;
  const float vv = shot.velocityX * shot.velocityX + shot.velocityY * shot.velocityY;
  if (vv <= 0) return;  // a shot that does not move has no line to leave
  // Finds the point of the shot's line nearest to the bot; px, py leads from there to the bot. A
  // shot at (0, 0) with velocity (10, 0) and a bot at (100, 30) give t = 10 and (0, 30), a threat
  // to be left upwards.
  const float t = (dx * shot.velocityX + dy * shot.velocityY) / vv;
  const float px = dx - t * shot.velocityX, py = dy - t * shot.velocityY;
  if (px * px + py * py > kThreatLine2) return;
  const float length = std::sqrt(d2);
  // A negative cosine means the shot is already flying away. The length test avoids dividing by
  // zero when it lies exactly on the bot.
  if (length > 0 && (shot.directionX * dx + shot.directionY * dy) / length < 0) return;
  dodgeX = px;
  dodgeY = py;
  // Threats add up, but the dodge vector is that of the latest one found.
  ++threatCount;
}

void BotMech::ScoreDrone(DroneTarget& target) {
  target.score = 0;
  if (target.object == nullptr) return;
  if (target.object->active == 0) {
    target.object = nullptr;
    return;
  }
  Vec2 direction{target.object->x - x, target.object->y - y};
  target.distance2 = static_cast<double>(direction.x) * direction.x + static_cast<double>(direction.y) * direction.y;
  target.score = DistanceScore(target.distance2);
  target.directionX = direction.x;
  target.directionY = direction.y;
  // Beyond this range no trace is made: the drone keeps its bare distance score, and the stored
  // direction is not of unit length.
  if (target.distance2 >= kDroneSight2) {
    target.visible = 0;
    return;
  }
  Vec2Normalize(direction);
  target.directionX = direction.x;
  target.directionY = direction.y;
  target.visible = SightTest({x, y}, {target.object->x, target.object->y}, {direction.x, direction.y}, kTraceOneWay,
                             &target.sightHit)
                       ? 1
                       : 0;
  target.score = static_cast<int8_t>(target.score + target.visible * kVisibleScore);
}

void BotMech::ScoreEnemy(EnemyRecord& record) {
  record.score = 0;
  const Mech* mech = record.mech;
  if (mech == nullptr || mech->active == 0) return;
  Vec2 d{mech->x - x, mech->y - y};
  record.distance2 = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
  if (record.distance2 >= kEnemySight2) {
    record.visible = 0;
    return;
  }
  record.score = DistanceScore(record.distance2);
  Vec2Normalize(d);
  record.visible = SightTest({x, y}, {mech->x, mech->y}, {d.x, d.y}, kTraceOneWay, &record.sightHit) ? 1 : 0;
  // Counts up for each scoring with sight and down for each without, so it tells how steadily the
  // mech has been in view.
  record.seenCount = std::clamp(record.seenCount + (record.visible != 0 ? 1 : -1), -kSeenLimit, kSeenLimit);
  record.score = static_cast<int8_t>(record.score + record.visible * kVisibleScore);
}

// Rescores one record per call, plus the current enemy, to limit the number of sight traces in a
// frame. A cursor past the end only goes back to 0, and nothing else is updated in that call.
void BotMech::UpdateEnemies() {
  auto* record = static_cast<EnemyRecord*>(PtrArrayAt(enemies, enemyCursor));
  if (record == nullptr) {
    enemyCursor = 0;
    return;
  }
  // The current enemy is scored on the next line; doing it here as well would trace it twice and
  // move its seenCount by two.
  if (record != currentEnemy) ScoreEnemy(*record);
  if (currentEnemy != nullptr) ScoreEnemy(*currentEnemy);
  PtrArraySort(enemies, RecordCompare);
  currentEnemy = static_cast<EnemyRecord*>(PtrArrayBest(enemies, RecordCompare));
  // An inactive mech scores 0 and can still come out best when nobody scores higher, so it is
  // ruled out here.
  if (currentEnemy != nullptr && (currentEnemy->mech == nullptr || currentEnemy->mech->active == 0))
    currentEnemy = nullptr;
  if (++enemyCursor >= PtrArrayCount(enemies)) enemyCursor = 0;
}

void BotMech::UpdateAllies() {
  auto* record = static_cast<EnemyRecord*>(PtrArrayAt(allies, allyCursor));
  if (record == nullptr) {
    allyCursor = 0;
    return;
  }
  auto refresh = [&](EnemyRecord& r) {
    if (r.mech == nullptr) return;
    const double dx = r.mech->x - x, dy = r.mech->y - y;
    r.distance2 = dx * dx + dy * dy;
  };
  if (record != leadAlly) refresh(*record);
  if (leadAlly != nullptr) GiveWay(*record);
  PtrArraySort(allies, RecordCompare);
  leadAlly = static_cast<EnemyRecord*>(PtrArrayBest(allies, RecordCompare));
  if (leadAlly != nullptr && (leadAlly->mech == nullptr || leadAlly->mech->active == 0)) leadAlly = nullptr;
  if (++allyCursor >= PtrArrayCount(allies)) allyCursor = 0;
}

// Steps aside for an ally closer than 80 px and ahead of the bot. The caller must have a lead ally
// set. The bot yields only while its id is below the lead ally's, so two bots leading each other
// do not both step aside.
void BotMech::GiveWay(EnemyRecord& ally) {
  if (ally.mech == nullptr || leadAlly->mech == nullptr) return;
  const float dx = ally.mech->x - x, dy = ally.mech->y - y;
  ally.distance2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
  // An ally standing on the bot gives no side to step to.
  if (ally.distance2 <= 0 || playerId >= leadAlly->mech->playerId || ally.distance2 >= kGiveWay2) return;
  const auto length = static_cast<float>(std::sqrt(ally.distance2));
  if ((dx * directionX + dy * directionY) / length < 0) return;
  // Removes from the heading its part towards the ally and moves along the larger axis of the
  // rest. An ally at (50, 0) and a heading of (0.8, 0.6) leave (0, 0.6), so the bot moves up.
  const auto along = static_cast<float>((dx * directionX + dy * directionY) / ally.distance2);
  const float px = directionX - along * dx, py = directionY - along * dy;
  ClearMovement();
  if (std::fabs(py) < std::fabs(px))
    commands |= px < 0 ? CommandBits::kMoveLeft : CommandBits::kMoveRight;
  else
    commands |= py < 0 ? CommandBits::kMoveDown : CommandBits::kMoveUp;
}

// Null until Perceive has set the sector after a reset.
GameObject* BotMech::FindItem(uint32_t itemKind, uint32_t itemSubtype) const {
  if (sector < 0 || static_cast<uint32_t>(sector) >= sectorItemCount) return nullptr;
  // A subtype is looked for over the whole map in sector order, so the result need not be the
  // nearest. A search by kind stays within the bot's sector and its neighbours.
  if (itemSubtype != 0) {
    for (uint32_t s = 0; s < sectorItemCount; ++s)
      if (GameObject* found = SearchEntry(sectorItems[s], itemKind, itemSubtype)) return found;
    return nullptr;
  }
  if (GameObject* found = SearchEntry(sectorItems[sector], itemKind, 0)) return found;
  const Game* game = MatchGame();
  const SectorCell* cell = game != nullptr ? game->sectors.Grid().At(sector) : nullptr;
  if (cell == nullptr) return nullptr;
  for (int8_t neighbour : cell->neighbours) {
    if (neighbour < 0 || static_cast<uint32_t>(neighbour) >= sectorItemCount) continue;
    if (GameObject* found = SearchEntry(sectorItems[neighbour], itemKind, 0)) return found;
  }
  return nullptr;
}

bool BotMech::RandomGuardPoint(NavCell* cell) const {
  const uint32_t count = PtrArrayCount(guardPoints);
  // Also keeps the modulo below from dividing by zero; the caller's cell is left untouched.
  if (count == 0) return false;
  const auto* point =
      static_cast<const NavWaypoint*>(PtrArrayAt(guardPoints, static_cast<uint32_t>(std::rand()) % count));
  *cell = point->cell;
  return true;
}
