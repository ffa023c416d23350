// Frames: a windowed frame at every depth seen in the captured picture, recovery of a lost
// back buffer, the flags of Blt, and direct access to the back buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_fixture.h"
#include "platform/capture.h"

namespace {

// The three components differ, so a picture with swapped channels can't pass for the right one.
constexpr uint8_t kR = 200, kG = 100, kB = 40;

// The parameter is the desktop's bit depth, so each depth is reported as a separate test.
class WindowedDepth : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowedDepth, AClearedFrameReachesTheWindowAndSurvivesALostBackBuffer) {
  const int depth = GetParam();
  plat::SetTestDesktopMode(1024, 768, depth);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->CreateLayers(1), 0);
  // This frame has to come before the clear: it blackens the back buffer, and a colour put there
  // earlier would be wiped out.
  ASSERT_EQ(engine->Blt(0), 0);  // the first frame starts from black
  ASSERT_EQ(engine->ClearBackRender(kR, kG, kB), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  uint8_t want[3], got[3];
  // The expected colour is worked out per depth, because 15 and 16 bits can't hold every 8-bit
  // component exactly.
  ShownColour(depth, kR, kG, kB, want);
  // Two opposite corners and the centre of the 320x240 window show that the picture covers all of
  // it without an offset.
  for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}}) {
    ASSERT_TRUE(LastCapturedPixel(x, y, got));
    EXPECT_EQ(got[0], want[0]) << depth << " at " << x << "," << y;
    EXPECT_EQ(got[1], want[1]);
    EXPECT_EQ(got[2], want[2]);
  }

  // The loss is found by the next Blt, which re-activates the device and still presents, so the
  // caller sees an ordinary success.
  VkEngineAccess::BackBuffer(*engine)->MakeLost();
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_GT(plat::PresentedFrames(), before);
  EXPECT_NE(LogText().find("Recovering from data loss... SUCCESS."), std::string::npos);
  EXPECT_FALSE(VkEngineAccess::BackBuffer(*engine)->IsLost());
  ASSERT_EQ(engine->Blt(0), 0);  // the re-activation starts the next frame from black again
  // Red and blue are exchanged this time, so the picture from before the loss can't satisfy the
  // checks. Green is the same in both and would prove nothing.
  ASSERT_EQ(engine->ClearBackRender(kB, kG, kR), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  ShownColour(depth, kB, kG, kR, want);
  ASSERT_TRUE(LastCapturedPixel(10, 10, got));
  EXPECT_EQ(got[0], want[0]);
  EXPECT_EQ(got[2], want[2]);
}

INSTANTIATE_TEST_SUITE_P(Depths, WindowedDepth, ::testing::Values(15, 16, 24, 32));

// The two flags split one frame in half: NoPresent composes without showing, and NoCompose shows
// what is already there. The presented count must rise by one for the pair, not two.
TEST_F(FrameTest, NoPresentThenNoComposeShowsTheComposedFrame) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_EQ(engine->ClearBackRender(kR, kG, kB), 0);
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  EXPECT_EQ(plat::PresentedFrames(), before);
  EXPECT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);
  uint8_t got[3];
  ASSERT_TRUE(LastCapturedPixel(5, 5, got));
  EXPECT_EQ(got[0], kR);
}

TEST_F(FrameTest, KeptQueuesAreDrawnAgainUntilAnOrdinaryFrame) {
  MakeEngine();
  ASSERT_EQ(engine->SetAspectCorrection(4), 0);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  engine->CreateLayers(2);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_EQ(engine->DrawLine(1, 100L, 384L, 900L, 384L, 1, 255, 255, 255, 0), 0);
  plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
  auto lit = [&] {
    uint32_t v = 0;
    // The scale is 320 / 1024 = 0.3125, so ideal (320, 384) lands on column 100 of row 120, inside
    // the line from 100 to 900. A pixel takes 4 bytes, and the mask below leaves out the top one,
    // which is not colour.
    std::memcpy(&v, back->Pixels() + 120 * back->Pitch() + 100 * 4, 4);  // ideal (320, 384) at scale 0.3125
    return (v & 0xFFFFFF) != 0;
  };
  // The buffer is cleared before each pass, so a lit pixel means the line was drawn again from the
  // kept queue and is not left over from the last pass.
  for (int frame = 0; frame < 2; ++frame) {
    ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
    EXPECT_EQ(engine->Blt(BltFlag::KeepQueues | BltFlag::NoPresent), 0);
    EXPECT_TRUE(lit()) << frame;
  }
  EXPECT_EQ(VkEngineAccess::QueuedLines(*engine, 1), 1u);
  // An ordinary frame consumes the queue. After one more clear, composing leaves the pixel dark
  // because there is nothing left to draw.
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(VkEngineAccess::QueuedLines(*engine, 1), 0u);
  ASSERT_EQ(engine->ClearBackRender(0, 0, 0), 0);
  EXPECT_EQ(engine->Blt(BltFlag::NoPresent), 0);
  EXPECT_FALSE(lit());
}

TEST_F(FrameTest, SkippingFlagsBeforeTheFirstFrameTouchNothing) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(engine->Blt(0x2C), 0);
  EXPECT_EQ(plat::PresentedFrames(), before);
  struct Case {
    unsigned long flags;
    bool presents;
  };
  // The engine runs in a window, so SkipIfWindowed suppresses the frame and SkipIfFullScreen has
  // no effect. Skipped frames still return 0, so callers can't detect a skip from the result.
  const Case cases[] = {{BltFlag::HousekeepingOnly, false},
                        {BltFlag::SkipIfWindowed, false},
                        {BltFlag::SkipIfFullScreen, true},
                        {0, true}};
  for (const Case& c : cases) {
    const uint64_t n = plat::PresentedFrames();
    EXPECT_EQ(engine->Blt(c.flags), 0);
    EXPECT_EQ(plat::PresentedFrames() > n, c.presents) << c.flags;
  }
  const uint64_t n = plat::PresentedFrames();
  // UpdateAll returns 1 on success here, unlike the calls that return 0, and presents nothing.
  EXPECT_EQ(engine->UpdateAll(), 1);
  EXPECT_EQ(plat::PresentedFrames(), n);
}

TEST_F(FrameTest, DirectAccessLocksOnDemandAndEveryFrameReleasesIt) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ___DIRECTSCREENACCESS___* access = nullptr;
  ASSERT_EQ(engine->GetScreenAccess(access), 0);
  plat::Surface* back = VkEngineAccess::BackBuffer(*engine);
  EXPECT_EQ(access->GetWidth(), 320);  // locks first
  EXPECT_TRUE(back->IsLocked());
  EXPECT_EQ(access->GetHeight(), 240);
  EXPECT_EQ(access->GetBitDepth(), 32);
  EXPECT_GE(access->GetPitch(), 320 * 4);
  // Repeated requests return the same pointer and are counted, so the surface stays locked until
  // the second release. The lock taken by GetWidth needs no release of its own.
  void* a = access->GetAccess();
  void* b = access->GetAccess();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  access->ReleaseAccess();
  EXPECT_TRUE(back->IsLocked());
  access->ReleaseAccess();
  EXPECT_FALSE(back->IsLocked());

  // A frame or a clear ends the access whatever the count, so a pointer obtained earlier must be
  // fetched again afterwards.
  ASSERT_NE(access->GetAccess(), nullptr);
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_FALSE(back->IsLocked());
  ASSERT_NE(access->GetAccess(), nullptr);
  EXPECT_EQ(engine->ClearBackRender(0, 0, 0), 0);  // clears release it too
  EXPECT_FALSE(back->IsLocked());

  ASSERT_NE(access->GetAccess(), nullptr);
  back->MakeLost();  // while locked: the pointer must not be handed out again
  EXPECT_EQ(access->GetAccess(), nullptr);
  EXPECT_EQ(access->GetWidth(), 0);
}

}  // namespace

namespace {

// Resizing without a clear shows the last frame stretched over the new area until a real frame.
TEST_F(FrameTest, AResizeWithoutClearShowsTheLastFrameStretched) {
  MakeEngine();
  ASSERT_EQ(engine->SetAspectCorrection(4), 0);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_EQ(engine->ClearBackRender(kR, kG, kB), 0);
  ASSERT_EQ(engine->Blt(BltFlag::NoCompose), 0);
  // The two zeros are not a new position: the flag keeps the window where it is and applies just
  // the size.
  ASSERT_TRUE(plat::SetWindowPos(window.get(), plat::ZOrder::Keep, 0, 0, 640, 480, plat::kMoveNoMove));
  EXPECT_EQ(engine->ChangeRenderAttr(1024, 768, nullptr, 0, 0), 0);
  EXPECT_EQ(engine->GetRenderWidth(), 640);
  EXPECT_TRUE(VkEngineAccess::HasStretchBuffer(*engine));
  uint8_t got[3];
  // (600, 450) lies outside the old 320x240 picture, so it can have the colour only if that
  // picture was stretched.
  ASSERT_TRUE(LastCapturedPixel(600, 450, got));
  EXPECT_EQ(got[0], kR);
  EXPECT_EQ(got[1], kG);
  const uint64_t before = plat::PresentedFrames();
  // While the stretched picture stands in, this flag presents nothing and leaves it on screen. The
  // plain Blt below replaces it and drops the stretch buffer.
  EXPECT_EQ(engine->Blt(BltFlag::SkipUntilTexturesReady), 0);
  EXPECT_EQ(plat::PresentedFrames(), before);
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_FALSE(VkEngineAccess::HasStretchBuffer(*engine));
  ASSERT_TRUE(LastCapturedPixel(600, 450, got));
  EXPECT_EQ(got[0], 0);  // a real frame, started from black
}

}  // namespace
