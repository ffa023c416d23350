// The two-panel screen transition, step by step under the virtual clock.
#include "frontend/screen_transition.h"

#include <gtest/gtest.h>

#include "tests/frontend/screen_fixture.h"

namespace {

constexpr char kFile[] = "textures\\panels.tex";
constexpr uint32_t kDurationMs = 100;

class Transition : public screen_test::ScreenFixture {
protected:
  void TearDown() override {
    ScreenTransition(nullptr, 0, engine.get(), 0);
    ScreenFixture::TearDown();
  }
  long Step(long finish = 0) { return ScreenTransition(kFile, kDurationMs, engine.get(), finish); }
  void ExpectNothingLeft() {
    EXPECT_EQ(engine->GetNumLayers(), 0);
    EXPECT_EQ(engine->GetNumGroups(), 0);
    EXPECT_EQ(___VKSPRITE___::GetNumValidSprites(), 0);
  }
  // Steps with the clock moved on by ms before each, until the state is no longer from.
  long RunWhile(long from, uint32_t ms, int* steps) {
    long state = from;
    for (*steps = 0; state == from && *steps < 1000; ++*steps) {
      plat::Sleep(ms);
      state = Step();
    }
    return state;
  }
};

// A transition that cannot show anything ends at once, whatever it had made, and never divides
// by a missing panel's size or by its duration.
TEST_F(Transition, OneThatCannotRunEndsAtOnceAndLeavesNothing) {
  struct Case {
    const char* name;
    std::vector<screen_test::PaletteSize> palettes;
    uint32_t durationMs;
  };
  const Case kCases[] = {
      {"no file", {}, kDurationMs},
      {"no bottom panel", {{64, 32, 1}}, kDurationMs},
      {"a duration of 0", {{64, 32, 1}, {64, 32, 1}}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder.Path() + "/textures/panels.tex");
    if (!c.palettes.empty()) WriteTextures("panels", c.palettes);
    long state = ScreenTransition(kFile, c.durationMs, engine.get(), 0);
    if (state == kTransitionClosing) state = ScreenTransition(kFile, c.durationMs, engine.get(), 0);
    EXPECT_EQ(state, kTransitionEnded);
    ExpectNothingLeft();
  }
}

TEST_F(Transition, ACleanUpLeavesNothingAndTheNextStepStartsAgain) {
  WriteTextures("panels", {{1024, 96, 1}, {1024, 64, 1}});
  ASSERT_EQ(Step(), kTransitionClosing);
  EXPECT_EQ(engine->GetNumLayers(), 1);
  EXPECT_EQ(ScreenTransition(nullptr, kDurationMs, engine.get(), 0), kTransitionIdle);
  ExpectNothingLeft();
  EXPECT_EQ(Step(), kTransitionClosing);
}

// Each panel is scaled by whole steps toward the ideal screen; one wider or taller than the
// screen keeps its size instead of being scaled to nothing.
TEST_F(Transition, PanelsScaleByWholeStepsAndNeverBelowTheirSize) {
  struct Case {
    screen_test::PaletteSize panel;
    double x, y;
  };
  const Case kCases[] = {{{1024, 96, 1}, 1, 8}, {{300, 100, 1}, 3, 7}, {{2048, 1000, 1}, 1, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.panel.width << " x " << c.panel.height);
    std::filesystem::remove(folder.Path() + "/textures/panels.tex");
    WriteTextures("panels", {c.panel, c.panel});
    ASSERT_EQ(Step(), kTransitionClosing);
    const long group = engine->EnumerateGroups(1);
    for (long palette : {0L, 1L}) {
      double x = 0, y = 0;
      engine->GetTexScalers(&x, &y, group, palette);
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
    ScreenTransition(nullptr, 0, engine.get(), 0);
  }
}

// Without a middle animation: closing for the duration, closed for one step, opening for the
// duration, then the end with nothing left.
TEST_F(Transition, WithoutAMiddleAnimationItClosesAndOpensAtOnce) {
  WriteTextures("panels", {{1024, 96, 1}, {1024, 64, 1}});
  ASSERT_EQ(Step(), kTransitionClosing);
  int steps = 0;
  EXPECT_EQ(RunWhile(kTransitionClosing, 10, &steps), kTransitionClosed);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(Step(), kTransitionOpening);
  EXPECT_EQ(RunWhile(kTransitionOpening, 10, &steps), kTransitionEnded);
  EXPECT_EQ(steps, 10);
  ExpectNothingLeft();
}

// With a middle animation the screen stays closed until the caller says finish; finish also cuts
// the closing and the opening short.
TEST_F(Transition, WithAMiddleAnimationItStaysClosedUntilFinish) {
  WriteTextures("panels", {{1024, 96, 1}, {1024, 64, 1}, {32, 32, 3}});
  ASSERT_EQ(Step(), kTransitionClosing);
  EXPECT_EQ(Step(1), kTransitionClosed);
  for (int i = 0; i < 7; ++i) {
    plat::Sleep(kDurationMs);
    EXPECT_EQ(Step(), kTransitionClosed);
  }
  EXPECT_EQ(Step(1), kTransitionOpening);
  EXPECT_EQ(Step(), kTransitionOpening);
  EXPECT_EQ(Step(1), kTransitionEnded);
  ExpectNothingLeft();
}

}  // namespace
