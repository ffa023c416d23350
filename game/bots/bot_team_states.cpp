// The nine team states of a bot in Capture The Orb, each run once a frame while installed.
#include <cstdlib>

#include "game/bots/bot_mech.h"
#include "game/bots/bot_orb_view.h"
#include "game/bots/bot_tables.h"
#include "game/input/command_bits.h"

namespace {

constexpr int32_t kGuardReachCells = 14;
// This is 128 squared, so distance2 is compared without a square root.
constexpr double kInterceptRetreat2 = 16384;
constexpr int8_t kRandomAttack = -1, kInterceptAttack = 2;
constexpr int32_t kRecoverSlackCells = 3;
constexpr int32_t kTakeSlackCells = 4;
constexpr int32_t kDashCells = 2;
constexpr float kEscortBehindPixels = 84;
constexpr int32_t kEscortSlackCells = 3;
constexpr float kCellPixelsInverse = 1.0f / 45;

// A gap of exactly the given cells is neither Within nor Beyond: Within needs both axes under it,
// Beyond needs one axis over it.
bool Within(NavCell a, NavCell b, int32_t cells) {
  return std::abs(a.column - b.column) < cells && std::abs(a.row - b.row) < cells;
}
bool Beyond(NavCell a, NavCell b, int32_t cells) {
  return std::abs(a.column - b.column) > cells || std::abs(a.row - b.row) > cells;
}
NavCell CellOf(const Mech& mech) { return {mech.cellColumn, mech.cellRow}; }

}  // namespace

// A guard point is kept until the action is cleared, as FrameInPlay does at the end of the path;
// then a new one is drawn.
void BotMech::StateGuard() {
  if (action != kActionTravel) {
    // A team without guard points watches its own base instead.
    NavCell to;
    if (!RandomGuardPoint(&to)) to = OrbBaseCell(*ownOrb);
    Travel(&to);
  }
  if (action == kActionTravel && currentEnemy != nullptr && currentEnemy->mech != nullptr &&
      Within(CellOf(*currentEnemy->mech), OrbCell(*ownOrb), kGuardReachCells))
    SetState(kStateIntercept);
}

void BotMech::StateIntercept() {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    SetState(kStateGuard);
    return;
  }
  if (currentEnemy->distance2 < kInterceptRetreat2) {
    if (action != kActionRetreat) SetAction(kActionRetreat);
  } else if (action != kActionAttack) {
    Attack(kRandomAttack);
  }
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) return;
  const NavCell enemy = CellOf(*currentEnemy->mech), orb = OrbCell(*ownOrb);
  // Leaving takes more than 14 cells on both axes, while starting took under 14 on both, so an
  // enemy at 20 columns and 5 rows neither starts nor ends an interception.
  if (std::abs(enemy.column - orb.column) > kGuardReachCells && std::abs(enemy.row - orb.row) > kGuardReachCells)
    SetState(kStateGuard);
}

void BotMech::StateReturnToBase() {
  if (OrbBaseState(*ownOrb) == kBaseAlerted) {
    SetState(kStateChaseCarrier);
    return;
  }
  if (action == kActionGoToBase) return;
  PlanPath(OrbBaseCell(*ownOrb));
  action = kActionGoToBase;
  actionRoutine = nullptr;
}

void BotMech::StateRecoverOrb() {
  if (action != kActionTravel) {
    goal = OrbCell(*ownOrb);
    PlanPath(goal);
    action = kActionTravel;
    actionRoutine = nullptr;
    return;
  }
  // Clearing the action makes the next call plan to the orb's new cell; a drift of up to 3 cells
  // keeps the old path.
  if (Beyond(goal, OrbCell(*ownOrb), kRecoverSlackCells)) action = kActionNone;
}

void BotMech::StateCarryHome() {
  if (action == kActionGoToBase) return;
  PlanPath(OrbBaseCell(*ownOrb));
  action = kActionGoToBase;
  actionRoutine = &BotMech::TravelStep;
}

void BotMech::StateChaseCarrier() {
  Mech* carrier = OrbCarrier(*ownOrb);
  // Low health does not make a chasing bot unfit, so unfit here means short of weapons, and its
  // item fetch is left running.
  if (carrier == nullptr || fit == 0 || carrier->team == team) return;
  if (action == kActionAttack && currentEnemy != nullptr && currentEnemy->mech == carrier) return;
  EnemyRecord key;
  key.mech = carrier;
  currentEnemy = static_cast<EnemyRecord*>(PtrArrayFind(enemies, &key, RecordMatch));
  Attack(kInterceptAttack);
}

void BotMech::StateRaidBase() {
  // Travel and retreat are allowed to finish; other actions, attack included, give way to the
  // trip.
  if (action == kActionTravel || action == kActionRetreat) return;
  goal = OrbBaseCell(*enemyOrb);
  Travel(&goal);
}

void BotMech::StateTakeOrb() {
  const NavCell orb = OrbCell(*enemyOrb);
  if (action != kActionTravel) {
    goal = orb;
    PlanPath(goal);
    action = kActionTravel;
    actionRoutine = nullptr;
    return;
  }
  if (Beyond(goal, orb, kTakeSlackCells)) {
    action = kActionNone;
    return;
  }
  if (std::abs(goal.column - orb.column) >= kDashCells && std::abs(goal.row - orb.row) >= kDashCells) return;
  const float dx = enemyOrb->x - x, dy = enemyOrb->y - y;
  // The dash follows the longer axis, vertical on a tie, with y growing upward: dx -30 and dy 20
  // dash left.
  if (std::abs(dy) >= std::abs(dx))
    commands |= dy >= 0 ? CommandBits::kDashUp : CommandBits::kDashDown;
  else
    commands |= dx >= 0 ? CommandBits::kDashRight : CommandBits::kDashLeft;
}

void BotMech::StateEscort() {
  if (escort == nullptr || escort->mech == nullptr || escort->mech->active == 0) {
    action = kActionNone;
    stateRoutine = nullptr;
    state = 0;
    return;
  }
  if (fit == 0) return;
  const Mech& carrier = *escort->mech;
  // The two directions add up: with both of length 1 along +x, a carrier at x 1000 gives 1000 -
  // 168 = 832, which is column 18.
  const float px = carrier.x - kEscortBehindPixels * (carrier.aimDirectionX + carrier.directionX);
  const float py = carrier.y - kEscortBehindPixels * (carrier.aimDirectionY + carrier.directionY);
  const NavCell cell{static_cast<int32_t>(px * kCellPixelsInverse), static_cast<int32_t>(py * kCellPixelsInverse)};
  // While a path runs, its goal is the measure, so it is replanned only when the spot has moved
  // more than 3 cells from it; without a path, a bot already near stays put.
  const NavCell from = pathActive != 0 ? goal : OwnCell();
  if (!Beyond(cell, from, kEscortSlackCells)) return;
  goal = cell;
  PlanPath(goal);
  actionRoutine = nullptr;
}
