// The start-up splash on an engine without a display, stepped on a game clock of its own: its
// length at several frame rates, the two fades as the logos' gamma, where each logo is drawn,
// and what it leaves behind.
#include "frontend/splash.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/frame_clock.h"
#include "tests/frontend/screen_fixture.h"

namespace {

constexpr double kSplashSeconds = 2.4 + 2 + 1.6 + 3.4 + 3.5 + 2.3;

class StartUpSplash : public screen_test::ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    WriteTextures("Ruskell", {{516, 350, 1}});
    WriteTextures("Oxbellow", {{400, 400, 1}});
  }
  void TearDown() override {
    GameTime = savedTime_;
    FrameRate = savedRate_;
    ScreenFixture::TearDown();
  }

  // One main-loop pass of the splash at the frame rate; true while it runs.
  bool Pass(Splash& splash, double rate) {
    FrameRate = rate;
    const bool running = splash.Run() == 0;
    if (running) engine->Blt(0);
    GameTime += 1 / rate;
    return running;
  }

  double Gamma(long group) {
    double r = -1, g = -1, b = -1;
    engine->GetTexGamma(&r, &g, &b, group, 0);
    return r;
  }

private:
  double savedTime_ = GameTime;
  double savedRate_ = FrameRate;
};

TEST_F(StartUpSplash, LastsAboutFifteenSecondsAtAnyFrameRateFromTwenty) {
  for (double rate : {20.0, 24.0, 60.0, 100.0, 144.0, 500.0}) {
    SCOPED_TRACE(rate);
    Splash splash(*engine);
    GameTime = 0;
    long passes = 0;
    while (Pass(splash, rate) && passes < 100000) ++passes;
    // Each of the six phases may run up to one frame long.
    EXPECT_NEAR(GameTime, kSplashSeconds, 6 / rate + 0.01);
    EXPECT_EQ(engine->GetNumLayers(), 0);
    EXPECT_EQ(engine->GetNumGroups(), 0);
    EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), 0);
  }
}

// The gamma of each logo at moments of its fades and holds, at 50 frames per second.
TEST_F(StartUpSplash, EachLogoFadesInHoldsAndFadesOut) {
  Splash splash(*engine);
  const long first = splash.FirstLogo().group, second = splash.SecondLogo().group;
  struct Moment {
    double seconds;
    long group;
    double gamma, tolerance;
  };
  const Moment kMoments[] = {
      {0.5, first, 0.21, 0.02},        {1.9, first, 0.80, 0.02},
      {3.5, first, 1.0, 0.02},         {5.2, first, 0.50, 0.05},
      {6.5, second, 0.29 * 0.5, 0.05}, {9.0, second, 0.90, 0.05},
      {11.5, second, 1.0, 0.02},       {14.2, second, 1 - 0.435 * 1.2, 0.1},
  };
  GameTime = 0;
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.seconds);
    while (GameTime < m.seconds) ASSERT_TRUE(Pass(splash, 50));
    EXPECT_NEAR(Gamma(m.group), m.gamma, m.tolerance);
  }
}

TEST_F(StartUpSplash, EachLogoIsDrawnCentredInItsTurn) {
  Splash splash(*engine);
  struct Sight {
    double seconds;
    const Splash::Logo& shown;
    const Splash::Logo& hidden;
    float x, y;
  };
  const Sight kSights[] = {{1.0, splash.FirstLogo(), splash.SecondLogo(), 254, 209},
                           {8.0, splash.SecondLogo(), splash.FirstLogo(), 312, 184}};
  GameTime = 0;
  for (const Sight& s : kSights) {
    SCOPED_TRACE(s.seconds);
    while (GameTime < s.seconds) ASSERT_TRUE(Pass(splash, 50));
    FrameRate = 50;
    ASSERT_EQ(splash.Run(), 0);
    ASSERT_EQ(s.shown.sprite->its_Queued(), 1);
    EXPECT_EQ(s.shown.sprite->its_Entry(0).x, s.x);
    EXPECT_EQ(s.shown.sprite->its_Entry(0).y, s.y);
    EXPECT_EQ(s.hidden.sprite->its_Queued(), 0);
    engine->Blt(0);
  }
}

TEST_F(StartUpSplash, AFinishedSplashLeavesTheNextScreensGroupsAlone) {
  Splash splash(*engine);
  GameTime = 0;
  while (Pass(splash, 100)) {
  }
  WriteTextures("Next", {{8, 8, 1}});
  ASSERT_EQ(engine->LoadTexturePalettes("textures\\Next.tex", 77, TexLoadPriority::Auto, 1), kVkOk);
  EXPECT_EQ(splash.Run(), 1);
  EXPECT_TRUE(engine->IsValidGroupID(77));
}

TEST_F(StartUpSplash, TheGroupIdsAreDrawnOnce) {
  DrawSplashGroupIds(*engine);
  const SplashGroupIdPair drawn = SplashGroupIds;
  EXPECT_TRUE(drawn.drawn);
  Splash splash(*engine);
  EXPECT_EQ(splash.FirstLogo().group, drawn.first);
  EXPECT_EQ(splash.SecondLogo().group, drawn.second);
  EXPECT_TRUE(engine->IsValidGroupID(drawn.first));
  EXPECT_TRUE(engine->IsValidGroupID(drawn.second));
}

}  // namespace
