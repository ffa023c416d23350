// The orb in Capture The Orb: who picks it up, how it tugs its carrier, where it scores, and
// how a dropped orb lies still or walks home.
#include "game/units/orb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/features/orb_base.h"
#include "game/maps/map_features.h"
#include "game/maps/map_objects.h"
#include "tests/game_mechs/mech_match.h"

namespace {

constexpr uint32_t kBlue = 1, kRed = 2;

class Orbs : public mech_test::MechMatch {
protected:
  void SetUp() override {
    MechMatch::SetUp();
    game->matchSettings.gameType = kGameCaptureTheOrbType;
    game->cellsAcross = game->cellsDown = 28;
    // Every cell open: the orb's way home is a straight line of cells.
    std::vector<uint8_t> cells(kNavGridSide * kNavGridSide, 0);
    // The grid must be in place before an orb looks for its way home, since the path is found on
    // these cells.
    game->navGrid.Load(4, 28, 28, cells);
    blueBase = AddBase(kOrbBaseTeam1, 4, 14, &blueOrb);
    redBase = AddBase(kOrbBaseTeam2, 23, 14, &redOrb);
  }
  OrbBase* AddBase(uint32_t type, uint32_t column, uint32_t row, Orb** orb) {
    MapFeature made = CreateMapObject({type, column, row}, kGameCaptureTheOrbType);
    // release() takes both objects out of the local result, which would otherwise delete them on
    // return while the object list still points at them.
    auto* base = static_cast<OrbBase*>(made.feature.release());
    *orb = static_cast<Orb*>(made.orb.release());
    // Fixed sizes make contact predictable: an orb moving along the base's row touches it when the
    // centres are 15 + 10 = 25 px apart.
    base->halfWidth = base->halfHeight = base->radius = 15;
    (*orb)->halfWidth = (*orb)->halfHeight = (*orb)->radius = 10;
    base->active = 1;
    game->objectList.Insert(*orb, kMainChain);
    game->objectList.Insert(base, kMainChain);
    game->InsertInSector(base);
    game->InsertInSector(*orb);
    return base;
  }
  Mech* Player(uint32_t id, uint32_t team, float x, float y) {
    Mech* mech = AddMech(id, x, y);
    if (mech != nullptr) mech->team = team;
    return mech;
  }
  OrbBase* blueBase = nullptr;
  OrbBase* redBase = nullptr;
  Orb* blueOrb = nullptr;
  Orb* redOrb = nullptr;
};

TEST_F(Orbs, OnlyAnEnemyPicksUpAnOrbAtHome) {
  struct Case {
    const char* what;
    uint32_t state, team;
    bool carried;
  };
  const Case kCases[] = {
      {"at home, its own team", kOrbAtHome, kBlue, false},
      {"at home, the enemy", kOrbAtHome, kRed, true},
      {"dropped, its own team", kOrbDropped, kBlue, true},
      {"walking home, the enemy", kOrbWalkingHome, kRed, true},
  };
  // This mech is never put into the game's lists. PickUp is called directly, so no frame has to
  // run.
  Mech mech(kKindMech, 0, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The mech may still carry the orb from the previous case, and a carried orb takes no other
    // carrier. The state is set afterwards, because going home changes it.
    blueOrb->ReturnHome();
    blueOrb->state = c.state;
    mech.team = c.team;
    blueOrb->PickUp(&mech);
    EXPECT_EQ(blueOrb->carrier == &mech, c.carried);
    if (c.carried) {
      EXPECT_EQ(blueOrb->state, kOrbCarried);
    }
  }
  // Relies on the last case above having left the orb with the first mech.
  Mech other(kKindMech, 0, nullptr);
  other.team = kRed;
  blueOrb->PickUp(&other);
  EXPECT_EQ(blueOrb->carrier, &mech) << "one carrier at a time";
}

TEST_F(Orbs, TheCarrierIsTuggedHomewardOncePerOneAndAHalfSecondsWhileTheBaseIsAlerted) {
  struct Case {
    uint32_t baseState;
    int tugs;  // in 4 s
  };
  // With 1.5 s between tugs, three fit into 4 s, for example at 0, 1.5 and 3 s; a fourth would
  // come at 4.5 s.
  const Case kCases[] = {{kBaseAlerted, 3}, {kBaseInvaded, 0}, {kBaseQuiet, 0}};
  Mech mech(kKindMech, 0, nullptr);
  mech.team = kRed;
  mech.active = 1;
  // The base is centred at x 202.5 and the mech shares its y, so a tug homeward has no vertical
  // part.
  mech.x = 500;
  mech.y = blueBase->y;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.baseState);
    blueOrb->ReturnHome();
    blueOrb->state = kOrbDropped;
    blueOrb->PickUp(&mech);
    blueBase->state = c.baseState;
    int tugs = 0;
    for (double end = GameTime + 4; GameTime < end; GameTime += mech_test::kFrameSeconds) {
      // Cleared before each update so that a nonzero velocity means a new tug. Otherwise a single
      // tug would be counted again in the frames after it.
      mech.velocityX = mech.velocityY = 0;
      blueOrb->Update();
      if (mech.velocityX != 0 || mech.velocityY != 0) {
        ++tugs;
        EXPECT_NEAR(mech.velocityX, -6.2f, 1e-4) << "towards the base, to its left";
        EXPECT_NEAR(mech.velocityY, 0, 1e-4);
      }
    }
    EXPECT_EQ(tugs, c.tugs);
    EXPECT_FLOAT_EQ(blueOrb->x, mech.x) << "the orb goes with its carrier";
  }
}

TEST_F(Orbs, AnEnemyOrbScoresAtAQuietBaseOnly) {
  struct Case {
    uint32_t baseState;
    uint32_t redScore;
  };
  const Case kCases[] = {{kBaseQuiet, 1}, {kBaseInvaded, 0}, {kBaseAlerted, 0}};
  Mech* carrier = Player(7, kRed, redBase->x + 200, redBase->y);
  ASSERT_NE(carrier, nullptr);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.baseState);
    game->teamScore[Game::kRedScore] = 0;
    // A case that does not score leaves the orb with its carrier, so the orb has to be sent home
    // before it can be picked up again.
    blueOrb->ReturnHome();
    blueBase->state = kBaseInvaded;
    blueOrb->state = kOrbDropped;
    blueOrb->PickUp(carrier);
    redBase->state = c.baseState;
    // The orb is set on the red base and the collision is reported by hand. No frame runs, so the
    // carrier 200 px away cannot pull the orb back to itself first.
    blueOrb->x = redBase->x;
    blueOrb->y = redBase->y;
    blueOrb->OnCollide(redBase);
    EXPECT_EQ(game->teamScore[Game::kRedScore], c.redScore);
    EXPECT_EQ(game->teamScore[Game::kBlueScore], 0u);
    // The orb goes home exactly when it scores; at a base that is not quiet it stays with its
    // carrier.
    EXPECT_EQ(blueOrb->state == kOrbAtHome, c.redScore != 0);
    if (c.redScore != 0) {
      EXPECT_FLOAT_EQ(blueOrb->x, blueBase->x);
      EXPECT_EQ(blueBase->state, kBaseQuiet);
      EXPECT_EQ(blueOrb->carrier, nullptr);
    }
  }
}

TEST_F(Orbs, ADroppedOrbLiesStillWhileItsBaseIsInvadedAndWalksHomeOnceAlerted) {
  Mech* carrier = Player(7, kRed, 600, blueBase->y);
  ASSERT_NE(carrier, nullptr);
  blueBase->state = kBaseInvaded;
  blueOrb->state = kOrbDropped;
  blueOrb->PickUp(carrier);
  // One frame with the carrier brings the orb to it, so that the orb is dropped where the carrier
  // was and not at its base.
  Frame();
  carrier->Die(kDeathLeft);
  Frame();
  EXPECT_EQ(blueOrb->carrier, nullptr);
  const float droppedX = blueOrb->x;
  RunFor(3);
  EXPECT_EQ(blueOrb->state, kOrbDropped);
  EXPECT_FLOAT_EQ(blueOrb->x, droppedX);
  blueBase->state = kBaseAlerted;
  Frame();
  EXPECT_EQ(blueOrb->state, kOrbWalkingHome);
  EXPECT_NEAR(std::hypot(blueOrb->velocityX, blueOrb->velocityY), 2.1f, 1e-4);
  // 2.1 px per hundredth of a second over ~420 px: about 2 s.
  double walked = 0;
  // The limit of 10 s ends the loop if the orb never arrives; the state check after it then fails
  // instead of the test hanging.
  for (; blueOrb->state != kOrbAtHome && walked < 10; walked += mech_test::kFrameSeconds) Frame();
  EXPECT_EQ(blueOrb->state, kOrbAtHome);
  // The walk ends on contact, 25 px short of the base's centre, at 2.1 px per hundredth of a
  // second, which is 210 px/s. A drop at x 600 would give (600 - 202.5 - 25) / 210, about 1.77 s.
  EXPECT_NEAR(walked, (droppedX - blueBase->x - 25) / 210, 0.3);
  EXPECT_EQ(blueBase->state, kBaseQuiet);
  EXPECT_FLOAT_EQ(blueOrb->x, blueBase->x);
}

TEST_F(Orbs, AnOrbWalkingHomeWithTheSpriteSizeOfTheGameEndsAtHome) {
  struct Case {
    const char* what;
    uint32_t column, row;
  };
  // The base sits at (4, 14); the orb only meets it well inside its cell.
  const Case kCases[] = {
      {"along its row", 8, 14},
      {"along its column", 4, 10},
      {"on a diagonal", 7, 17},
      {"dropped in the base's own cell, off its centre", 4, 14},
  };
  // Without a size of its own the orb touches the base 15 px from its centre instead of 25, so a
  // path that stopped at the edge of the base's cell, 22.5 px out, would never bring it home.
  blueOrb->halfWidth = blueOrb->halfHeight = blueOrb->radius = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    blueOrb->ReturnHome();
    blueOrb->state = kOrbDropped;
    blueOrb->PlaceAtCell(c.column, c.row);
    // Twenty pixels keep the orb inside the cell, whose half width is 22.5, yet outside the base's
    // half width of 15, so it still has a way to walk.
    if (c.column == blueBase->column && c.row == blueBase->row) blueOrb->x += 20;
    // No carrier dropped this orb, so the path is requested by hand, after placing it, because the
    // path has to start from its new cell.
    blueOrb->FindPathHome();
    blueBase->state = kBaseAlerted;
    double walked = 0;
    for (; blueOrb->state != kOrbAtHome && walked < 10; walked += mech_test::kFrameSeconds) Frame();
    EXPECT_EQ(blueOrb->state, kOrbAtHome);
    EXPECT_EQ(blueBase->state, kBaseQuiet);
    EXPECT_FLOAT_EQ(blueOrb->x, blueBase->x);
    EXPECT_FLOAT_EQ(blueOrb->y, blueBase->y);
  }
}

TEST_F(Orbs, AnOrbLeavingTheMapComesHome) {
  blueOrb->state = kOrbDropped;
  blueOrb->x = 5;
  // Velocities are in px per hundredth of a second, so the 5 px to the edge are crossed within a
  // single frame.
  blueOrb->velocityX = -100;
  Frame();
  EXPECT_EQ(blueOrb->remove, 0);
  EXPECT_EQ(blueOrb->state, kOrbAtHome);
  EXPECT_FLOAT_EQ(blueOrb->x, blueBase->x);
  EXPECT_EQ(blueOrb->velocityX, 0);
}

TEST_F(Orbs, WithoutAWayHomeTheOrbLiesStill) {
  // Cells are stored row by row, so column 14 of row 20 is at 20 * kNavGridSide + 14. The eight
  // cells around it become walls and the middle one stays open, which leaves the orb no way out,
  // not even diagonally.
  std::vector<uint8_t> cells(kNavGridSide * kNavGridSide, 0);
  // A ring of walls round cell (14, 20).
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr)
      if (dc != 0 || dr != 0) cells[static_cast<size_t>(20 + dr) * kNavGridSide + 14 + dc] = kNavWall;
  game->navGrid.Clear();
  game->navGrid.Load(4, 28, 28, cells);
  blueOrb->state = kOrbDropped;
  blueOrb->PlaceAtCell(14, 20);
  blueOrb->velocityX = 1.5f;  // what it had when it was dropped
  blueOrb->FindPathHome();
  blueBase->state = kBaseAlerted;
  RunFor(1);
  // The state changes even though there is no path, so the velocity has to be cleared as well. The
  // 1.5 left from the drop would otherwise carry the orb 150 px in this second.
  EXPECT_EQ(blueOrb->state, kOrbWalkingHome);
  EXPECT_EQ(blueOrb->velocityX, 0);
  EXPECT_EQ(blueOrb->velocityY, 0);
  EXPECT_FLOAT_EQ(blueOrb->x, 14 * 45 + 22.5f);
}

TEST_F(Orbs, WithAGridThatDidNotLoadTheOrbStaysHome) {
  // A refused load leaves an empty grid and not the 28 by 28 cells loaded in SetUp, so the orb has
  // to cope with having no cells at all.
  EXPECT_FALSE(game->navGrid.Load(4, 0, 0, {}));
  ASSERT_EQ(game->navGrid.Width(), 0);
  blueBase->state = kBaseAlerted;
  RunFor(1);
  EXPECT_EQ(blueOrb->velocityX, 0);
  EXPECT_EQ(blueOrb->velocityY, 0);
  EXPECT_FLOAT_EQ(blueOrb->x, blueBase->x);
  EXPECT_FLOAT_EQ(blueOrb->y, blueBase->y);
}

}  // namespace
