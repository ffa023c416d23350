// Devices and modes, the desktop mode, full-screen flip chains and windowed presentation.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "platform/capture.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/sdl/display_internal.h"
#include "platform/sdl/present.h"
#include "platform/sdl/present_expand.h"
#include "platform/time.h"
#include "platform/window.h"
#include "tests/fixtures/message_queue.h"
#include "tests/platform_display/surface_test_util.h"

namespace {

using plat::Result;
using test::Pixel;

// Exercises displays from the list of devices up to pixels in a window. The full-screen tests take
// exclusive mode, set a listed mode, create a primary with back buffers and flip it. The windowed
// tests draw into a primary that stands for the whole desktop, with a clipper confining the
// drawing to a window. Results are checked on the page itself, in the count of presented frames,
// in the window's pixels or in a captured PNG. The desktop mode, the virtual clock and the capture
// settings belong to the process, so the fixture resets them around each of its tests.
TEST(Devices, FirstIsTheDefaultDeviceWithoutIdentifier) {
  const auto devices = plat::ListDisplayDevices();
  ASSERT_FALSE(devices.empty());
  EXPECT_TRUE(devices[0].isDefault);
  EXPECT_TRUE(devices[0].identifier.empty());
  for (size_t i = 1; i < devices.size(); ++i) {
    EXPECT_FALSE(devices[i].isDefault);
    EXPECT_FALSE(devices[i].identifier.empty());
  }
}

// Each real mode takes four entries in a row, one per depth, so real mode 2 at 24 bits is entry 2
// * 4 + 2 = 10. The real modes' own order is kept.
TEST(Modes, EveryRealModeAtFourDepthsInThePlatformsOrder) {
  const auto real = plat::sdl::RealModes(0);
  ASSERT_FALSE(real.empty());
  const auto modes = plat::ListDisplayModes(0);
  ASSERT_EQ(modes.size(), real.size() * 4);
  const int depths[] = {15, 16, 24, 32};
  for (size_t i = 0; i < real.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      const plat::DisplayMode& m = modes[i * 4 + k];
      SCOPED_TRACE(testing::Message() << "mode " << i << " depth " << depths[k]);
      EXPECT_EQ(m.width, real[i].width);
      EXPECT_EQ(m.height, real[i].height);
      EXPECT_EQ(m.refreshRate, real[i].refreshRate);
      EXPECT_EQ(m.format, plat::FormatForDepth(depths[k]));
    }
  }
  // A device index that does not exist gives an empty list.
  EXPECT_TRUE(plat::ListDisplayModes(99).empty());
}

// Every test starts on the real desktop mode with an empty queue and leaves them so, with the
// virtual clock and frame capture off, whatever order the program runs its tests in.
class DisplayTest : public ::testing::Test {
protected:
  void SetUp() override { Restore(); }
  void TearDown() override { Restore(); }
  static void Restore() {
    plat::ClearTestDesktopMode();
    plat::VirtualClockDisable();
    ::unsetenv("HEXARM_CAPTURE");
    // The reset comes after the variable is removed, so that capture starts again without a
    // request. A test that turns capture on follows the same order: set the variable, then reset.
    plat::ResetCapture();
    // Draining comes last, so messages caused by the steps above go too.
    message_queue::Drain();
  }
};

class TestDesktop : public DisplayTest {};
class FullScreen : public DisplayTest {};
class Windowed : public DisplayTest {};

// Reporting a mode is separate from being able to draw in it: 8 bits is reported here, though a
// windowed primary refuses such a desktop.
TEST_F(TestDesktop, SetDesktopModeIsReportedIncludingEightBits) {
  struct Case {
    int w, h, depth;
  };
  for (const Case c : {Case{800, 600, 8}, Case{1024, 768, 15}, Case{640, 480, 32}}) {
    plat::SetTestDesktopMode(c.w, c.h, c.depth);
    plat::DisplayMode m;
    ASSERT_EQ(plat::GetDesktopMode(0, &m), Result::Ok);
    EXPECT_EQ(m.width, c.w);
    EXPECT_EQ(m.height, c.h);
    EXPECT_EQ(m.format.depth, c.depth);
    EXPECT_EQ(plat::GetSystemMetrics(SM_CXSCREEN), c.w);  // the window family agrees
    EXPECT_EQ(plat::GetSystemMetrics(SM_CYSCREEN), c.h);
  }
}

// The dummy driver's desktop, like the usual X desktop, has 4-byte pixels with 24 colour
// bits: the layout of a 32-bit page, not of a 24-bit one.
TEST_F(TestDesktop, TheSystemsDesktopOfFourBytePixelsIsThirtyTwoBits) {
  plat::DisplayMode m;
  ASSERT_EQ(plat::GetDesktopMode(0, &m), Result::Ok);
  EXPECT_EQ(m.format, plat::FormatForDepth(32));
}

// The refusal comes as late as CreatePrimary; creating the display and setting the windowed level
// both succeed on an 8-bit desktop. The output pointer must stay null on failure.
TEST_F(TestDesktop, WindowedPrimaryRefusesAnEightBitDesktop) {
  plat::SetTestDesktopMode(800, 600, 8);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(nullptr, false), Result::Ok);
  plat::Surface* primary = nullptr;
  EXPECT_EQ(display->CreatePrimary(0, &primary), Result::Unsupported);
  EXPECT_EQ(primary, nullptr);
}

// The first display must stay alive through the whole test, because the old primary is asked about
// its state after the second display has created one for the new mode.
TEST_F(TestDesktop, ADesktopModeChangeLosesTheOldDesktop) {
  plat::SetTestDesktopMode(640, 480, 16);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  plat::Surface* primary = nullptr;
  ASSERT_EQ(display->CreatePrimary(0, &primary), Result::Ok);
  EXPECT_EQ(primary->Width(), 640);
  plat::SetTestDesktopMode(800, 600, 32);
  std::unique_ptr<plat::Display> again;
  ASSERT_EQ(plat::Display::Create(0, &again), Result::Ok);
  plat::Surface* next = nullptr;
  ASSERT_EQ(again->CreatePrimary(0, &next), Result::Ok);
  EXPECT_EQ(next->Width(), 800);
  EXPECT_EQ(next->Format().depth, 32);
  EXPECT_TRUE(primary->IsLost());  // still safe to ask: the old display keeps it alive
}

// Lets a unique_ptr own a window, so a test that stops at a failed assertion still destroys it.
// Tests declare the window before the display, and locals go in reverse order, so the display is
// destroyed while its window still exists.
struct WindowDeleter {
  void operator()(plat::Window* w) const { plat::DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<plat::Window, WindowDeleter>;

WindowPtr MakeWindow(int x, int y, int w, int h) {
  plat::WindowDesc desc;
  desc.title = "display test";
  desc.x = x;
  desc.y = y;
  desc.width = w;
  desc.height = h;
  return WindowPtr(plat::CreateWindow(desc));
}

// Walks one display through the order that full screen needs: exclusive level first, then a mode.
// A mode must match both a listed size and one of the four depths, so 8 bits at a listed size
// fails, and so does a width one pixel too large at 16 bits.
TEST_F(FullScreen, ModesOutsideTheListAndDepthsOutsideTheFourAreRefused) {
  WindowPtr window = MakeWindow(0, 0, 320, 240);
  ASSERT_TRUE(window);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  EXPECT_EQ(display->SetDisplayMode(640, 480, 16, 0), Result::InvalidObject);  // not exclusive yet
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), true), Result::Ok);
  const plat::DisplayMode m = plat::ListDisplayModes(0).front();
  EXPECT_EQ(display->SetDisplayMode(m.width, m.height, 8, 0), Result::Unsupported);
  EXPECT_EQ(display->SetDisplayMode(m.width + 1, m.height, 16, 0), Result::Unsupported);
  EXPECT_EQ(display->SetDisplayMode(m.width, m.height, 16, 0), Result::Ok);

  // A second display on the same device cannot take exclusive mode while the first holds it, even
  // with the same window. The last line of the test repeats the request once the first has gone
  // back to windowed.
  std::unique_ptr<plat::Display> second;
  ASSERT_EQ(plat::Display::Create(0, &second), Result::Ok);
  EXPECT_EQ(second->SetCooperativeLevel(window.get(), true), Result::ExclusiveModeAlreadySet);

  // In full screen the display reports its mode; leaving it gives the desktop's back.
  plat::DisplayMode desktopBefore, current, after;
  ASSERT_EQ(plat::GetDesktopMode(0, &desktopBefore), Result::Ok);
  ASSERT_EQ(display->SetDisplayMode(m.width, m.height, 15, 0), Result::Ok);
  ASSERT_EQ(display->GetDisplayMode(&current), Result::Ok);
  EXPECT_EQ(current.format, plat::FormatForDepth(15));
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), false), Result::Ok);
  ASSERT_EQ(display->GetDisplayMode(&after), Result::Ok);
  EXPECT_EQ(after.format, desktopBefore.format);
  EXPECT_EQ(after.width, desktopBefore.width);
  EXPECT_EQ(second->SetCooperativeLevel(window.get(), true), Result::Ok);  // exclusive mode was let go
}

TEST_F(FullScreen, FlipSwapsThePagesAndCountsAFrame) {
  WindowPtr window = MakeWindow(0, 0, 320, 240);
  ASSERT_TRUE(window);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), true), Result::Ok);
  const plat::DisplayMode m = plat::ListDisplayModes(0).front();
  ASSERT_EQ(display->SetDisplayMode(m.width, m.height, 32, 0), Result::Ok);
  plat::Surface* front = nullptr;
  // One back buffer above the limit is refused, and the same display can still create a chain
  // afterwards.
  EXPECT_EQ(display->CreatePrimary(plat::kMaxBackBuffers + 1, &front), Result::OutOfMemory);
  ASSERT_EQ(display->CreatePrimary(2, &front), Result::Ok);
  // The pages form a chain: the front page leads to the first back buffer and that one to the
  // second.
  plat::Surface* back1 = front->BackBuffer();
  ASSERT_NE(back1, nullptr);
  plat::Surface* back2 = back1->BackBuffer();
  ASSERT_NE(back2, nullptr);
  EXPECT_EQ(front->Width(), m.width);

  // The values name the pages, so the rotation can be followed: 1, 2, 3 in front, back1, back2
  // become 2, 3, 1 after one flip. Each page moves one place forward and the old front goes to the
  // end.
  ASSERT_EQ(front->Fill(nullptr, 1), Result::Ok);
  ASSERT_EQ(back1->Fill(nullptr, 2), Result::Ok);
  ASSERT_EQ(back2->Fill(nullptr, 3), Result::Ok);
  // Taken before the flip, to be compared with the front page's address afterwards. The Surface
  // pointers keep their place in the chain while the memory behind them moves, so a pixel address
  // must be fetched again after a flip.
  const uint8_t* memoryOfBack1 = back1->Pixels();
  const uint64_t framesBefore = plat::PresentedFrames();
  ASSERT_EQ(front->Flip(), Result::Ok);
  EXPECT_EQ(plat::PresentedFrames(), framesBefore + 1);
  EXPECT_EQ(Pixel(*front, 0, 0), 2u);
  EXPECT_EQ(Pixel(*back1, 0, 0), 3u);
  EXPECT_EQ(Pixel(*back2, 0, 0), 1u);
  EXPECT_EQ(front->Pixels(), memoryOfBack1);  // the memory moved, nothing was copied

  // A lock on any one page would be upset by memory moving between pages; here a locked back
  // buffer is enough to make the flip fail with SurfaceBusy, and unlocking it clears the way.
  void* bits = nullptr;
  ASSERT_EQ(back1->Lock(nullptr, &bits, nullptr), Result::Ok);
  EXPECT_EQ(front->Flip(), Result::SurfaceBusy);
  ASSERT_EQ(back1->Unlock(), Result::Ok);
  // Losing the front page loses the back buffers with it, and restoring the front brings them
  // back. Both directions are checked on pages that were not named in the call.
  front->MakeLost();
  EXPECT_TRUE(back2->IsLost());
  EXPECT_EQ(front->Flip(), Result::SurfaceLost);
  ASSERT_EQ(front->Restore(), Result::Ok);
  EXPECT_FALSE(back1->IsLost());
  EXPECT_EQ(front->Flip(), Result::Ok);
  EXPECT_EQ(back1->Flip(), Result::InvalidObject);  // only the front page flips
}

// Reads the window instead of the page, so the conversion from each depth to the window's layout
// is covered too.
TEST_F(FullScreen, TheWindowShowsThePagesColoursAtEveryDepth) {
  WindowPtr window = MakeWindow(0, 0, 64, 48);
  ASSERT_TRUE(window);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), true), Result::Ok);
  const plat::DisplayMode m = plat::ListDisplayModes(0).front();
  for (int depth : {15, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    ASSERT_EQ(display->SetDisplayMode(m.width, m.height, depth, 0), Result::Ok);
    plat::Surface* front = nullptr;
    // The primary is created anew for each depth, after the mode is set, because its format
    // follows the mode.
    ASSERT_EQ(display->CreatePrimary(1, &front), Result::Ok);
    // Pure red: every depth keeps it exactly, and a swapped channel order shows it as blue.
    ASSERT_EQ(front->BackBuffer()->Fill(nullptr, plat::PackColour(front->Format(), 255, 0, 0)), Result::Ok);
    ASSERT_EQ(front->Flip(), Result::Ok);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    // Without a renderer there is nothing to read back, so the test is skipped and not failed.
    if (!plat::sdl::ReadWindowPixels(window.get(), &rgb, &w, &h)) GTEST_SKIP() << "no renderer on this video driver";
    // The offset of the last pixel, 3 bytes before the end. Checking the first and last pixels
    // shows that the picture reaches both corners.
    const size_t last = rgb.size() - 3;
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);
    EXPECT_EQ(rgb[last], 255);
    EXPECT_EQ(rgb[last + 2], 0);
  }
}

TEST_F(FullScreen, EachPresentedFrameAdvancesTheVirtualClock) {
  WindowPtr window = MakeWindow(0, 0, 160, 120);
  ASSERT_TRUE(window);
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), true), Result::Ok);
  const plat::DisplayMode m = plat::ListDisplayModes(0).front();
  ASSERT_EQ(display->SetDisplayMode(m.width, m.height, 16, 0), Result::Ok);
  plat::Surface* front = nullptr;
  ASSERT_EQ(display->CreatePrimary(1, &front), Result::Ok);
  // Each presented frame should add 25 ms, so two flips must add at least 50. The clock is enabled
  // just before the first reading, after the mode and pages are set up, to keep the set-up out of
  // the measurement.
  plat::VirtualClockEnable(25);
  const uint32_t before = plat::TickCount();
  ASSERT_EQ(front->Flip(), Result::Ok);
  ASSERT_EQ(front->Flip(), Result::Ok);
  const uint32_t after = plat::TickCount();
  plat::VirtualClockDisable();
  // The difference of two unsigned counts stays right even if the count wraps between them.
  EXPECT_GE(after - before, 50u);
}

TEST_F(Windowed, ABlitAtScreenCoordinatesLandsInTheClientArea) {
  WindowPtr window = MakeWindow(100, 50, 64, 48);
  ASSERT_TRUE(window);
  // Client point (0, 0) turned into screen coordinates. Everything below is measured from it and
  // not from the 100 and 50 passed to MakeWindow, which place the window and need not be where its
  // client area begins.
  POINT origin{};
  ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), false), Result::Ok);
  plat::Surface* desktop = nullptr;
  ASSERT_EQ(display->CreatePrimary(0, &desktop), Result::Ok);
  // The whole desktop is cleared before the clipper limits fills to the window.
  ASSERT_EQ(desktop->Fill(nullptr, 0), Result::Ok);
  plat::Clipper clipper;
  clipper.SetWindow(window.get());
  desktop->SetClipper(&clipper);

  std::vector<RECT> visible;
  ASSERT_EQ(clipper.GetClipList(&visible), Result::Ok);
  // With nothing over the window, its visible area is a single rectangle equal to the client area.
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].left, origin.x);
  EXPECT_EQ(visible[0].top, origin.y);
  EXPECT_EQ(visible[0].right, origin.x + 64);
  EXPECT_EQ(visible[0].bottom, origin.y + 48);

  std::unique_ptr<plat::Surface> back;
  ASSERT_EQ(display->CreateSurface(64, 48, plat::MemoryPlacement::System, &back), Result::Ok);
  ASSERT_EQ(back->Fill(nullptr, plat::PackColour(back->Format(), 255, 0, 0)), Result::Ok);
  // A blit wider than the window: the clipper keeps it inside the client area.
  const RECT dst{origin.x - 10, origin.y, origin.x + 64 + 10, origin.y + 48};
  // Drawing to the windowed primary presents by itself, with no flip, and one blit counts as one
  // frame.
  const uint64_t before = plat::PresentedFrames();
  ASSERT_EQ(desktop->Blt(&dst, *back, nullptr), Result::Ok);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);
  const uint32_t red = plat::PackColour(desktop->Format(), 255, 0, 0);
  // The client area covers columns 0 to 63 and rows 0 to 47 from the origin, so these are its
  // first and last pixels. Columns -1 and 64 were inside the blit's rectangle but outside the
  // clip, and must still hold the 0 of the first fill.
  EXPECT_EQ(Pixel(*desktop, origin.x, origin.y), red);
  EXPECT_EQ(Pixel(*desktop, origin.x + 63, origin.y + 47), red);
  EXPECT_EQ(Pixel(*desktop, origin.x - 1, origin.y), 0u);
  EXPECT_EQ(Pixel(*desktop, origin.x + 64, origin.y), 0u);
}

TEST_F(Windowed, CaptureHoldsTheClientAreaOfTheWindow) {
  // The temporary file only serves to get a unique name; the captured frames go to a folder named
  // after it.
  const std::string marker = plat::MakeTempFile("capture-windowed");
  ASSERT_FALSE(marker.empty());
  const std::filesystem::path folder = marker + "-dir";
  // ":1" asks for the first presented frame, which is why the file read back below is
  // frame-000001.png.
  ASSERT_EQ(::setenv("HEXARM_CAPTURE", (folder.string() + ":1").c_str(), 1), 0);
  // The reset makes capture take up the variable just set and count frames from the start, so
  // frames presented by earlier tests do not shift the number.
  plat::ResetCapture();
  WindowPtr window = MakeWindow(200, 120, 32, 24);
  ASSERT_TRUE(window);
  POINT origin{};
  ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(window.get(), false), Result::Ok);
  plat::Surface* desktop = nullptr;
  ASSERT_EQ(display->CreatePrimary(0, &desktop), Result::Ok);
  plat::Clipper clipper;
  clipper.SetWindow(window.get());
  desktop->SetClipper(&clipper);
  std::unique_ptr<plat::Surface> back;
  ASSERT_EQ(display->CreateSurface(32, 24, plat::MemoryPlacement::System, &back), Result::Ok);
  // Left half green, right half blue: the capture must not be shifted or mirrored.
  const RECT left{0, 0, 16, 24}, right{16, 0, 32, 24};
  ASSERT_EQ(back->Fill(&left, plat::PackColour(back->Format(), 0, 255, 0)), Result::Ok);
  ASSERT_EQ(back->Fill(&right, plat::PackColour(back->Format(), 0, 0, 255)), Result::Ok);
  const RECT dst{origin.x, origin.y, origin.x + 32, origin.y + 24};
  ASSERT_EQ(desktop->Blt(&dst, *back, nullptr), Result::Ok);
  ::unsetenv("HEXARM_CAPTURE");
  // Capture is switched off before the checks, so it does not stay on if one of them ends the test
  // early.
  plat::ResetCapture();

  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(plat::ReadPng((folder / "frame-000001.png").string(), &rgb, &w, &h, &error)) << error;
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 24);
  // Points at the red byte of a pixel in tightly packed rows of 3 bytes a pixel: (16, 0) starts at
  // byte 48 and its blue byte is at 50. Columns 15 and 16 lie on either side of the colour change,
  // so a shift by one pixel shows.
  const auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; };
  EXPECT_EQ(at(0, 0)[1], 255);
  EXPECT_EQ(at(15, 23)[1], 255);
  EXPECT_EQ(at(16, 0)[2], 255);
  EXPECT_EQ(at(31, 23)[2], 255);
  EXPECT_EQ(at(31, 23)[1], 0);
  std::filesystem::remove_all(folder);
  std::filesystem::remove(marker);
}

// A blit of the window's whole client area into the desktop is shown straight from the page;
// whatever then reads or writes the desktop finds the pixels the blit would have copied there,
// at each depth. The window's surface holds the desktop's part, expanded below 32 bits, except
// where a 15-bit page has pixels with their top bit set, which the window cannot keep: there
// the desktop copies the part at once.
TEST_F(Windowed, EveryReaderOfTheDesktopSeesWhatAWindowSizedBlitCopied) {
  constexpr int kW = 40, kH = 30;
  struct Reader {
    const char* name;
    // Reads or writes the desktop (and may change the window); what it wrote is written into
    // `expected` too, which starts as the desktop the blits one by one would leave.
    std::function<void(plat::Surface& desktop, WindowPtr& window, std::vector<uint8_t>& expected)> act;
  };
  // Makes the same change through the surface and by hand in the expected bytes. The memcpy takes
  // the low bytes of the pixel value, which on a little-endian machine is the pixel as stored:
  // 0x1234 at 16 bits becomes 34 12.
  const auto fillBoth = [](plat::Surface& desktop, std::vector<uint8_t>& expected, const RECT& r, uint32_t pixel) {
    ASSERT_EQ(desktop.Fill(&r, pixel), Result::Ok);
    const int bytes = desktop.Format().BytesPerPixel();
    for (long y = r.top; y < r.bottom; ++y)
      for (long x = r.left; x < r.right; ++x) std::memcpy(&expected[y * desktop.Pitch() + x * bytes], &pixel, bytes);
  };
  const Reader readers[] = {
      {"its pixels", [](plat::Surface&, WindowPtr&, std::vector<uint8_t>&) {}},
      {"a lock",
       [](plat::Surface& desktop, WindowPtr&, std::vector<uint8_t>& expected) {
         void* bits = nullptr;
         long pitch = 0;
         ASSERT_EQ(desktop.Lock(nullptr, &bits, &pitch), Result::Ok);
         EXPECT_EQ(0, std::memcmp(bits, expected.data(), expected.size()));
         ASSERT_EQ(desktop.Unlock(), Result::Ok);
       }},
      {"a device context",
       [](plat::Surface& desktop, WindowPtr&, std::vector<uint8_t>&) {
         HDC dc = nullptr;
         ASSERT_EQ(desktop.GetDC(&dc), Result::Ok);
         ASSERT_EQ(desktop.ReleaseDC(dc), Result::Ok);
       }},
      {"a blit from it",
       [](plat::Surface& desktop, WindowPtr&, std::vector<uint8_t>& expected) {
         std::unique_ptr<plat::Surface> copy;
         ASSERT_EQ(plat::CreateOffscreenSurface(desktop.Width(), desktop.Height(), desktop.Format(),
                                                plat::MemoryPlacement::System, &copy),
                   Result::Ok);
         desktop.SetClipper(nullptr);
         ASSERT_EQ(copy->Blt(nullptr, desktop, nullptr), Result::Ok);
         EXPECT_EQ(0, std::memcmp(copy->Pixels(), expected.data(), expected.size()));
       }},
      {"a fill over a corner of the part",
       [&](plat::Surface& desktop, WindowPtr& window, std::vector<uint8_t>& expected) {
         POINT origin{};
         ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
         // The part is 40 x 30, so this fills its bottom right 10 x 10 pixels. The rest of the
         // part must come out as the blit left it.
         fillBoth(desktop, expected, RECT{origin.x + 30, origin.y + 20, origin.x + 40, origin.y + 30}, 0x1234);
       }},
      {"a smaller blit into the part",
       [](plat::Surface& desktop, WindowPtr& window, std::vector<uint8_t>& expected) {
         POINT origin{};
         ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
         std::unique_ptr<plat::Surface> small;
         ASSERT_EQ(plat::CreateOffscreenSurface(8, 6, desktop.Format(), plat::MemoryPlacement::System, &small),
                   Result::Ok);
         // Masking with red and green keeps the colour inside the format's channels at every
         // depth; at 32 bits the value becomes 0xF0F000. For a 15-bit page the unused top bit
         // stays clear.
         ASSERT_EQ(small->Fill(nullptr, 0x00F0F0F0 & (desktop.Format().redMask | desktop.Format().greenMask)),
                   Result::Ok);
         // 8 x 6 pixels, the size of the small surface, at (3, 2) inside the part, so nothing is
         // stretched and part of the earlier picture remains on every side.
         const RECT to{origin.x + 3, origin.y + 2, origin.x + 11, origin.y + 8};
         ASSERT_EQ(desktop.Blt(&to, *small, nullptr), Result::Ok);
         const int bytes = desktop.Format().BytesPerPixel();
         for (long y = 0; y < 6; ++y)
           std::memcpy(&expected[(to.top + y) * desktop.Pitch() + to.left * bytes],
                       small->Pixels() + y * small->Pitch(), 8 * bytes);
       }},
      {"the window growing",
       [](plat::Surface&, WindowPtr& window, std::vector<uint8_t>&) {
         // The window becomes larger than the part it shows, and draining the queue lets the
         // resulting messages take effect before the desktop is read.
         ASSERT_TRUE(plat::SetWindowPos(window.get(), plat::ZOrder::Keep, 0, 0, kW + 20, kH + 10, plat::kMoveNoMove));
         message_queue::Drain();
       }},
      {"the window going", [](plat::Surface&, WindowPtr& window, std::vector<uint8_t>&) { window.reset(); }},
  };
  struct Page {
    int depth;
    bool topBitsSet;  // of 15-bit pixels
  };
  // Five kinds of page with eight readers each make 40 runs. Each run has its own desktop mode,
  // window and display, so what one reader does to the window cannot affect the next.
  for (const Page page : {Page{15, false}, Page{15, true}, Page{16, false}, Page{24, false}, Page{32, false}}) {
    const int depth = page.depth;
    for (const Reader& reader : readers) {
      SCOPED_TRACE(testing::Message() << depth << " bits" << (page.topBitsSet ? " with top bits set, " : ", ")
                                      << reader.name);
      plat::SetTestDesktopMode(320, 240, depth);
      WindowPtr window = MakeWindow(50, 40, kW, kH);
      ASSERT_TRUE(window);
      plat::ShowWindow(window.get(), SW_SHOW);
      POINT origin{};
      ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
      std::unique_ptr<plat::Display> display;
      ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
      ASSERT_EQ(display->SetCooperativeLevel(window.get(), false), Result::Ok);
      plat::Surface* desktop = nullptr;
      ASSERT_EQ(display->CreatePrimary(0, &desktop), Result::Ok);
      // Seeding with the depth gives the same bytes on every run, so a failure can be repeated.
      std::mt19937 random(depth);
      // Noise over the whole desktop, not just under the window, lets the final comparison notice
      // writes outside the part.
      for (long i = 0; i < desktop->Pitch() * desktop->Height(); ++i)
        desktop->Pixels()[i] = static_cast<uint8_t>(random());
      plat::Clipper clipper;
      clipper.SetWindow(window.get());
      desktop->SetClipper(&clipper);
      std::unique_ptr<plat::Surface> back;
      ASSERT_EQ(display->CreateSurface(kW, kH, plat::MemoryPlacement::System, &back), Result::Ok);
      const RECT area{origin.x, origin.y, origin.x + kW, origin.y + kH};
      const int bytes = desktop->Format().BytesPerPixel();
      std::vector<uint8_t> expected;
      // Two frames, the second over the part the first left held.
      for (int frame = 0; frame < 2; ++frame) {
        for (long i = 0; i < back->Pitch() * kH; ++i) back->Pixels()[i] = static_cast<uint8_t>(random());
        // The odd bytes are the high bytes of little-endian 16-bit pixels, so the mask clears the
        // top bit: 0xFFFF becomes 0x7FFF.
        if (depth == 15 && !page.topBitsSet)
          for (long i = 1; i < back->Pitch() * kH; i += 2) back->Pixels()[i] &= 0x7F;
        const uint64_t before = plat::PresentedFrames();
        ASSERT_EQ(desktop->Blt(&area, *back, nullptr), Result::Ok);
        EXPECT_EQ(plat::PresentedFrames(), before + 1);
        // The first frame supplies the desktop around the part. The part itself is copied in from
        // the back surface after each frame, so its expected bytes do not depend on the blit being
        // tested.
        if (frame == 0) expected.assign(desktop->Pixels(), desktop->Pixels() + desktop->Pitch() * desktop->Height());
        for (long y = 0; y < kH; ++y)
          std::memcpy(&expected[(area.top + y) * desktop->Pitch() + area.left * bytes],
                      back->Pixels() + y * back->Pitch(), kW * bytes);
      }
      // Checked before the reader acts, while the desktop's state is still that of the last blit.
      // A page with top bits set must already have been copied; the others must still be held by
      // the window.
      EXPECT_EQ(desktop->HoldsShownPart(), !page.topBitsSet);
      reader.act(*desktop, window, expected);
      desktop->SetClipper(nullptr);
      // This read is a reader too, and the one that the "its pixels" entry, whose own action is
      // empty, relies on. After "the window going" the pixels must still be right, though the
      // window that showed them no longer exists.
      const uint8_t* seen = desktop->Pixels();
      EXPECT_EQ(0, std::memcmp(seen, expected.data(), expected.size()));
    }
  }
}

TEST_F(Windowed, AClipListOfItsOwnShowsInTheWindowUnderTheBlit) {
  // As the engine presents into a child window: the cooperative level names no window and
  // the primary's clipper holds a list, not a window.
  WindowPtr window = MakeWindow(300, 200, 20, 10);
  ASSERT_TRUE(window);
  POINT origin{};
  ASSERT_TRUE(plat::ClientToScreen(window.get(), &origin));
  std::unique_ptr<plat::Display> display;
  ASSERT_EQ(plat::Display::Create(0, &display), Result::Ok);
  ASSERT_EQ(display->SetCooperativeLevel(nullptr, false), Result::Ok);
  plat::Surface* desktop = nullptr;
  ASSERT_EQ(display->CreatePrimary(0, &desktop), Result::Ok);
  const RECT client{origin.x, origin.y, origin.x + 20, origin.y + 10};
  plat::Clipper clipper;
  // The single rectangle equals the window's client area in screen coordinates, which is all that
  // links the blit to the window.
  clipper.SetClipList({client});
  desktop->SetClipper(&clipper);
  std::unique_ptr<plat::Surface> back;
  ASSERT_EQ(display->CreateSurface(20, 10, plat::MemoryPlacement::System, &back), Result::Ok);
  ASSERT_EQ(back->Fill(nullptr, plat::PackColour(back->Format(), 255, 0, 0)), Result::Ok);
  const uint64_t before = plat::PresentedFrames();
  ASSERT_EQ(desktop->Blt(&client, *back, nullptr), Result::Ok);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);
  // Reading the window, not the desktop page, shows that the blit was sent on to the window lying
  // under it.
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!plat::sdl::ReadWindowPixels(window.get(), &rgb, &w, &h)) GTEST_SKIP() << "no renderer on this video driver";
  ASSERT_EQ(w, 20);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[2], 0);
}

// Every pixel of a page of each depth reaches the window as SDL's own conversion gives it,
// presented twice so that the second meets the window as the first left it.
TEST_F(Windowed, TheWindowShowsEveryPixelOfThePageAsSdlConvertsIt) {
  constexpr int kW = 64, kH = 48;
  WindowPtr window = MakeWindow(0, 0, kW, kH);
  ASSERT_TRUE(window);
  plat::ShowWindow(window.get(), SW_SHOW);
  // One generator runs through all depths and rounds, so every page differs while the sequence
  // stays the same from run to run.
  std::mt19937 random(7);
  for (int depth : {15, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    std::unique_ptr<plat::Surface> page;
    ASSERT_EQ(
        plat::CreateOffscreenSurface(kW, kH, plat::FormatForDepth(depth), plat::MemoryPlacement::System, &page, 8),
        Result::Ok);
    for (int round = 0; round < 2; ++round) {
      uint8_t* bytes = page->Pixels();
      // The loop covers whole rows by pitch, so any padding after the 64 pixels holds noise as
      // well and would show up if it were taken for pixels.
      for (long i = 0; i < page->Pitch() * kH; ++i) bytes[i] = static_cast<uint8_t>(random());
      const plat::PageView view{bytes, page->Pitch(), kW, kH, page->Format()};
      plat::sdl::PresentPage(window.get(), view, /*scaleToWindow=*/true);
      std::vector<uint8_t> rgb;
      int w = 0, h = 0;
      if (!plat::sdl::ReadWindowPixels(window.get(), &rgb, &w, &h)) GTEST_SKIP() << "no renderer on this video driver";
      ASSERT_EQ(w, kW);
      ASSERT_EQ(h, kH);
      std::vector<uint32_t> expected(static_cast<size_t>(kW) * kH);
      // A 32-bit page already has the layout of the expected values and is copied row by row,
      // because its pitch may exceed 64 * 4 bytes. The other depths are expanded by the reference
      // conversion.
      if (depth == 32) {
        for (int y = 0; y < kH; ++y) std::memcpy(&expected[y * kW], bytes + y * page->Pitch(), kW * 4);
      } else {
        ASSERT_TRUE(plat::sdl::ReferenceExpand(bytes, page->Pitch(), kW, kH, depth, plat::sdl::WindowAlpha::kNone,
                                               expected.data()));
      }
      size_t differing = 0;
      for (size_t i = 0; i < expected.size(); ++i) {
        const uint32_t e = expected[i];
        // Adds 1 for each pixel with any channel wrong. The expected value holds red, green and
        // blue from bit 16 down, so 0xAA112233 must read back as 11, 22, 33 and its top byte is
        // ignored. Counting gives one failure per round, not one per pixel.
        differing +=
            rgb[3 * i] != (e >> 16 & 0xFF) || rgb[3 * i + 1] != (e >> 8 & 0xFF) || rgb[3 * i + 2] != (e & 0xFF);
      }
      EXPECT_EQ(differing, 0u) << "round " << round;
    }
  }
}

TEST_F(Windowed, TheDesktopStillPresentsWhenAnotherWindowedDisplayGoes) {
  WindowPtr window = MakeWindow(10, 10, 16, 16);
  ASSERT_TRUE(window);
  std::unique_ptr<plat::Display> first, second;
  ASSERT_EQ(plat::Display::Create(0, &first), Result::Ok);
  ASSERT_EQ(plat::Display::Create(0, &second), Result::Ok);
  ASSERT_EQ(first->SetCooperativeLevel(window.get(), false), Result::Ok);
  plat::Surface* desktop = nullptr;
  plat::Surface* same = nullptr;
  ASSERT_EQ(first->CreatePrimary(0, &desktop), Result::Ok);
  ASSERT_EQ(second->CreatePrimary(0, &same), Result::Ok);
  // Both displays hand out the same surface for the desktop, so what one does to it is seen by the
  // other.
  EXPECT_EQ(desktop, same);
  // Destroying the second display must leave the shared surface and its presenting intact for the
  // first; the blit below would otherwise not count a frame.
  second.reset();
  std::unique_ptr<plat::Surface> back;
  ASSERT_EQ(first->CreateSurface(16, 16, plat::MemoryPlacement::System, &back), Result::Ok);
  const RECT dst{0, 0, 16, 16};
  const uint64_t before = plat::PresentedFrames();
  ASSERT_EQ(desktop->Blt(&dst, *back, nullptr), Result::Ok);
  EXPECT_EQ(plat::PresentedFrames(), before + 1);
}

TEST_F(Windowed, TheDesktopKeepsNoClipperOfAUserThatIsGone) {
  WindowPtr window = MakeWindow(10, 10, 16, 16);
  ASSERT_TRUE(window);
  {
    std::unique_ptr<plat::Display> first;
    ASSERT_EQ(plat::Display::Create(0, &first), Result::Ok);
    ASSERT_EQ(first->SetCooperativeLevel(window.get(), false), Result::Ok);
    plat::Surface* desktop = nullptr;
    ASSERT_EQ(first->CreatePrimary(0, &desktop), Result::Ok);
    // Declared after the display, so it is destroyed first at the end of the block, while it is
    // still set on the desktop.
    auto clipper = std::make_unique<plat::Clipper>();
    clipper->SetClipList({RECT{0, 0, 1, 1}});
    desktop->SetClipper(clipper.get());
  }
  std::unique_ptr<plat::Display> next;
  ASSERT_EQ(plat::Display::Create(0, &next), Result::Ok);
  ASSERT_EQ(next->SetCooperativeLevel(window.get(), false), Result::Ok);
  plat::Surface* desktop = nullptr;
  ASSERT_EQ(next->CreatePrimary(0, &desktop), Result::Ok);
  // A new user must start without a clipper. The fill below checks the effect as well: with the
  // old 1 x 1 list still in force, the last pixel of the desktop would not become 5.
  EXPECT_EQ(desktop->GetClipper(), nullptr);
  ASSERT_EQ(desktop->Fill(nullptr, 5), Result::Ok);
  EXPECT_EQ(Pixel(*desktop, desktop->Width() - 1, desktop->Height() - 1), 5u);
}

TEST_F(Windowed, TheClipperLeavesOutWindowsAboveAndTheWindowRegion) {
  WindowPtr below = MakeWindow(100, 100, 100, 100);
  ASSERT_TRUE(below);
  plat::ShowWindow(below.get(), SW_SHOWNORMAL);
  WindowPtr above = MakeWindow(150, 150, 100, 100);
  ASSERT_TRUE(above);
  plat::ShowWindow(above.get(), SW_SHOWNORMAL);
  // Raises the second window without moving or sizing it, so the overlap does not depend on the
  // order in which the windows were shown.
  plat::SetWindowPos(above.get(), plat::ZOrder::Top, 0, 0, 0, 0, plat::kMoveNoMove | plat::kMoveNoSize);
  POINT origin{};
  ASSERT_TRUE(plat::ClientToScreen(below.get(), &origin));
  RECT cover{};
  ASSERT_TRUE(plat::GetWindowRect(above.get(), &cover));

  plat::Clipper clipper;
  clipper.SetWindow(below.get());
  std::vector<RECT> rects;
  ASSERT_EQ(clipper.GetClipList(&rects), Result::Ok);
  plat::Region got;
  // The list may cut the visible area into rectangles in more than one way, so they are joined
  // into one region and compared as an area. What is left here is the client area without the
  // corner under the upper window.
  for (const RECT& r : rects) got = got.Union(plat::Region(r));
  const plat::Region client(RECT{origin.x, origin.y, origin.x + 100, origin.y + 100});
  EXPECT_TRUE(got == client.Subtract(plat::Region(cover)));

  // A window region shapes what is left: only its left half, in window coordinates.
  ASSERT_TRUE(plat::SetWindowRgn(below.get(), plat::CreateRectRgn(0, 0, 50, 100), false));
  // The same clipper is asked again without another SetWindow, so the list must follow the
  // window's present shape.
  ASSERT_EQ(clipper.GetClipList(&rects), Result::Ok);
  got = plat::Region();
  for (const RECT& r : rects) got = got.Union(plat::Region(r));
  EXPECT_TRUE(got ==
              plat::Region(RECT{origin.x, origin.y, origin.x + 50, origin.y + 100}).Subtract(plat::Region(cover)));
  // GetWindowRgn copies into a region that already exists, hence the empty one made first. The
  // result is SIMPLEREGION because the window's region is one rectangle. The test deletes this
  // copy but not the region given to the window, which belongs to the window from then on, as in
  // Win32.
  HRGN copy = plat::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(plat::GetWindowRgn(below.get(), copy), SIMPLEREGION);
  plat::DeleteObject(copy);

  // A clipper with neither a window nor a list reports NoClipList, which is different from an
  // empty visible area.
  plat::Clipper none;
  EXPECT_EQ(none.GetClipList(&rects), Result::NoClipList);
}

}  // namespace
