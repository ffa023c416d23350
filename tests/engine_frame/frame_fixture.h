// An engine on the headless display with a window of its own, and a way to reach the engine's
// state that the exported interface does not show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"

class VkEngineAccess {
public:
  static plat::Surface* BackBuffer(VELDRAKON& e) { return e.its_BackBuffer; }
  static plat::Surface* Primary(VELDRAKON& e) { return e.its_Primary; }
  static bool HasStretchBuffer(VELDRAKON& e) { return e.its_StretchBuffer != nullptr; }
  static bool HasClippers(VELDRAKON& e) { return e.its_Clipper || e.its_ChildClipper; }
  static bool HasDisplay(VELDRAKON& e) { return e.its_Display != nullptr; }
  static long OriginX(VELDRAKON& e) { return e.its_OriginX; }
  static long OriginY(VELDRAKON& e) { return e.its_OriginY; }
  // n entries in the palette array for the rebuild to count: the engine's own null palette, a
  // real one, stands in for each (before the texture code exists, a marker nobody reads).
  static void FakePalettes(VELDRAKON& e, int n) {
    e.its_Palettes.clear();
    TEXPAL* stand_in = e.its_NullPalette ? e.its_NullPalette : reinterpret_cast<TEXPAL*>(uintptr_t{0x1000});
    for (int i = 0; i < n; ++i) e.its_Palettes.push_back(stand_in);
  }
  static void ForgetPalettes(VELDRAKON& e) { e.its_Palettes.clear(); }
  static long Reactivate(VELDRAKON& e) { return e.its_ReactivateDevice(); }
  static int DeviceLost(VELDRAKON& e) { return e.its_DeviceLost; }
  static bool NullPaletteActive(VELDRAKON& e);
  static size_t QueuedLines(VELDRAKON& e, long layer);
  static void QueueLine(VELDRAKON& e, long layer);
};

struct WindowCloser {
  void operator()(plat::Window* w) const { plat::DestroyWindow(w); }
};
using WindowPtr = std::unique_ptr<plat::Window, WindowCloser>;

WindowPtr MakeWindow(int width, int height, int x = 50, int y = 40);

// The engine without splash and with the headless display; the desktop set to the given depth.
class FrameTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  void MakeEngine();
  std::string LogText();
  // The colour a pixel of the frame last captured from the window has, as 8-bit channels.
  bool LastCapturedPixel(int x, int y, uint8_t rgb[3]);

  std::unique_ptr<VELDRAKON> engine;
  WindowPtr window;
  std::string captureDir;
};

// The packed value of (r, g, b) at a depth, unpacked again: what a frame of that depth shows.
void ShownColour(int depth, uint8_t r, uint8_t g, uint8_t b, uint8_t out[3]);
