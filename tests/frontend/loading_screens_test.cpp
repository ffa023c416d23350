// The loading screens over the generated content, on an engine without a display, under the
// virtual clock.
#include "frontend/loading_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/load_screen_parts.h"
#include "tests/frontend/screen_fixture.h"

namespace {

namespace fs = std::filesystem;

class LoadScreens : public screen_test::ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    const char* content = std::getenv("HEXARM_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    fs::remove(fs::path(folder.Path()) / "textures");
    fs::create_directory_symlink(fs::path(content) / "textures", fs::path(folder.Path()) / "textures");
    AttachLoadScreens(engine.get(), [] { plat::Sleep(kFrameMs); });
  }
  void TearDown() override {
    HideLoadScreen(nullptr);
    EndMechPreviewScreen();
    AttachLoadScreens(nullptr, nullptr);
    ScreenFixture::TearDown();
  }
  void ExpectNothingLeft() {
    EXPECT_EQ(engine->GetNumLayers(), 0);
    EXPECT_EQ(engine->GetNumGroups(), 0);
    EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), 0);
  }
};

void Progress() {}

TEST(LoadScreenKinds, EachFlagCombinationHasItsScreen) {
  const LoadScreenKind kKinds[8] = {kMainLoadScreen,  kConnectScreen,         kMainLoadScreen,  kConnectScreen,
                                    kLevelLoadScreen, kMechPreviewLoadScreen, kLevelLoadScreen, kMechPreviewLoadScreen};
  for (uint8_t flags = 0; flags < 8; ++flags) EXPECT_EQ(LoadScreenKindForFlags(flags), kKinds[flags]) << int(flags);
}

TEST_F(LoadScreens, EveryScreenShowsOnTopAndLeavesNothingWhenHidden) {
  for (const uint8_t flags : {0, 1, 4, 5}) {
    SCOPED_TRACE(int(flags));
    ShowLoadScreen(flags, Progress);
    EXPECT_EQ(CurrentLoadScreen(), LoadScreenKindForFlags(flags));
    EXPECT_EQ(IsLoadScreenIdle(), 0u);
    EXPECT_EQ(engine->GetNumLayers(), 1);
    EXPECT_GT(engine->GetNumGroups(), 0);
    EXPECT_GT(___VKSPRITE___::GetNumValidSprites(), 0);
    EXPECT_EQ(UpdateLoadScreen(), 0);
    EXPECT_EQ(HideLoadScreen(Progress), 0u);
    EXPECT_EQ(IsLoadScreenIdle(), 1u);
    EXPECT_EQ(CurrentLoadScreen(), kNoLoadScreen);
    ExpectNothingLeft();
  }
}

TEST_F(LoadScreens, WithNoScreenUpdateAndHideDoNothing) {
  EXPECT_EQ(UpdateLoadScreen(), 1);
  EXPECT_EQ(HideLoadScreen(nullptr), 1u);
  AdvanceLoadScreen();
  EXPECT_EQ(IsLoadScreenIdle(), 1u);
  ExpectNothingLeft();
}

// However soon it is hidden, the main loading screen keeps animating until 2000 ms after it
// began, and then only slides and fades out.
TEST_F(LoadScreens, TheMainScreenShowsForTwoSecondsAtLeast) {
  for (const uint32_t hideAfterMs : {0u, 300u, 1000u}) {
    SCOPED_TRACE(hideAfterMs);
    const uint32_t start = plat::TickCount();
    ShowLoadScreen(0, nullptr);
    const uint32_t shown = plat::TickCount();
    plat::Sleep(hideAfterMs);
    HideLoadScreen(nullptr);
    EXPECT_GE(plat::TickCount() - start, 2000u);
    EXPECT_LT(shown - start + hideAfterMs, 2000u) << "the hide came after the two seconds anyway";
  }
  // Hidden after the two seconds, it slides out at once.
  ShowLoadScreen(0, nullptr);
  plat::Sleep(3000);
  const uint32_t hide = plat::TickCount();
  HideLoadScreen(nullptr);
  EXPECT_LT(plat::TickCount() - hide, 1000u);
}

TEST_F(LoadScreens, ShowingWhileAScreenShowsOnlyTakesTheCallbackAndClearsAdvanced) {
  ShowLoadScreen(5, nullptr);
  AdvanceLoadScreen();
  ASSERT_EQ(CurrentLoadScreen(), kLevelLoadScreen);
  EXPECT_EQ(LoadScreenWasAdvanced(), 1u);
  const long layers = engine->GetNumLayers(), groups = engine->GetNumGroups();
  ShowLoadScreen(1, Progress);
  EXPECT_EQ(CurrentLoadScreen(), kLevelLoadScreen);
  EXPECT_EQ(LoadScreenWasAdvanced(), 0u);
  EXPECT_EQ(engine->GetNumLayers(), layers);
  EXPECT_EQ(engine->GetNumGroups(), groups);
}

// The client's progress: the connect screen gives way to the main one, which then animates.
TEST_F(LoadScreens, AdvancingTheConnectScreenBringsTheMainOne) {
  ShowLoadScreen(1, Progress);
  EXPECT_EQ(IsConnectScreenShown(), 1u);
  AdvanceLoadScreen();
  EXPECT_EQ(IsConnectScreenShown(), 0u);
  EXPECT_EQ(CurrentLoadScreen(), kMainLoadScreen);
  EXPECT_EQ(LoadScreenWasAdvanced(), 1u);
  AdvanceLoadScreen();
  EXPECT_EQ(CurrentLoadScreen(), kMainLoadScreen);
  EXPECT_EQ(engine->GetNumLayers(), 1);
  HideLoadScreen(nullptr);
  ExpectNothingLeft();
}

TEST_F(LoadScreens, TheMechPreviewHasItsOwnShownFlag) {
  BeginMechPreviewScreen();
  EXPECT_EQ(IsMechPreviewShown(), 1u);
  UpdateMechPreviewScreen();
  BeginMechPreviewScreen();  // one still showing goes first
  EXPECT_EQ(engine->GetNumLayers(), 1);
  EndMechPreviewScreen();
  EXPECT_EQ(IsMechPreviewShown(), 0u);
  ExpectNothingLeft();
}

TEST(LoadScreenDots, TheyCountToThreeThenShowNone) {
  struct Step {
    uint32_t nowMs, count;
  };
  // The timer starts at the first update; each later update past it adds a dot. One that falls
  // far behind starts over from now rather than run through the dots, and so does one left far
  // ahead by a clock that went back.
  const Step kSteps[] = {{1000, 0}, {1400, 0}, {1501, 1}, {2001, 2}, {2502, 3}, {3003, 0},
                         {3100, 0}, {9000, 1}, {9100, 1}, {9400, 1}, {9501, 2}, {10002, 3},
                         {2000, 3}, {2400, 3}, {2501, 0}, {2900, 0}, {3001, 1}};
  load_screens::Dots dots;
  for (const Step& s : kSteps) EXPECT_EQ(dots.Advance(s.nowMs), s.count) << s.nowMs;
}

TEST(LoadScreenMech, ItsAngleStaysWithinATurn) {
  struct Case {
    long from, to;
  };
  const Case kCases[] = {{0, 7}, {352, 359}, {353, 0}, {359, 6}, {360, 7}, {-7, 0}, {1000, 287}};
  for (const Case& c : kCases) EXPECT_EQ(load_screens::TurnMech(c.from), c.to) << c.from;
  long angle = 0;
  for (int i = 0; i < 2000; ++i) {
    angle = load_screens::TurnMech(angle);
    ASSERT_GE(angle, 0);
    ASSERT_LT(angle, 360);
  }
}

TEST(LoadScreenSlide, ItRampsDownNearItsTargetAndSnapsOn) {
  struct Case {
    float from, to, speed, ramp;
    double frameRate;
    float next;
  };
  const Case kCases[] = {
      {768, 680, 8, 70, 50, 752},        // full speed, 8 px per hundredth at 50 frames a second
      {700, 680, 8, 70, 50, 695.4286f},  // inside the ramp, slower in proportion
      {680, 921.6f, 6, 40, 100, 686},    // downward
      {680.8f, 680, 8, 70, 60, 680},     // within a pixel: there
  };
  for (const Case& c : kCases)
    EXPECT_NEAR(load_screens::SlideStep(c.from, c.to, c.speed, c.ramp, c.frameRate), c.next, 0.001f) << c.from;
}

}  // namespace
