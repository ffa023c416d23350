// A bot's set-up for a match by game type, its name, the items of each sector, its reset at
// every re-entry into play and the rebuild of its enemy and ally lists.
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/frame_clock.h"
#include "game/bots/bot_events.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/features/pickup.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"

namespace {

constexpr uint32_t kEventQueueRecords = 10;
constexpr uint32_t kPathStackEntries = 32;
constexpr float kStartPosition = 150;
constexpr uint32_t kPreferWeapons = 2;
constexpr uint32_t kFirstBotId = 1;
constexpr int kUsedDrawsBeforeClearing = 36;
constexpr int8_t kCtoHealthThreshold = 60;
constexpr int8_t kCtoWeaponThreshold = 2;
constexpr uint32_t kGuardCodeTeam1 = 32, kGuardCodeTeam2 = 31;
constexpr float kCellPixelsInverse = 1.0f / 45;
constexpr int kAimSpreadPixels = 50;

// Names already given in this process, so the bots of a match differ while names last.
bool g_nameUsed[kBotNames] = {};

bool SubtypeBefore(const void* a, const void* b) {
  return static_cast<const GameObject*>(a)->subtype < static_cast<const GameObject*>(b)->subtype;
}
bool SameObject(const void* key, const void* item) { return key == item; }
bool WaypointCodeBefore(const void* a, const void* b) {
  return static_cast<const NavWaypoint*>(a)->code < static_cast<const NavWaypoint*>(b)->code;
}
bool SameWaypointCode(const void* key, const void* item) {
  return key != nullptr && item != nullptr &&
         static_cast<const NavWaypoint*>(key)->code == static_cast<const NavWaypoint*>(item)->code;
}

// The orb bases must be tested first: their subtypes, 28 and 29, would otherwise pass the test for
// 22 and above and count as health.
uint8_t ItemFlag(uint32_t subtype) {
  if (subtype == kOrbBaseTeam2) return kItemBase2;
  if (subtype == kOrbBaseTeam1) return kItemBase1;
  if (subtype == kRepairPad || subtype >= 22) return kItemHealth;
  if (subtype >= 13) return kItemAmmo;
  if (subtype >= kFirstWeaponPickup) return kItemWeapons;
  return 0;
}

// Visits the whole list of a sector, of every kind. The next link is read after f has run, so f
// must not take the object out of the list.
template <class F>
void ForEachInSector(Game& game, int sectorIndex, F f) {
  ObjectList* list = game.sectors.ListOf(sectorIndex);
  if (list == nullptr) return;
  const auto id = static_cast<uint8_t>(sectorIndex);
  for (GameObject* o = list->Head(); o != nullptr;) {
    GameObject::Links* links = ObjectList::LinksOf(o, id);
    f(*o);
    o = links != nullptr ? links->next : nullptr;
  }
}

}  // namespace

bool RecordCompare(const void* a, const void* b) {
  return a != nullptr && b != nullptr &&
         static_cast<const EnemyRecord*>(a)->score > static_cast<const EnemyRecord*>(b)->score;
}

bool RecordMatch(const void* key, const void* record) {
  return key != nullptr && record != nullptr &&
         static_cast<const EnemyRecord*>(key)->mech == static_cast<const EnemyRecord*>(record)->mech;
}

BotMech::BotMech(const SpriteRecord* sprite) : Mech(kKindMech, kMechSubtypeBot, sprite) {}

BotMech::~BotMech() { ReleaseContainers(); }

// The lists hold borrowed pointers: the records are part of the bot, and the items and guard
// points belong to the match. Only the containers are freed.
void BotMech::ReleaseContainers() {
  FreeSectorItems();
  ValueStackDestroy(&pathStack);
  ValueStackDestroy(&freeRecords);
  PtrArrayDestroy(&enemies);
  PtrArrayDestroy(&allies);
  PtrArrayDestroy(&guardPoints);
  QueueDestroy(&events);
}

// Works before anything was built too, as the count is then 0 and the array null. Setting the
// count back to 0 makes FindItem refuse until a new build.
void BotMech::FreeSectorItems() {
  for (uint32_t i = 0; i < sectorItemCount; ++i) PtrArrayDestroy(&sectorItems[i].items);
  delete[] sectorItems;
  sectorItems = nullptr;
  sectorItemCount = 0;
}

// Builds everything that lasts for a match; Reset handles each entry into play. Team and id must
// be set before the call, because the team set-up picks orbs, allies and guard points by team and
// DrawName looks at the id.
void BotMech::Init(const SpriteRecord* sprite, uint8_t skillValue) {
  // A pooled bot may have played a match before; what it built then goes first.
  ReleaseContainers();
  // Cleared only after the lists are gone, since these point into the records.
  records = {};
  droneTarget = {};
  threatCount = 0;
  dodgeX = dodgeY = 0;
  currentEnemy = leadAlly = escort = nullptr;
  itemTarget = ownOrb = enemyOrb = nullptr;
  SetSpriteRecord(sprite);
  item.Clear();
  events = QueueCreate(kEventQueueRecords, sizeof(BotEvent), true);
  SetSkill(skillValue == kRandomSkill ? static_cast<uint8_t>(std::rand() % kSkillLevels) : skillValue);
  Game* game = MatchGame();
  const uint32_t gameType = game != nullptr ? game->matchSettings.gameType : kGameDeathmatch;
  // Stays null in game types without a set-up of their own.
  thinkRoutine = nullptr;
  if (gameType == kGameDeathmatch || gameType == kGameLastManStanding)
    DeathmatchSetUp();
  else if (gameType == kGameCaptureTheOrbType)
    CtoSetUp();
  BuildSectorItems();
  pathStack = ValueStackCreate(kPathStackEntries);
  PickWeaponOrder();
  freeRecords = ValueStackCreate(kEnemyRecords);
  // Puts every index from 0 to 14 on the free stack. RebuildLists takes a record by popping its
  // index, so an index must be either here or in use by one list, never both.
  for (uint32_t i = 0; i < kEnemyRecords; ++i) ValueStackPush(freeRecords, i);
  enemyCursor = allyCursor = 0;
  enemies = PtrArrayCreate(kEnemyRecords, nullptr, RecordCompare, RecordMatch);
  pathColumn = pathRow = -1;
  x = y = kStartPosition;
  weaponCheckTime = actionDeadline = 0;
  action = kActionAttack;
  previousAction = kActionAttack;
  itemPreference = kPreferWeapons;
  sector = -1;
  neighbourCursor = 0;
  pathActive = 0;
  rethink = 0;
  DrawName();
}

// Copies the row's values into the bot, so writing skill directly would leave the ranges and
// timings of the old level in force.
void BotMech::SetSkill(uint8_t value) {
  skill = value;
  const BotSkill& row = SkillRow(skill);
  aimErrorDivisor = row.aimErrorDivisor;
  dashCooldown = row.dashCooldownSeconds;
  fireRange2 = row.fireRange2;
  threatRange2 = row.threatRange2;
}

void BotMech::DeathmatchSetUp() {
  thinkRoutine = &BotMech::DeathmatchThink;
  personality.fill(static_cast<uint8_t>(kActionAttack));
}

void BotMech::CtoSetUp() {
  botState = kRoleDefender;
  thinkRoutine = &BotMech::CtoThink;
  healthThreshold = kCtoHealthThreshold;
  weaponThreshold = kCtoWeaponThreshold;
  // The personality is not drawn on in team play, but an action's fallback may still pick
  // from it: attacks then, as in Deathmatch.
  personality.fill(static_cast<uint8_t>(kActionAttack));
  // A bot without a team gets no ally list, which RebuildLists checks before filling it.
  if (team != 0) allies = PtrArrayCreate(kEnemyRecords, nullptr, RecordCompare, RecordMatch);
  Game* game = MatchGame();
  if (game == nullptr) return;
  // Stops at the first block, so the orbs are expected before the blocks in the object list.
  for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind != kKindBlock; o = o->list.next) {
    if (o->kind != kKindUnit || o->subtype != kOrbSubtype) continue;
    (o->Team() == team ? ownOrb : enemyOrb) = o;
  }
  const uint32_t code = team == 2 ? kGuardCodeTeam2 : kGuardCodeTeam1;
  uint32_t count = 0;
  // Counted first so that the array is created with exactly the room the second walk needs.
  for (NavWaypoint* w = game->navGrid.Waypoints(); w != nullptr; w = w->next)
    if (w->code == code) ++count;
  if (count == 0) return;
  guardPoints = PtrArrayCreate(count, nullptr, WaypointCodeBefore, SameWaypointCode);
  for (NavWaypoint* w = game->navGrid.Waypoints(); w != nullptr; w = w->next)
    if (w->code == code) PtrArrayInsert(guardPoints, w, false);
}

// Records the pickups of each sector once, for the whole match. An item that is inactive now is
// listed as well, which is why searches by kind test the active field later.
void BotMech::BuildSectorItems() {
  Game* game = MatchGame();
  if (game == nullptr) return;
  const int count = game->sectors.Grid().Count();
  if (count <= 0) return;
  sectorItems = new (std::nothrow) SectorItems[static_cast<size_t>(count)];
  // Without memory the count stays 0, and the bot plays on without finding items.
  if (sectorItems == nullptr) return;
  sectorItemCount = static_cast<uint32_t>(count);
  for (int s = 0; s < count; ++s) {
    SectorItems& entry = sectorItems[s];
    entry.sector = s;
    uint32_t items = 0;
    ForEachInSector(*game, s, [&](GameObject& o) {
      // This condition must stay the same as that of the insert below, or the array's size would
      // not match what goes in.
      if (o.kind == kKindMapFeature && o.subtype >= kFirstWeaponPickup) ++items;
    });
    entry.items = PtrArrayCreate(items, nullptr, SubtypeBefore, SameObject);
    ForEachInSector(*game, s, [&](GameObject& o) {
      if (o.kind != kKindMapFeature) return;
      // Flags are gathered from every map feature, also from those too low in subtype to be
      // listed; these add 0.
      entry.flags |= ItemFlag(o.subtype);
      if (o.subtype >= kFirstWeaponPickup) PtrArrayInsert(entry.items, &o, true);
    });
  }
}

// Draws at random until it hits a free name. The bot with id 1 frees all names first, so a new set
// of bots starts from the full table.
void BotMech::DrawName() {
  if (playerId == kFirstBotId) std::memset(g_nameUsed, 0, sizeof g_nameUsed);
  int usedDraws = 0;
  uint32_t index = static_cast<uint32_t>(std::rand()) % kBotNames;
  while (g_nameUsed[index]) {
    // After 36 taken names in a row all are freed. The next draw then succeeds, which keeps the
    // loop from running on when every name is in use.
    if (++usedDraws == kUsedDrawsBeforeClearing) std::memset(g_nameUsed, 0, sizeof g_nameUsed);
    index = static_cast<uint32_t>(std::rand()) % kBotNames;
  }
  g_nameUsed[index] = true;
  std::strncpy(name, kBotNameTable[index], sizeof name - 1);
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
  name[sizeof name - 1] = '\0';
}

// Clears what the bot was doing but keeps its lists, skill and name. The position must be set
// before the call, because the cell and the aim point are derived from it.
void BotMech::Reset() {
  action = kActionNone;
  actionRoutine = nullptr;
  fit = 0;
  stateRoutine = nullptr;
  state = 0;
  ValueStackClear(pathStack);
  // No sector matches -1, so the next Perceive takes the bot's sector as new and starts again at
  // the first neighbour.
  sector = -1;
  neighbourCursor = 0;
  currentEnemy = leadAlly = nullptr;
  droneTarget.object = nullptr;
  // Must go to 0 with the object: an old high score would keep new drones from being chosen.
  droneTarget.score = 0;
  enemyCursor = 0;
  pathActive = 0;
  rethink = 1;
  previousAction = kActionNone;
  // Cells are 45 px wide: a position of 150 on both axes gives column 3 and row 3, and with 40
  // cells across the index 3 * 40 + 3 = 123.
  cellColumn = static_cast<int32_t>(x * kCellPixelsInverse);
  cellRow = static_cast<int32_t>(y * kCellPixelsInverse);
  const Game* game = MatchGame();
  cellIndex = cellRow * static_cast<int32_t>(game != nullptr ? game->cellsAcross : 0) + cellColumn;
  // The remainder lies between 0 and 49, so the aim point starts 1 to 50 px from the bot on the
  // negative side of each axis.
  aimTargetX = x + static_cast<float>(std::rand() % kAimSpreadPixels - kAimSpreadPixels);
  aimTargetY = y + static_cast<float>(std::rand() % kAimSpreadPixels - kAimSpreadPixels);
  aimX = static_cast<int32_t>(aimTargetX);
  aimY = static_cast<int32_t>(aimTargetY);
  aimErrorRefresh = 0;
  aimMode = 0;
  SelectFireRoutine();
}

// Hands all records back and assigns them anew from the mechs now in the object list.
void BotMech::RebuildLists() {
  // Runs from the end so that a removal does not shift the entries still to be visited.
  for (uint32_t i = PtrArrayCount(enemies); i-- > 0;) {
    void* record = PtrArrayAt(enemies, i);
    // The index is returned only when the removal succeeded, and is the record's offset in the
    // array: &records[3] gives 3.
    if (PtrArrayRemove(enemies, &record) == 1)
      ValueStackPush(freeRecords, static_cast<uint32_t>(static_cast<EnemyRecord*>(record) - records.data()));
  }
  for (uint32_t i = PtrArrayCount(allies); i-- > 0;) {
    void* record = PtrArrayAt(allies, i);
    if (PtrArrayRemove(allies, &record) == 1)
      ValueStackPush(freeRecords, static_cast<uint32_t>(static_cast<EnemyRecord*>(record) - records.data()));
  }
  // These point to records that may be given to other mechs below.
  currentEnemy = leadAlly = escort = nullptr;
  Game* game = MatchGame();
  if (game == nullptr) return;
  auto fill = [&](PtrArray* list, bool mates) {
    // Ends at the first object that is not a mech, so the mechs must lead the object list.
    for (GameObject* o = game->objectList.Head(); o != nullptr && o->kind == kKindMech; o = o->list.next) {
      auto* mech = static_cast<Mech*>(o);
      // With team 0 nobody counts as a mate, so every other mech goes to the enemies.
      if (mech == this || ((team != 0 && mech->team == team) != mates)) continue;
      uint32_t index = 0;
      // A failed pop means that all 15 records, shared by both lists, are in use. Enemies are
      // filled first, and when they run out of records no ally is added.
      if (ValueStackPop(freeRecords, &index)) return false;
      records[index].mech = mech;
      PtrArrayInsert(list, &records[index], false);
    }
    return true;
  };
  if (!fill(enemies, false)) return;
  if (team != 0 && allies != nullptr) fill(allies, true);
}
