/*
 * Checks the plain game object on its own, then the movement step of a moving object in a small
 * world defined here. Sizes, overlaps and sector slots are read straight from objects built on the
 * stack. For movement, a world is installed with SetObjectWorld, and frame rate and game speed are
 * set as globals, so that one step gives an exact position. Those globals outlive a test, so both
 * movement tests put them back at their end.
 */
#include "game/objects/game_object.h"

#include <gtest/gtest.h>

#include "base/frame_clock.h"
#include "game/objects/moving_object.h"

namespace {

TEST(GameObject, ConstructionTakesSizesFromTheSpriteRecord) {
  const SpriteRecord row{3, 4, 10, 20, nullptr};
  GameObject o(kKindProjectile, 5, &row);
  EXPECT_EQ(o.kind, 2u);
  EXPECT_EQ(o.subtype, 5u);
  EXPECT_FLOAT_EQ(o.halfWidth, 10);
  EXPECT_FLOAT_EQ(o.halfHeight, 20);
  // 15 is the mean of the half sizes 10 and 20, so a radius taken from one side alone would fail
  // here.
  EXPECT_FLOAT_EQ(o.radius, 15);
  EXPECT_EQ(o.active, 0);
  EXPECT_EQ(o.collidable, 1);
  EXPECT_EQ(o.remove, 0);
  // 255 marks a free slot: a new object is filed in no sector.
  for (uint8_t id : o.sectorIds) EXPECT_EQ(id, 255);
  o.SetSpriteRecord(nullptr);  // a null record changes only the pointer
  EXPECT_FLOAT_EQ(o.halfWidth, 10);
  GameObject bare(kKindBlock, 0, nullptr);
  EXPECT_FLOAT_EQ(bare.radius, 0);
  bare.Draw();  // no sprite: draws nothing and does not crash
}

TEST(GameObject, BoxesTouchingOverlapCirclesTouchingDoNot) {
  const SpriteRecord row{0, 0, 10, 10, nullptr};
  GameObject a(0, 0, &row), b(0, 0, &row);
  struct Case {
    float bx, by;
    bool box, circle;
  };
  // Both half sizes are 10, so the boxes reach each other up to 20 apart on each axis. At (20, 20)
  // the corners touch while the centres are about 28.3 apart, too far for the circles.
  const Case kCases[] = {
      {20, 0, true, false},  // edge to edge; centres 20 apart = radius sum
      {20.5f, 0, false, false},
      {19, 0, true, true},
      {20, 20, true, false},  // corner to corner
  };
  for (const auto& c : kCases) {
    b.x = c.bx, b.y = c.by;
    EXPECT_EQ(a.BoxOverlap(b), c.box) << c.bx << "," << c.by;
    EXPECT_EQ(a.CircleOverlap(b), c.circle) << c.bx << "," << c.by;
  }
}

TEST(GameObject, CellSlots) {
  GameObject o(0, 0, nullptr);
  EXPECT_EQ(o.NextCellSlot(), -1);  // filed nowhere: -1 at once, cursor stays 0
  EXPECT_EQ(o.slotCursor, 0);
  EXPECT_EQ(o.FreeCellSlot(), 0);
  o.sectorIds[0] = 7;
  o.sectorIds[2] = 9;
  EXPECT_EQ(o.FreeCellSlot(), 1);
  EXPECT_EQ(o.FindCellSlot(9), 2);
  EXPECT_EQ(o.FindCellSlot(8), -1);
  // The walk returns sector ids, not slot numbers, and skips the free slot 1. The -1 at its end
  // also rewinds the cursor, so the next walk starts afresh.
  EXPECT_EQ(o.NextCellSlot(), 7);
  EXPECT_EQ(o.NextCellSlot(), 9);
  EXPECT_EQ(o.NextCellSlot(), -1);
  EXPECT_EQ(o.slotCursor, 0);
  o.sectorIds[1] = o.sectorIds[3] = 1;
  EXPECT_EQ(o.FreeCellSlot(), -1);
  o.ResetLinks();
  EXPECT_EQ(o.FreeCellSlot(), 0);
}

class FlatWorld : public ObjectWorld {
public:
  float MapWidth() const override { return 630; }
  float MapHeight() const override { return 630; }
  // Only counts the calls, which shows whether a step filed the object.
  void InsertInSector(GameObject*) override { ++filed; }
  int filed = 0;
};

TEST(MovingObject, MovementStepScalesByGameSpeedAndLeavesTheMap) {
  FlatWorld world;
  SetObjectWorld(&world);
  FrameRate = 50;
  struct Case {
    float x, vx;
    uint32_t speed;
    float nowX;
    bool removed;
  };
  const Case kCases[] = {
      {100, 1, 100, 102, false},  // 100 / 50 per frame
      {100, 1, 0, 100, false},    // game speed 0: nothing moves
      {628, 1, 100, 630, true},   // exactly the width is outside
      {2, -1, 100, 0, false},     // exactly 0 is inside
      {1, -1, 100, -1, true},
  };
  for (const auto& c : kCases) {
    GameSpeedPercent = c.speed;
    MovingObject o(kKindProjectile, 0, nullptr);
    o.x = c.x, o.y = 300, o.velocityX = c.vx;
    world.filed = 0;
    o.Move();
    EXPECT_FLOAT_EQ(o.previousX, c.x);
    EXPECT_FLOAT_EQ(o.x, c.nowX);
    EXPECT_EQ(o.remove != 0, c.removed) << c.x;
    // An object that has left the map is marked for removal and must not be filed in a sector.
    EXPECT_EQ(world.filed, c.removed ? 0 : 1);
  }
  GameSpeedPercent = kDefaultGameSpeedPercent;
  FrameRate = kStartFrameRate;
  SetObjectWorld(nullptr);
}

TEST(MovingObject, LeavingTheMapUpOrDownIsAlsoRemoval) {
  // The map is taller than it is wide, so a vertical check against the width of 630 would wrongly
  // remove the object at 1258.
  class TallWorld : public FlatWorld {
  public:
    float MapHeight() const override { return 1260; }
  } world;
  SetObjectWorld(&world);
  FrameRate = 100;
  GameSpeedPercent = 50;  // half speed: a velocity of 2 moves 1 pixel in a frame at 100 fps
  struct Case {
    float y, vy;
    float nowY;
    bool removed;
  };
  const Case kCases[] = {
      {1258, 2, 1259, false},
      {1259, 2, 1260, true},  // the height itself is outside
      {1, -2, 0, false},
      {0.5f, -2, -0.5f, true},
  };
  for (const auto& c : kCases) {
    MovingObject o(kKindUnit, 0, nullptr);
    o.x = 600, o.y = c.y, o.velocityY = c.vy;
    world.filed = 0;
    o.Update();  // a moving object's update is its movement step
    EXPECT_FLOAT_EQ(o.previousY, c.y);
    EXPECT_FLOAT_EQ(o.y, c.nowY);
    EXPECT_FLOAT_EQ(o.x, 600);
    EXPECT_EQ(o.remove != 0, c.removed) << c.y;
    EXPECT_EQ(world.filed, c.removed ? 0 : 1);
  }
  GameSpeedPercent = kDefaultGameSpeedPercent;
  FrameRate = kStartFrameRate;
  SetObjectWorld(nullptr);
}

}  // namespace
