// A bot's paths over the navigation grid: planning one, loading its next waypoint (skipping
// one it can already see past), walking it with corner probes, and the dodge away from a
// shot's line.
#include "base/frame_clock.h"
#include "game/bots/bot_mech.h"
#include "game/bots/bot_tables.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/match_game.h"

namespace {

constexpr double kPathSeconds = 2.5;
constexpr double kSkipSeconds = 0.75;
constexpr int kMostSkipped = 2;
constexpr float kCornerProbePixels = 10;
constexpr uint8_t kStrictEnds = 1;
constexpr int kDirections = 8;

// Clears both directions of the axis before setting one, so steering left from before cannot hold
// opposing bits together. A zero step leaves neither set.
uint32_t SteerAxis(uint32_t commands, int32_t d, uint32_t positive, uint32_t negative) {
  commands &= ~(positive | negative);
  if (d > 0) return commands | positive;
  if (d < 0) return commands | negative;
  return commands;
}

// Sets the second bit even when the first was not set: a bot heading straight right with its upper
// corner blocked gains a downward push.
uint32_t Swap(uint32_t commands, uint32_t from, uint32_t to) { return (commands & ~from) | to; }

}  // namespace

NavCell BotMech::StandingCell() const {
  const Game* game = MatchGame();
  const NavCell here = OwnCell();
  if (game == nullptr) return here;
  const NavGrid& grid = game->navGrid;
  if (!grid.Inside(here) || grid.Cell(here) != kNavWall) return here;
  // A mech pressed against a block may have its centre in a wall cell, where no path starts
  // and no neighbour leads on: it stands in the open cell beside it nearest to its centre.
  NavCell best = here;
  float bestDistance2 = 0;
  for (int direction = 0; direction < kDirections; ++direction) {
    int32_t dc = 0, dr = 0;
    NavDirectionStep(direction, &dc, &dr);
    const NavCell c{here.column + dc, here.row + dr};
    if (!grid.Inside(c) || grid.Cell(c) == kNavWall) continue;
    const float dx = (static_cast<float>(c.column) + 0.5f) * kNavCellPixels - x;
    const float dy = (static_cast<float>(c.row) + 0.5f) * kNavCellPixels - y;
    // While best still equals here no open neighbour has been found, so the first one is taken at
    // any distance. With none open the wall cell itself is returned.
    if (best == here || dx * dx + dy * dy < bestDistance2) {
      best = c;
      bestDistance2 = dx * dx + dy * dy;
    }
  }
  return best;
}

// When no path is found the stack is left empty and pathActive keeps its value, so a caller cannot
// take the call itself as proof of a new path.
void BotMech::PlanPath(NavCell to) {
  ValueStackClear(pathStack);
  Game* game = MatchGame();
  if (game == nullptr || !game->navGrid.FindWaypointPath(StandingCell(), to, kStrictEnds)) return;
  game->navGrid.PushWaypointPath(pathStack);
  LoadPath();
  pathActive = 1;
}

// Makes the next stack entry the current waypoint and restarts its deadline. False means that no
// waypoint was left to take.
bool BotMech::LoadPath() {
  const Game* game = MatchGame();
  if (game == nullptr) return false;
  pathDeadline = GameTime + kPathSeconds;
  if (ValueStackPop(pathStack, &pathCell)) return false;
  // A waypoint in clear sight replaces the one just popped. Only one is passed over this way: the
  // second clear sighting adds its time and ends the loop before the pop, so the deadline is at
  // most 2.5 + 2 * 0.75 = 4 seconds away.
  for (int seen = 0; seen < kMostSkipped;) {
    uint32_t next = 0;
    if (ValueStackPeek(pathStack, &next)) break;
    const NavCell cell = game->navGrid.CellOf(next);
    if (!Clear({cell.column * kNavCellPixels, cell.row * kNavCellPixels}, kTraceStopAtFirst)) break;
    pathDeadline += kSkipSeconds;
    if (++seen == kMostSkipped) break;
    if (ValueStackPop(pathStack, &pathCell)) return false;
  }
  const NavCell at = game->navGrid.CellOf(pathCell);
  pathColumn = at.column;
  pathRow = at.row;
  return true;
}

// True when the walk is over: the last waypoint is reached, time has run out or there is no match.
// False means that the movement bits were steered for this frame.
bool BotMech::FollowPath() {
  const Game* game = MatchGame();
  if (game == nullptr) return true;
  const NavGrid& grid = game->navGrid;
  if (grid.IndexOf(OwnCell()) == pathCell && !LoadPath()) {
    pathActive = 0;
    return true;
  }
  // Tested after the load above, which renews the deadline, so a bot that arrives late still goes
  // on to its next waypoint.
  if (pathDeadline < GameTime) {
    pathActive = 0;
    return true;
  }
  const NavCell here = OwnCell();
  const NavCell standing = StandingCell();
  const NavCell step = standing == here ? grid.PickNeighbour(here, {pathColumn, pathRow}, false) : standing;
  const int32_t dx = step.column - here.column, dy = step.row - here.row;
  commands = SteerAxis(commands, dx, CommandBits::kMoveRight, CommandBits::kMoveLeft);
  commands = SteerAxis(commands, dy, CommandBits::kMoveUp, CommandBits::kMoveDown);
  const float p = kCornerProbePixels;
  auto blocked = [&](WorldPoint from, WorldPoint to) {
    TraceResult hit;
    return !SightTest(from, to, {to.x - from.x, to.y - from.y}, kTraceStopAtFirst, &hit);
  };
  // The probes run 10 px diagonally out from the leading corners. A blocked one pushes the bot
  // across its heading, away from the edge its body would catch on.
  if (dx > 0) {
    if (blocked({right, top}, {right + p, top + p}))
      commands = Swap(commands, CommandBits::kMoveUp, CommandBits::kMoveDown);
    else if (blocked({right, bottom}, {right + p, bottom + p}))
      commands = Swap(commands, CommandBits::kMoveDown, CommandBits::kMoveUp);
  } else if (dx < 0) {
    if (blocked({left, top}, {left - p, top - p}))
      commands = Swap(commands, CommandBits::kMoveUp, CommandBits::kMoveDown);
    else if (blocked({left, bottom}, {left - p, bottom - p}))
      commands = Swap(commands, CommandBits::kMoveDown, CommandBits::kMoveUp);
  }
  if (dy > 0) {
    if (blocked({right, top}, {right + p, top + p})) {
      commands = Swap(commands, CommandBits::kMoveRight, CommandBits::kMoveLeft);
      // Leaves at once, since the test of the other corner could swap the sideways push straight
      // back.
      return false;
    }
    if (blocked({left, top}, {left + p, top + p}))
      commands = Swap(commands, CommandBits::kMoveLeft, CommandBits::kMoveRight);
  } else if (dy < 0) {
    if (blocked({right, bottom}, {right - p, bottom - p})) {
      commands = Swap(commands, CommandBits::kMoveRight, CommandBits::kMoveLeft);
      return false;
    }
    if (blocked({left, bottom}, {left - p, bottom - p}))
      commands = Swap(commands, CommandBits::kMoveLeft, CommandBits::kMoveRight);
  }
  return false;
}

void BotMech::Dodge() {
  // The dodge vector points from the shot's line to the bot, as ConsiderProjectile left it. All
  // movement and dash bits give way to the table's entry for that direction.
  commands = (commands & ~kMovementBits) | kDodgeBits[static_cast<size_t>(DodgeSector(dodgeX, dodgeY))];
}
