// The logo splash's place on screens of several sizes.
#include <gtest/gtest.h>

#include "engine/logo_splash_geometry.h"

namespace {

TEST(SplashGeometry, KeepsItsSizeRelativeToA1280By1024Screen) {
  struct Case {
    long w, h;
    VkSplashPlace place;
  };
  const Case cases[] = {
      {1024, 768, {329, 339, 367, 90}},
      {1280, 1024, {411, 452, 459, 121}},
      {640, 480, {206, 212, 229, 56}},
  };
  for (const Case& c : cases) {
    const VkSplashPlace p = VkSplashGeometry(c.w, c.h, 459, 121);
    EXPECT_EQ(p.x, c.place.x) << c.w;
    EXPECT_EQ(p.y, c.place.y) << c.w;
    EXPECT_EQ(p.width, c.place.width) << c.w;
    EXPECT_EQ(p.height, c.place.height) << c.w;
  }
}

}  // namespace

#include "frame_fixture.h"
#include "platform/time.h"

namespace {

// A screen too low for a single row of the logo has no splash to show: the zoom would step by
// 0/0 pixels.
TEST_F(FrameTest, AScreenTooLowForTheLogoShowsNoSplash) {
  plat::VirtualClockEnable(16);
  plat::SetTestDesktopMode(1024, 4, 32);
  MakeEngine();
  EXPECT_EQ(engine->ShowVKSealOfQuality(), -1);
  plat::SetTestDesktopMode(1024, 768, 32);
  plat::VirtualClockDisable();
}

}  // namespace
