/*
 * Drives the orb between resting, being carried, lying dropped and walking home. Update follows a
 * carrier if there is one; otherwise the state of the home base decides whether the orb walks or
 * lies still. Animate, Move and UpdateCell then run in that order, so that cell matches the new
 * position. FindPathHome fills path, NextWaypoint takes cells from it by counting pathIndex down,
 * and FollowPath heads for targetCell.
 */
#include "game/units/orb.h"

#include <algorithm>
#include <cmath>

#include "base/frame_clock.h"
#include "game/features/orb_base.h"
#include "game/game.h"
#include "game/maps/map_objects.h"
#include "game/match_game.h"
#include "game/mechs/mech.h"

namespace {

constexpr float kCellPixelsF = 45;
constexpr double kTugSeconds = 1.5;
constexpr float kTugSpeed = 6.2f;
constexpr float kWalkSpeed = 2.1f;

// Column 2 gives x = 2 * 45 + 22.5 = 112.5.
WorldPoint CellCentre(uint32_t column, uint32_t row) {
  return {static_cast<float>(column) * kCellPixelsF + kCellPixelsF / 2,
          static_cast<float>(row) * kCellPixelsF + kCellPixelsF / 2};
}

}  // namespace

Orb::Orb(uint32_t teamValue, const SpriteRecord* sprite)
    : MovingObject(kKindUnit, kOrbSubtype, sprite), team(teamValue) {
  active = 1;
}

long Orb::FrameCount() const {
  return spriteRecord != nullptr && spriteRecord->sprite != nullptr ? spriteRecord->sprite->GetNumFrames() : 0;
}

void Orb::PlaceAtCell(uint32_t column, uint32_t row) {
  const WorldPoint at = CellCentre(column, row);
  x = previousX = at.x;
  y = previousY = at.y;
  cell.column = column;
  cell.row = row;
  if (Game* game = MatchGame()) cell.index = row * game->cellsAcross + column;
  // Walking home from here goes nowhere until a path is found.
  targetCell = cell;
  path[0] = cell.index;
}

void Orb::PickUp(Mech* mech) {
  if (mech == nullptr || carrier != nullptr) return;
  // On its base only another team can lift the orb; away from it this check lets its own team
  // carry it too.
  if (state == kOrbAtHome && mech->team == team) return;
  carrier = mech;
  state = kOrbCarried;
  velocityX = velocityY = 0;
}

void Orb::ReturnHome() {
  state = kOrbAtHome;
  if (homeBase != nullptr) {
    PlaceAtCell(homeBase->column, homeBase->row);
    homeBase->state = kBaseQuiet;
  }
  nextTug = 0;
  carrier = nullptr;
  // Index 0 is the entry PlaceAtCell has just set to the home cell, so a walk started without a
  // new path stays there.
  pathIndex = 0;
  velocityX = velocityY = 0;
  // Has to follow PlaceAtCell, since the orb may have jumped across the map.
  if (ObjectWorld* world = CurrentObjectWorld()) world->InsertInSector(this);
}

void Orb::Update() {
  if (carrier != nullptr) {
    if (carrier->active == 0) {
      // The path is searched once, when the carrier is gone, from the cell stored by the last
      // Update. Later Updates only follow it, and only while the base is alerted.
      FindPathHome();
      carrier = nullptr;
      return;
    }
    FollowCarrier();
  } else if (homeBase != nullptr && homeBase->state == kBaseAlerted) {
    state = kOrbWalkingHome;
    FollowPath();
  } else if (homeBase != nullptr && homeBase->state == kBaseInvaded) {
    state = kOrbDropped;
    // It lies where it is, even if it was walking home.
    velocityX = velocityY = 0;
  }
  Animate();
  Move();
  UpdateCell();
}

void Orb::FollowCarrier() {
  x = carrier->x;
  y = carrier->y;
  // Tugs come at least 1.5 seconds apart, and only while the base is alerted.
  if (homeBase == nullptr || homeBase->state != kBaseAlerted || GameTime <= nextTug) return;
  nextTug = GameTime + kTugSeconds;
  // One past the last frame, which the sprite base does not draw: the orb blinks out.
  frame = static_cast<int8_t>(FrameCount());
  // The pull is added to the carrier's own velocity. With the base 300 across and 400 up the
  // length is 500, so the carrier gains 3.72 and 4.96.
  const float dx = homeBase->x - x, dy = homeBase->y - y, length = std::hypot(dx, dy);
  if (length <= 0) return;
  carrier->velocityX += dx / length * kTugSpeed;
  carrier->velocityY += dy / length * kTugSpeed;
}

// Plays the frames back and forth: with four frames the order is 0, 1, 2, 3, 2, 1, 0, 1. The same
// timer turns the orb by 2 degrees per step.
void Orb::Animate() {
  constexpr double kFrameSeconds = 0.025;
  constexpr int16_t kTurnDegrees = 2;
  if (GameTime < frameTime) return;
  frameTime = GameTime + kFrameSeconds;
  const long count = FrameCount();
  if (count <= 1) {
    frame = 0;
  } else if (animationForwards != 0) {
    if (frame + 1 < count) {
      frame = static_cast<int8_t>(frame + 1);
    } else {
      animationForwards = 0;
      // The minimum covers both ways of getting here: from the last frame, 3 of 4, it steps back
      // to 2, and from the blink frame 4 it returns to 3.
      frame = static_cast<int8_t>(std::min<long>(frame, count) - 1);
    }
  } else if (frame > 0) {
    frame = static_cast<int8_t>(frame - 1);
  } else {
    animationForwards = 1;
    frame = 1;
  }
  heading = static_cast<int16_t>(heading + kTurnDegrees);
  if (heading > 360) heading = 0;
}

void Orb::Move() {
  MovingObject::Move();
  if (remove == 0) return;
  remove = 0;
  ReturnHome();
}

// The inverse of CellCentre: the cast drops the fraction, so x = 112.5 gives 2.5 and column 2.
void Orb::UpdateCell() {
  constexpr float kPerCell = 1.0f / kCellPixelsF;
  cell.column = static_cast<uint32_t>(x * kPerCell);
  cell.row = static_cast<uint32_t>(y * kPerCell);
  const Game* game = MatchGame();
  cell.index = cell.row * (game != nullptr ? game->cellsAcross : 0) + cell.column;
}

void Orb::Draw() {
  if (spriteRecord == nullptr || spriteRecord->sprite == nullptr) return;
  const auto frameNumber = static_cast<unsigned short>(static_cast<int16_t>(frame));
  spriteRecord->sprite->RotateBlt(SpriteDrawX(*this), SpriteDrawY(*this), heading, frameNumber);
}

void Orb::FindPathHome() {
  Game* game = MatchGame();
  if (game == nullptr || homeBase == nullptr) return;
  const NavCell from{static_cast<int32_t>(cell.column), static_cast<int32_t>(cell.row)};
  const NavCell home{static_cast<int32_t>(homeBase->column), static_cast<int32_t>(homeBase->row)};
  if (!game->navGrid.FindCellPath(from, home)) {
    // No way home: the orb stays where it lies rather than following an old path.
    pathIndex = -1;
    targetCell = cell;
    return;
  }
  // Waypoints are taken from the returned index down to path[0], so path[0] is the last cell
  // walked to. The first is taken at once, so that targetCell no longer refers to an earlier walk.
  pathIndex = game->navGrid.GetCellPath(path);
  NextWaypoint();
}

bool Orb::NextWaypoint() {
  if (pathIndex < 0) return false;
  const Game* game = MatchGame();
  const int32_t width = game != nullptr ? game->navGrid.Width() : 0;
  // A grid that did not load has no cells to walk to.
  if (width <= 0) return false;
  const uint32_t index = path[static_cast<size_t>(pathIndex)];
  // Splits the index by the grid width: at width 40, index 85 is column 5, row 2.
  targetCell = {index, index % static_cast<uint32_t>(width), index / static_cast<uint32_t>(width)};
  --pathIndex;
  return true;
}

void Orb::FollowPath() {
  // A new waypoint is taken only inside the current target cell. cell.index is built from
  // cellsAcross and targetCell.index from the grid width, so the comparison relies on the two
  // being equal.
  if (cell.index == targetCell.index && !NextWaypoint()) {
    // Entering the home cell is not yet touching the base at its centre: walk on to it. Short of
    // home (no way there) a kept velocity would carry the orb on.
    if (homeBase != nullptr && targetCell.column == homeBase->column && targetCell.row == homeBase->row)
      ArriveAt(homeBase->x, homeBase->y);
    else
      velocityX = velocityY = 0;
    return;
  }
  const WorldPoint to = CellCentre(targetCell.column, targetCell.row);
  HeadFor(to.x, to.y, kWalkSpeed);
}

void Orb::ArriveAt(float toX, float toY) {
  // Distance covered in one frame per unit of velocity. At 100 percent and 50 frames a second it
  // is 2, so a walking step is 4.2 pixels; with 3 pixels left the velocity becomes 1.5, which
  // lands exactly on the spot.
  const double scale = static_cast<double>(GameSpeedPercent) / FrameRate;
  const float dx = toX - x, dy = toY - y;
  // Within one step it lands on the spot and stays, rather than stepping past it and back.
  if (scale <= 0 || std::hypot(dx, dy) > kWalkSpeed * scale) {
    HeadFor(toX, toY, kWalkSpeed);
    return;
  }
  velocityX = static_cast<float>(dx / scale);
  velocityY = static_cast<float>(dy / scale);
}

void Orb::HeadFor(float toX, float toY, float speedValue) {
  const float dx = toX - x, dy = toY - y, length = std::hypot(dx, dy);
  // Already there: stopping also avoids dividing by zero.
  if (length <= 0) {
    velocityX = velocityY = 0;
    return;
  }
  velocityX = dx / length * speedValue;
  velocityY = dy / length * speedValue;
}
