// The fighting actions of a bot: closing in, chasing and intercepting an enemy, strafing
// while it is in sight, and retreating from one too close.
#include <cstdlib>

#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"

namespace {

constexpr double kAttackNear2 = 28224;   // 168 px
constexpr double kRetreatFar2 = 640000;  // 800 px
constexpr double kActionSeconds = 7;
constexpr float kProbePixels = 30;
constexpr int32_t kChaseSlackCells = 4;
constexpr int32_t kInterceptSlackCells = 6;
// Negative because InterceptStep subtracts the product: the point then lies ahead of the enemy,
// not behind.
constexpr float kInterceptLead = -4.2f;
constexpr int8_t kModeChase = 1, kModeIntercept = 2, kModeRandom = -1;
constexpr int kAttackModes = 3;
constexpr int8_t kPickRoam = 2;

}  // namespace

// Sets up one of three routines: mode 0 walks to the enemy and strafes on sight, mode 1 chases,
// mode 2 cuts it off, and -1 draws among them. Without an enemy it returns false, on which
// SetAction turns to travelling.
bool BotMech::Attack(int8_t mode) {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    rethink = 1;
    action = kActionNone;
    actionRoutine = nullptr;
    return false;
  }
  if (mode == kModeRandom) mode = static_cast<int8_t>(std::rand() % kAttackModes);
  const Mech& enemy = *currentEnemy->mech;
  if (mode == kModeChase) {
    goal = {enemy.cellColumn, enemy.cellRow};
    PlanPath(goal);
    actionRoutine = &BotMech::ChaseStep;
  } else if (mode == kModeIntercept) {
    // No path is planned here, since InterceptStep works out its own goal from the enemy's
    // direction.
    goal = {0, 0};
    actionRoutine = &BotMech::InterceptStep;
  } else {
    goal = {enemy.cellColumn, enemy.cellRow};
    PlanPath(goal);
    actionRoutine = &BotMech::AttackStep;
  }
  action = kActionAttack;
  actionDeadline = GameTime + kActionSeconds;
  rethink = 0;
  return true;
}

void BotMech::AttackStep() {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    rethink = 1;
    action = kActionNone;
    return;
  }
  if (currentEnemy->visible != 0 && currentEnemy->sightHit.oneWay != 0) {
    ClearMovement();
    return;
  }
  if (currentEnemy->distance2 < kAttackNear2) SetAction(kActionRetreat);
  // SetAction may have started another action, so the enemy is checked again before use. The rest
  // of this step still runs in the same call, even after a switch to retreat.
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) return;
  if (currentEnemy->visible != 0) {
    // In sight of the enemy the path is dropped and the movement commands take over. Skill 0
    // stands still instead of strafing.
    pathActive = 0;
    if (skill == 0) {
      ClearMovement();
      return;
    }
    Strafe();
    return;
  }
  // Out of sight, a new path goes to the enemy's present cell, but only once the old one has
  // ended.
  if (pathActive == 0) {
    goal = {currentEnemy->mech->cellColumn, currentEnemy->mech->cellRow};
    PlanPath(goal);
  }
}

// Keeps the strafe going, turning it back where a wall stands within 30 px of the box.
void BotMech::Strafe() {
  if (commands & CommandBits::kMoveUp) {
    if (!Clear({x, top + kProbePixels}, kTraceStopAtFirst))
      commands = (commands & ~CommandBits::kMoveUp) | CommandBits::kMoveDown;
  } else if (commands & CommandBits::kMoveDown) {
    if (!Clear({x, bottom - kProbePixels}, kTraceStopAtFirst))
      commands = (commands & ~CommandBits::kMoveDown) | CommandBits::kMoveUp;
  }
  if (commands & CommandBits::kMoveRight) {
    if (!Clear({right + kProbePixels, y}, kTraceStopAtFirst))
      commands = (commands & ~CommandBits::kMoveRight) | CommandBits::kMoveLeft;
  } else if (commands & CommandBits::kMoveLeft) {
    if (!Clear({left - kProbePixels, y}, kTraceStopAtFirst))
      commands = (commands & ~CommandBits::kMoveLeft) | CommandBits::kMoveRight;
  }
}

void BotMech::ChaseStep() {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    PickAction(kPickRoam);
    return;
  }
  const NavCell enemyCell{currentEnemy->mech->cellColumn, currentEnemy->mech->cellRow};
  // The path is kept while the enemy is within 4 cells of the goal on both axes. With the goal in
  // column 10, an enemy in column 14 changes nothing and one in column 15 brings a new path.
  if (std::abs(goal.column - enemyCell.column) <= kChaseSlackCells &&
      std::abs(goal.row - enemyCell.row) <= kChaseSlackCells)
    return;
  // Each new path also renews the deadline, so a chase can outlast 7 seconds while the enemy keeps
  // moving away from the goal.
  actionDeadline = GameTime + kActionSeconds;
  rethink = 0;
  goal = enemyCell;
  PlanPath(goal);
}

void BotMech::InterceptStep() {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    PickAction(kPickRoam);
    return;
  }
  const Mech& enemy = *currentEnemy->mech;
  const Game* game = MatchGame();
  const int32_t columns = game != nullptr ? game->navGrid.Width() : 0;
  const int32_t rows = game != nullptr ? game->navGrid.Height() : 0;
  auto ahead = [](int32_t cell, float direction, int32_t size) {
    // Subtracting the negative lead moves forward. From cell 10, direction 1 gives 14 and 0.5
    // gives 12. In a grid of 64, cell 62 would reach 66 and is held at 63.
    int32_t v = cell - static_cast<int32_t>(direction * kInterceptLead);
    if (v >= size) v = size - 1;
    // Comes after the upper limit, so a size of 0, which gives -1 there, also ends at 1.
    if (v < 0) v = 1;
    return v;
  };
  const NavCell point{ahead(enemy.cellColumn, enemy.directionX, columns), ahead(enemy.cellRow, enemy.directionY, rows)};
  if (pathActive != 0 && std::abs(goal.column - point.column) <= kInterceptSlackCells &&
      std::abs(goal.row - point.row) <= kInterceptSlackCells)
    return;
  actionDeadline = GameTime + kActionSeconds;
  rethink = 0;
  goal = point;
  PlanPath(goal);
  // A point ahead that no path reaches (a wall, say) would hold the bot where it stands.
  if (pathActive == 0) {
    // The enemy's own cell normally lies within 4 cells of the point ahead, inside the slack of 6,
    // so this path is kept on the following steps.
    goal = {enemy.cellColumn, enemy.cellRow};
    PlanPath(goal);
  }
}

// Leaves action alone, as SetAction has already switched it. The path is dropped because
// RetreatStep steers by the movement commands.
bool BotMech::Retreat() {
  if (currentEnemy == nullptr) return false;
  actionRoutine = &BotMech::RetreatStep;
  pathActive = 0;
  actionDeadline = GameTime + kActionSeconds;
  rethink = 0;
  return true;
}

void BotMech::RetreatStep() {
  if (currentEnemy == nullptr || currentEnemy->mech == nullptr) {
    PickAction(kPickRoam);
    return;
  }
  if (currentEnemy->sightHit.oneWay != 0) {
    ClearMovement();
    return;
  }
  if (currentEnemy->distance2 > kRetreatFar2) {
    // Far enough away, the bot only asks for a new pick; the action itself stays until that pick
    // replaces it.
    rethink = 1;
    return;
  }
  if (currentEnemy->distance2 == kRetreatFar2) {
    rethink = 1;
    action = kActionNone;
    ClearMovement();
    return;
  }
  const Game* game = MatchGame();
  if (game == nullptr) return;
  const NavCell here = OwnCell();
  const NavCell away =
      game->navGrid.PickNeighbour(here, {currentEnemy->mech->cellColumn, currentEnemy->mech->cellRow}, true);
  // Only the signs of these differences matter: they tell which way to press on each axis.
  const int32_t dx = away.column - here.column, dy = away.row - here.row;
  bool xBlocked = false, yBlocked = false;
  // A side is probed only if it matters: the one being moved to, or both when the column does not
  // change. A side left unprobed counts as clear.
  const bool rightClear = dx >= 0 ? Clear({right + kProbePixels, y}, kTraceStopAtFirst) : true;
  const bool leftClear = dx <= 0 ? Clear({left - kProbePixels, y}, kTraceStopAtFirst) : true;
  if (dx > 0) {
    if (rightClear)
      commands = (commands | CommandBits::kMoveRight) & ~CommandBits::kMoveLeft;
    else
      xBlocked = true;
  } else if (dx < 0) {
    if (leftClear)
      commands = (commands | CommandBits::kMoveLeft) & ~CommandBits::kMoveRight;
    else
      xBlocked = true;
  } else {
    commands &= ~(CommandBits::kMoveLeft | CommandBits::kMoveRight);
    // With no sideways step to make, a wall on either side is enough to count the axis as blocked.
    xBlocked = !rightClear || !leftClear;
  }
  const bool downClear = dy <= 0 ? Clear({x, bottom - kProbePixels}, kTraceStopAtFirst) : true;
  const bool upClear = dy >= 0 ? Clear({x, top + kProbePixels}, kTraceStopAtFirst) : true;
  if (dy < 0) {
    if (downClear)
      commands = (commands | CommandBits::kMoveDown) & ~CommandBits::kMoveUp;
    else
      yBlocked = true;
  } else if (dy > 0) {
    if (upClear)
      commands = (commands | CommandBits::kMoveUp) & ~CommandBits::kMoveDown;
    else
      yBlocked = true;
  } else {
    commands &= ~(CommandBits::kMoveUp | CommandBits::kMoveDown);
    yBlocked = !downClear || !upClear;
  }
  // One open axis is enough to keep retreating. With a wall to the right at dx = 1 and another
  // above at dy = 0, both are blocked and the bot turns to attack. Movement is cleared last, so no
  // earlier move command carries over into the new action.
  if (xBlocked && yBlocked) {
    SetAction(kActionAttack);
    ClearMovement();
  }
}
