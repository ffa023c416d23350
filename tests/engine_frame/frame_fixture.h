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
#include "tests/fixtures/vk_engine_access.h"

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
