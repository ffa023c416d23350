// The heads-up display's bars, gauges and icons and the radar's bands and blip places, from
// the local mech's state.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/dashbox.h"
#include "frontend/radar.h"
#include "game/mechs/mech.h"
#include "game/objects/game_object.h"

namespace {

class Hud : public testing::Test {
protected:
  Mech mech{kKindMech, kMechSubtypePlayer, nullptr};
};

// The target is the share of 90 health that is lost, in percent: 45 lost of 90 gives 50. The step
// is 100 a second, about 1.67 a frame at 60 frames a second, so 50 takes about 30 frames. The loop
// stops within one step of the target, and afterwards the bar may stray from 50 by no more than
// that.
TEST_F(Hud, At45HealthTheBarRisesFrom0To50InAboutHalfASecondAndHolds) {
  EXPECT_EQ(dashbox::HealthTarget(45), 50);
  EXPECT_EQ(dashbox::HealthTarget(90), 0);
  EXPECT_EQ(dashbox::HealthTarget(0), 100);
  const double frameSeconds = 1.0 / 60;
  const double step = (frameSeconds + 0.00001) * 100;
  double shown = 0;
  int frames = 0;
  while (shown < 50 - step && frames < 1000) {
    shown = dashbox::StepHealthBar(shown, 50, step);
    ++frames;
  }
  EXPECT_NEAR(frames * frameSeconds, 0.5, 2 * frameSeconds);
  for (int i = 0; i < 120; ++i) {
    shown = dashbox::StepHealthBar(shown, 50, step);
    EXPECT_NEAR(shown, 50, step);
  }
}

// Both insets grow as the ammunition falls. At 40 of 80 the gauge is halfway from 13 to 37, at 25,
// and the bar is at half of 69, cut to 34. An ammo of -1 shows as empty.
TEST_F(Hud, SlotGaugeAndAmmunitionBarInsets) {
  struct Case {
    int8_t ammo;
    int gauge, bar;
  } cases[] = {{80, 13, 0}, {40, 25, 34}, {0, 37, 69}, {-1, 37, 69}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.ammo});
    mech.boltGun.ammo = c.ammo;  // a maximum of 80
    EXPECT_EQ(dashbox::SlotGaugeInset(mech.boltGun), c.gauge);
    EXPECT_EQ(dashbox::AmmoBarInset(mech.boltGun), c.bar);
  }
}

// Ownership is tested first, then ammunition, then whether the weapon is current: one not owned
// gives 0 even when loaded and current, and an empty one gives 14 even when current.
TEST_F(Hud, SlotIconsShowOwnedLoadedAndCurrentWeapons) {
  struct Case {
    uint32_t owned;
    int8_t ammo;
    bool current;
    unsigned short frame;
  } cases[] = {{0, 40, true, 0}, {1, 0, false, 5 + 9}, {1, -1, true, 5 + 9}, {1, 3, false, 6 + 9}, {1, 3, true, 7 + 9}};
  Weapon& w = mech.rmpGun;
  // The calls below pass slot 3 as a literal, so the weapon must really have that index.
  ASSERT_EQ(w.index, 3u);
  for (const Case& c : cases) {
    w.owned = c.owned;
    w.ammo = c.ammo;
    EXPECT_EQ(dashbox::SlotIconFrame(w, 3, c.current), c.frame) << c.owned << " " << int{c.ammo} << c.current;
  }
}

TEST_F(Hud, TheItemIndicatorShowsTheCarriedKindOrNothing) {
  EXPECT_EQ(dashbox::ItemFrame(mech), 0);
  for (int32_t kind : {kItemRepairKit, kItemDrone, kItemStrongDrone, kItemShield}) {
    mech.item.Give(kind);
    // The offset of one keeps frame 0 free for carrying nothing.
    EXPECT_EQ(dashbox::ItemFrame(mech), 1 + kind);
  }
  mech.item.Clear();
  EXPECT_EQ(dashbox::ItemFrame(mech), 0);
}

// Offsets scale by 65 / 2048 around the centre (921, 95). Screen y grows downwards, so a positive
// dy lowers it: 95 - 65 = 30.
TEST(RadarPlaces, BlipsStandAt65PixelsFor2048WorldPixels) {
  struct Case {
    float dx, dy, x, y;
  } cases[] = {{0, 0, 921, 95}, {2048, 0, 986, 95}, {0, 2048, 921, 30}, {-2048, -2048, 856, 160}};
  for (const Case& c : cases) {
    float x = 0, y = 0;
    BlipPosition(c.dx, c.dy, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.dx;
    EXPECT_FLOAT_EQ(y, c.y) << c.dy;
  }
}

// Bands are 10 health wide and include their upper edge: 80 is in band 1, 81 still in band 0.
// Everything from 20 down, negative health included, is band 7.
TEST(RadarPlaces, HealthBands) {
  struct Case {
    int32_t health;
    uint8_t band;
  } cases[] = {{90, 0}, {85, 0}, {81, 0}, {80, 1}, {71, 1}, {70, 2}, {61, 2}, {51, 3},
               {41, 4}, {40, 5}, {31, 5}, {30, 6}, {21, 6}, {20, 7}, {0, 7},  {-5, 7}};
  for (const Case& c : cases) {
    // No band has the value 99, so a call that writes nothing fails the comparison.
    uint8_t band = 99;
    HealthToBlipBand(c.health, band);
    EXPECT_EQ(band, c.band) << c.health;
  }
}

}  // namespace
