// Dashes into walls as the maps cut them (45-pixel rows and columns, split where sectors
// meet, and a lone pillar), straight and slanting, at the frame rates the game runs: the mech
// stops at the wall, never sinks into or through it, and walks away afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/input/command_bits.h"
#include "tests/game_mechs/mech_match.h"

namespace {

using mech_test::MechMatch;

constexpr float kHalf = 22.5f;  // the mech's and a wall row's half size

struct BlockShape {
  float x, y, halfWidth, halfHeight;
};

// Runs as long as a sector, as the maps have them: a horizontal wall over the whole width split
// at x 630 and a vertical one over y 0-1080 split at y 630; and a pillar.
constexpr BlockShape kBlocks[] = {
    {315, 1147.5f, 315, kHalf}, {945, 1147.5f, 315, kHalf}, {1147.5f, 315, kHalf, 315},
    {1147.5f, 855, kHalf, 225}, {200, 300, kHalf, kHalf},
};

enum Heading { kUp, kDown, kLeft, kRight };

struct Approach {
  const char* what;
  float x, y;  // where the mech starts at the least, 30 px from the wall
  Heading heading;
  float face;                // the farthest the mech's centre may go along its heading in front of the wall
  float alongMin, alongMax;  // the wall's extent across the heading
};

constexpr Approach kApproaches[] = {
    {"up into the split row", 630, 1072.5f, kUp, 1102.5f, 0, 1260},
    {"down onto the split row", 630, 1222.5f, kDown, 1192.5f, 0, 1260},
    {"right into the split column", 1072.5f, 630, kRight, 1102.5f, 0, 1080},
    {"left into the split column", 1222.5f, 630, kLeft, 1192.5f, 0, 1080},
    {"up into the pillar", 200, 225, kUp, 255, 177.5f, 222.5f},
    {"right into the pillar", 125, 300, kRight, 155, 277.5f, 322.5f},
};

bool Vertical(Heading h) { return h == kUp || h == kDown; }
float Sign(Heading h) { return h == kUp || h == kRight ? 1.0f : -1.0f; }

uint32_t WalkBit(Heading h) {
  constexpr uint32_t kBits[] = {CommandBits::kMoveUp, CommandBits::kMoveDown, CommandBits::kMoveLeft,
                                CommandBits::kMoveRight};
  return kBits[h];
}

uint32_t DashBit(Heading h) {
  constexpr uint32_t kBits[] = {CommandBits::kDashUp, CommandBits::kDashDown, CommandBits::kDashLeft,
                                CommandBits::kDashRight};
  return kBits[h];
}

Heading Reverse(Heading h) {
  constexpr Heading kReverse[] = {kDown, kUp, kRight, kLeft};
  return kReverse[h];
}

// How deep the mech's box stands in the block's (0 or less when apart or touching).
float Depth(const Mech& mech, const Block& block) {
  const float x = mech.halfWidth + block.halfWidth - std::fabs(mech.x - block.x);
  const float y = mech.halfHeight + block.halfHeight - std::fabs(mech.y - block.y);
  return std::min(x, y);
}

class WallDashes : public MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    for (const BlockShape& b : kBlocks) blocks.push_back(AddBlock(38, b.x, b.y, b.halfWidth, b.halfHeight));
  }

  void Step(Mech& mech, uint32_t commands, double rate) {
    mech.commands = commands;
    game->UpdateObjects();
    game->CollideCells();
    GameTime += 1 / rate;
  }

  float DeepestBlock(const Mech& mech) const {
    float deepest = 0;
    for (const Block* b : blocks) deepest = std::max(deepest, Depth(mech, *b));
    return deepest;
  }

  static bool Beside(const Mech& mech, const Approach& a) {
    const float along = Vertical(a.heading) ? mech.x : mech.y;
    return along + kHalf <= a.alongMin + 1 || along - kHalf >= a.alongMax - 1;
  }
  // How far the mech's centre stands beyond the face along its heading.
  static float Ahead(const Mech& mech, const Approach& a) {
    return ((Vertical(a.heading) ? mech.y : mech.x) - a.face) * Sign(a.heading);
  }
  // Whether the centre's move from `from` jumped from one side of a block to the other, in front
  // of it at both ends: the block grown by the mech's half sizes is the room its centre cannot enter.
  bool JumpedThrough(WorldPoint from, const Mech& mech) const {
    auto across = [](float a0, float a1, float centre, float half) {
      return (a0 <= centre - half && a1 >= centre + half) || (a0 >= centre + half && a1 <= centre - half);
    };
    auto within = [](float a0, float a1, float centre, float half) {
      return std::fabs(a0 - centre) < half && std::fabs(a1 - centre) < half;
    };
    for (const Block* b : blocks) {
      const float w = b->halfWidth + mech.halfWidth, h = b->halfHeight + mech.halfHeight;
      if (across(from.y, mech.y, b->y, h) && within(from.x, mech.x, b->x, w)) return true;
      if (across(from.x, mech.x, b->x, w) && within(from.y, mech.y, b->y, h)) return true;
    }
    return false;
  }

  void DashAtTheWall(const Approach& a, double rate, float offset, float gap, int slant) {
    constexpr double kDashSeconds = 0.6, kAwaySeconds = 0.5;
    constexpr float kWalkedAwayPixels = 40;
    FrameRate = rate;
    const float back = -Sign(a.heading) * gap;
    Mech* mech = AddMech(7, a.x + (Vertical(a.heading) ? offset : back), a.y + (Vertical(a.heading) ? back : offset));
    ASSERT_NE(mech, nullptr);
    uint32_t held = WalkBit(a.heading);
    if (slant != 0) held |= WalkBit(Vertical(a.heading) ? (slant < 0 ? kLeft : kRight) : (slant < 0 ? kDown : kUp));
    mech->dashReadyTime = 0;
    uint32_t dash = DashBit(a.heading);
    for (double end = GameTime + kDashSeconds; GameTime < end; dash = 0) {
      const WorldPoint from{mech->x, mech->y};
      Step(*mech, held | dash, rate);
      const float depth = DeepestBlock(*mech);
      if (depth > 0.01f || JumpedThrough(from, *mech)) {
        ADD_FAILURE() << "from (" << from.x << ", " << from.y << ") into or through the wall to (" << mech->x << ", "
                      << mech->y << "), " << depth << " px deep";
        break;
      }
    }
    // One that stopped at the wall walks away from it.
    const float stopped = Ahead(*mech, a);
    if (!Beside(*mech, a) && std::fabs(stopped) < 1) {
      for (double end = GameTime + kAwaySeconds; GameTime < end;) Step(*mech, WalkBit(Reverse(a.heading)), rate);
      EXPECT_LE(Ahead(*mech, a), stopped - kWalkedAwayPixels);
    }
    mech->remove = 1;
    Step(*mech, 0, rate);
  }

  std::vector<Block*> blocks;
};

TEST_F(WallDashes, ADashStopsAtTheWallAndTheMechWalksAway) {
  constexpr double kRates[] = {20, 30, 60, 150};
  constexpr float kOffsets[] = {-45, -22.5f, -10, 0, 10, 22.5f, 45};
  // Further back, the dash meets the wall at another point of its frame.
  constexpr float kGaps[] = {0, 3, 6};
  for (const Approach& a : kApproaches)
    for (double rate : kRates)
      for (float offset : kOffsets)
        for (float gap : kGaps)
          // Straight at the wall, and slanting along it either way.
          for (int slant = -1; slant <= 1; ++slant) {
            SCOPED_TRACE(testing::Message() << a.what << " at " << rate << " fps, " << offset << " px along, "
                                            << 30 + gap << " px off, slant " << slant);
            DashAtTheWall(a, rate, offset, gap, slant);
          }
}

}  // namespace
