// Activation: render areas and scalers, back buffers, validation, the incremental rebuild and
// its countdown, deactivation, failures that leave nothing stale, unsupported desktops.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/capture.h"
#include "platform/messages.h"

namespace {

// The desktop shape is 4:3, so a height of 500 allows a width of 666 (666.67 cut down). The 334
// columns left over are split evenly, which puts the origin at 167, and nothing is left over
// vertically.
TEST_F(FrameTest, AspectMethodOneCentresTheLargestDesktopShapedArea) {
  window = MakeWindow(1000, 500);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  EXPECT_EQ(engine->GetRenderWidth(), 666);
  EXPECT_EQ(engine->GetRenderHeight(), 500);
  double sx = 0, sy = 0;
  engine->GetGlobalScalers(&sx, &sy);
  EXPECT_DOUBLE_EQ(sx, 666.0 / 1024.0);
  EXPECT_DOUBLE_EQ(sy, 500.0 / 768.0);
  EXPECT_EQ(VkEngineAccess::OriginX(*engine), 167);
  EXPECT_EQ(VkEngineAccess::OriginY(*engine), 0);
  EXPECT_EQ(engine->GetAspectCorrection(), 1);

  struct Case {
    unsigned long method;
    long width, height;
    double sx, sy;
  };
  // Area and scalers vary separately. Method 4 fills the window and scales each axis on its own,
  // method 2 fills it too but keeps the scalers of the 666x500 area, and method 3 fills it at a
  // scale of 1.
  const Case cases[] = {
      {4, 1000, 500, 1000.0 / 1024, 500.0 / 768},
      {2, 1000, 500, 666.0 / 1024, 500.0 / 768},
      {3, 1000, 500, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine->SetAspectCorrection(c.method), 0);
    EXPECT_EQ(engine->GetAspectCorrection(), static_cast<long>(c.method));
    EXPECT_EQ(engine->GetRenderWidth(), c.width) << c.method;
    EXPECT_EQ(engine->GetRenderHeight(), c.height) << c.method;
    engine->GetGlobalScalers(&sx, &sy);
    EXPECT_DOUBLE_EQ(sx, c.sx) << c.method;
    EXPECT_DOUBLE_EQ(sy, c.sy) << c.method;
  }
  // Methods run from 1 to 4, so the values just outside are refused with -4.
  EXPECT_EQ(engine->SetAspectCorrection(5), -4);
  EXPECT_EQ(engine->SetAspectCorrection(0), -4);
}

// The aspect setting rebuilds the render area from the engine's own copy of the rectangle
// given at activation, which the rebuild replaces: the area must come out unchanged.
TEST_F(FrameTest, AspectChangesKeepARenderRectangleGivenAtActivation) {
  window = MakeWindow(640, 480);
  MakeEngine();
  RECT sample{20, 30, 171, 141};
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 320, 240, &sample, 1, 1), 0);
  // The rectangle is 151 by 111. Method 1 narrows it to 148, since 111 * 4 / 3 = 148. Returning to
  // method 4 must give 151 again, which fails if the narrowed area has overwritten the stored
  // rectangle.
  for (unsigned long method : {4ul, 1ul, 4ul}) {
    ASSERT_EQ(engine->SetAspectCorrection(method), 0) << method;
    EXPECT_EQ(engine->GetRenderWidth(), method == 4 ? 151 : 148) << method;
    EXPECT_EQ(engine->GetRenderHeight(), 111) << method;
  }
}

// Arguments are checked before the running activation is touched, so a refused call returns -1 and
// the engine stays active with its earlier ideal size of 1024 and render width of 320.
TEST_F(FrameTest, AnInvalidIdealSizeChangesNothing) {
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  struct Case {
    int w, h;
    const char* text;
  };
  const Case cases[] = {
      {0, 768, "the ideal render width is invalid (0.)"},
      {1024, -1, "the ideal render height is invalid (-1.)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, c.w, c.h, nullptr, 1, 1), -1);
    EXPECT_EQ(engine->IsDeviceActive(), 1);
    EXPECT_EQ(engine->GetIdealWidth(), 1024);
    EXPECT_EQ(engine->GetRenderWidth(), 320);
    EXPECT_NE(LogText().find(c.text), std::string::npos) << c.text;
  }
  // A device index or mode index outside the lists is refused in the same way, and the device
  // stays active.
  EXPECT_EQ(engine->ActivateDevice(window.get(), 7, -1, 1024, 768, nullptr, 1, 1), -1);
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, 100000, 1024, 768, nullptr, 1, 1), -1);
  EXPECT_EQ(engine->IsDeviceActive(), 1);
}

// Returns an index into device 0's mode list, or a negative value when there is no match. The mode
// found is the nearest one and need not be 640x480, so tests read its real size back from the
// list.
long FullScreenMode(VELDRAKON& e) { return e.FindNearestMode(0, 640, 480, 16, 0); }

// Asking for too many back buffers is not an error: activation succeeds with the platform's
// maximum and the log states the shortfall.
TEST_F(FrameTest, TwentyBackBuffersAskedGiveTheMostThatCanBeMade) {
  MakeEngine();
  const long mode = FullScreenMode(*engine);
  ASSERT_GE(mode, 0);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, static_cast<int>(mode), 1024, 768, nullptr, 1, 20), 0);
  EXPECT_EQ(engine->IsWindowedMode(), 0);
  const std::string expected = "ActivateDevice() could not create 20 back buffers: only " +
                               std::to_string(plat::kMaxBackBuffers) + " were created.";
  EXPECT_NE(LogText().find(expected), std::string::npos);
  EXPECT_EQ(engine->GetRenderWidth(), engine->GetModeWidth(0, static_cast<unsigned>(mode)));
  // Full screen has no clipper: clears must still work.
  EXPECT_EQ(engine->ClearRender(10, 20, 30), 0);
  EXPECT_EQ(engine->ClearScreen(0, 0, 0), 0);
  EXPECT_EQ(engine->Blt(0), 0);
}

// Hardware support is turned off before activation because that is when the buffers are placed.
// Two back buffers are requested, but one is made, in system memory, so a frame is copied to the
// screen and still has to count as one presented frame.
TEST_F(FrameTest, WithoutHardwareSupportFullScreenUsesOneSystemMemoryBackBuffer) {
  MakeEngine();
  engine->DisableHWSupport();
  EXPECT_EQ(engine->IsHWSupportEnabled(), 0);
  const long mode = FullScreenMode(*engine);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, static_cast<int>(mode), 1024, 768, nullptr, 1, 2), 0);
  EXPECT_NE(LogText().find("HARDWARE SUPPORT HAS BEEN DISABLED: 1 back buffer allocated to system memory."),
            std::string::npos);
  EXPECT_EQ(VkEngineAccess::BackBuffer(*engine)->Placement(), plat::MemoryPlacement::System);
  const uint64_t before = plat::PresentedFrames();
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);  // presented by copy
}

TEST_F(FrameTest, RepeatedIdenticalActivationsCountTheRebuildDown) {
  MakeEngine();
  // Five fake palettes stand for five pieces of rebuild work, which makes the returned count
  // predictable without real resources.
  VkEngineAccess::FakePalettes(*engine, 5);
  // The return value is the work still pending. The first call activates fully and reports 5, and
  // each identical call then does one step. Once 0 has been reported, the next identical call
  // starts over at 5, and so does a call with a different ideal size.
  const long expected[] = {5, 4, 3, 2, 1, 0, 5};  // the last: a full activation again
  for (long e : expected) EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), e);
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 800, 600, nullptr, 1, 1), 5);  // other arguments
}

// A direct step lowers the count from 5 to 4. The activation after it reports 4 without doing
// work, so the same step isn't taken twice, and the one after that carries on to 3.
TEST_F(FrameTest, ADirectRebuildStepIsFollowedByTheNextActivationRepeat) {
  MakeEngine();
  VkEngineAccess::FakePalettes(*engine, 5);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 5);
  EXPECT_EQ(engine->ChangeRenderAttr(1024, 768, nullptr, 1, 1), 4);
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 4);  // nothing rebuilt
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 3);
  EXPECT_EQ(engine->ChangeRenderAttr(1024, 768, nullptr, 1, 0), 3);  // no rebuild asked for: only a redraw
}

// Without the reset, the second activation has the same arguments as the first and would be taken
// for a repeat, returning 4. A result of 5 shows that the remembered arguments and the countdown
// are gone.
TEST_F(FrameTest, DeactivationForgetsThePendingRebuild) {
  MakeEngine();
  VkEngineAccess::FakePalettes(*engine, 5);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 5);
  ASSERT_EQ(engine->DeactivateDevice(), 0);
  EXPECT_EQ(engine->IsDeviceActive(), 0);
  EXPECT_EQ(engine->GetHwnd(), nullptr);
  EXPECT_EQ(engine->GetCurMode(), -1);
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 5);
  EXPECT_EQ(engine->IsDeviceActive(), 1);
}

// A second engine that cannot take the display full screen releases everything it made.
TEST_F(FrameTest, AFailedActivationLeavesNoStaleSurface) {
  MakeEngine();
  const long mode = FullScreenMode(*engine);
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, static_cast<int>(mode), 1024, 768, nullptr, 1, 1), 0);
  WindowPtr other = MakeWindow(200, 100, 400, 300);
  VELDRAKON second(const_cast<char*>("Do not verify quality"));
  // The second engine is first activated in a window so that it owns surfaces, clippers and a
  // display. The null checks below would otherwise pass without anything having been released.
  ASSERT_EQ(second.ActivateDevice(other.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  EXPECT_EQ(second.ActivateDevice(other.get(), 0, static_cast<int>(mode), 1024, 768, nullptr, 1, 1), -1);
  EXPECT_NE(LogText().find("because there is allready a fullscreen app active."), std::string::npos);
  EXPECT_EQ(VkEngineAccess::BackBuffer(second), nullptr);
  EXPECT_EQ(VkEngineAccess::Primary(second), nullptr);
  EXPECT_FALSE(VkEngineAccess::HasStretchBuffer(second));
  EXPECT_FALSE(VkEngineAccess::HasClippers(second));
  EXPECT_FALSE(VkEngineAccess::HasDisplay(second));
  // After the failure, clears report -3 while Blt returns 0 and does nothing. The access object
  // can still be obtained, but it hands out a null pointer instead of one into a released surface.
  EXPECT_EQ(second.ClearBackRender(1, 2, 3), -3);
  EXPECT_EQ(second.ClearRender(1, 2, 3), -3);
  EXPECT_EQ(second.Blt(0), 0);
  ___DIRECTSCREENACCESS___* access = nullptr;
  second.GetScreenAccess(access);
  EXPECT_EQ(access->GetAccess(), nullptr);
}

// On an unsupported desktop each frame returns -12 rather than drawing, but it still empties the
// layer queues. Otherwise a program that keeps queueing lines would make them grow without end.
TEST_F(FrameTest, AnEightBitDesktopFailsEveryFrameAndPostsItsMessageOnce) {
  plat::SetTestDesktopMode(1024, 768, 8);
  MakeEngine();
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), -1);
  EXPECT_EQ(engine->IsInvalidModeSet(), 1);
  EXPECT_NE(LogText().find("VELDRAKON does not currently support this 8-bit color mode."), std::string::npos);
  engine->CreateLayers(1);
  for (int i = 0; i < 3; ++i) {
    VkEngineAccess::QueueLine(*engine, 0);
    EXPECT_EQ(engine->Blt(0), -12);
    EXPECT_EQ(VkEngineAccess::QueuedLines(*engine, 0), 0u);
  }
  int posted = 0;
  MSG msg;
  // Removing messages as they are read drains the queue, so the count covers the activation and
  // all three frames together.
  while (plat::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == kVkInvalidModeMessage) ++posted;
  EXPECT_EQ(posted, 1);
}

}  // namespace

#include <filesystem>

#include "engine/invalid_mode_notice.h"
#include "platform/time.h"

namespace {

TEST(InvalidModeNotice, FontHeightFollowsTheAreaWidth) {
  struct Case {
    long width, height, font;
  };
  // The height depends on the width: 39 for 640, 62 for 1024, 19 for 320. In the last case 640
  // would again give 39, but an area 50 high limits it to 25, half its height.
  const Case cases[] = {{640, 480, 39}, {1024, 768, 62}, {320, 240, 19}, {640, 50, 25}};
  for (const Case& c : cases) EXPECT_EQ(VkInvalidNoticeFontHeight(c.width, c.height), c.font) << c.width;
}

TEST_F(FrameTest, TheUnsupportedModeNoticeBlinksInTheWindow) {
  plat::SetTestDesktopMode(1024, 768, 8);
  plat::VirtualClockEnable(16);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), -1);
  // 700 frames at 5 ms make 3500 ms, long enough for the notice to be seen both on and off. Each
  // of them still returns -12, because the notice does not turn the failure into a drawn frame.
  for (int i = 0; i < 700; ++i) ASSERT_EQ(engine->Blt(0), -12);  // 5 ms each: several seconds
  plat::VirtualClockDisable();
  int framesWithText = 0, blackFrames = 0;
  for (const auto& entry : std::filesystem::directory_iterator(captureDir)) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(plat::ReadPng(entry.path().string(), &rgb, &w, &h, &error)) << error;
    // One colour component above 128 is enough to call a picture lit. Pictures are sorted into lit
    // and dark, and blinking requires at least one of each.
    bool lit = false;
    for (uint8_t v : rgb) lit = lit || v > 128;
    (lit ? framesWithText : blackFrames)++;
  }
  EXPECT_GE(framesWithText, 1);
  EXPECT_GE(blackFrames, 1);
}

}  // namespace

namespace {

// The program never calls ActivateDevice again here: Blt itself notices the desktop change, tries
// to re-activate and reports the outcome. It returns -12 while the desktop has 8 bits and 0 once
// it has 16.
TEST_F(FrameTest, ADesktopSwitchedTo256ColoursAndBackIsFollowed) {
  plat::VirtualClockEnable(16);
  MakeEngine();
  ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  plat::SetTestDesktopMode(1024, 768, 8);
  plat::Sleep(900);  // the desktop is looked at no more than every 800 ms
  EXPECT_EQ(engine->Blt(0), -12);
  EXPECT_EQ(engine->IsInvalidModeSet(), 1);
  // The re-activation runs with the log suspended; the recovery line says why it failed.
  EXPECT_NE(LogText().find("Recovering from data loss...FAILED (an invalid mode has been set)"), std::string::npos);
  // These frames repeat the failure so that the count below can show that one message is posted
  // for the whole episode, not one for each frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->Blt(0), -12);
  int posted = 0;
  MSG msg;
  while (plat::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == kVkInvalidModeMessage) ++posted;
  EXPECT_EQ(posted, 1);

  // Another 900 ms must pass before the next frame, or the interval between desktop checks could
  // hide the change and the frame would fail again.
  plat::SetTestDesktopMode(1024, 768, 16);
  plat::Sleep(900);
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(engine->IsInvalidModeSet(), 0);
  EXPECT_EQ(engine->IsDeviceActive(), 1);
  ___DIRECTSCREENACCESS___* access = nullptr;
  engine->GetScreenAccess(access);
  // A depth of 16 proves that the back buffer was made anew for the current desktop and is not the
  // 32-bit or refused one from before.
  EXPECT_EQ(access->GetBitDepth(), 16);
  access->ReleaseAccess();
  plat::VirtualClockDisable();
}

}  // namespace

namespace {

// The desktop leaves 256 colours while an activation is between the refused primary surface and
// the reading of the desktop's depth (the log's status line reaches the window in between).
LRESULT LeaveEightBitsOnHardwareNotice(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The log message carries its text as a pointer in lParam, so the text is inspected while the
  // message is handled. Matching this one line is what places the switch to 32 bits in the middle
  // of the activation. Every message, this one included, then goes on to the default handling.
  if (message == kVkLogMessage &&
      std::string(reinterpret_cast<const char*>(lParam)).find("HARDWARE SUPPORT HAS BEEN DISABLED.") !=
          std::string::npos)
    plat::SetTestDesktopMode(1024, 768, 32);
  return plat::DefWindowProc(window, message, wParam, lParam);
}

TEST_F(FrameTest, ADesktopLeaving256ColoursDuringActivationIsFollowedByTheNextFrame) {
  plat::VirtualClockEnable(16);
  plat::SetTestDesktopMode(1024, 768, 8);
  plat::WindowDesc desc;
  desc.title = "engine frame test";
  desc.x = 50;
  desc.y = 40;
  desc.width = 320;
  desc.height = 240;
  desc.proc = LeaveEightBitsOnHardwareNotice;
  // The fixture's own window is replaced because the procedure has to be in place before the
  // engine sends its first log line to the window.
  window.reset(plat::CreateWindow(desc));
  ASSERT_TRUE(window);
  MakeEngine();
  // This is what makes the activation write the line the window procedure waits for. Without it
  // the desktop would stay at 8 bits and the race would not happen.
  engine->DisableHWSupport();
  // The desktop already has 32 bits when this returns, yet the activation still fails and leaves
  // no primary surface. The engine must remember the failure as an invalid mode, because that is
  // what lets a later frame try again.
  EXPECT_EQ(engine->ActivateDevice(window.get(), 0, -1, 1024, 768, nullptr, 1, 1), -1);
  EXPECT_EQ(engine->IsInvalidModeSet(), 1);
  EXPECT_EQ(VkEngineAccess::Primary(*engine), nullptr);
  EXPECT_NE(LogText().find("VELDRAKON does not currently support this 8-bit color mode."), std::string::npos);
  plat::Sleep(900);  // the desktop is looked at no more than every 800 ms
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(engine->IsInvalidModeSet(), 0);
  EXPECT_NE(VkEngineAccess::Primary(*engine), nullptr);
  // A second frame shows that the recovery holds and was not good for a single call.
  EXPECT_EQ(engine->Blt(0), 0);
  plat::VirtualClockDisable();
}

}  // namespace
