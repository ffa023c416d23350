/*
 * Gives each engine test a known desktop mode, a drained message queue, a window and a capture
 * folder, and takes them down again afterwards. The engine is not made in SetUp: a test calls
 * MakeEngine itself, so it can swap the window first. LastCapturedPixel ties the parts together,
 * as it reads the PNG written under the capture folder for the latest presented frame.
 */
#include "frame_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../engine_core/log_file.h"
#include "platform/capture.h"
#include "platform/time.h"
#include "tests/fixtures/message_queue.h"

WindowPtr MakeWindow(int width, int height, int x, int y) {
  plat::WindowDesc desc;
  desc.title = "engine frame test";
  desc.x = x;
  desc.y = y;
  desc.width = width;
  desc.height = height;
  return WindowPtr(plat::CreateWindow(desc));
}

void FrameTest::SetUp() {
  message_queue::Drain();
  EnterTestFolder();
  captureDir = (std::filesystem::current_path() / "capture").string();
  std::string spec = captureDir + ":";
  // Gives "folder:1,2,...,200". The list has to cover the frames a test reads back through
  // LastCapturedPixel.
  for (int i = 1; i <= 200; ++i) spec += (i > 1 ? "," : "") + std::to_string(i);
  setenv("HEXARM_CAPTURE", spec.c_str(), 1);
  plat::ResetCapture();
  plat::SetTestDesktopMode(1024, 768, 32);
  window = MakeWindow(320, 240);
  ASSERT_TRUE(window);
}

void FrameTest::MakeEngine() { engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality")); }

void FrameTest::TearDown() {
  // The palettes are forgotten while the engine still exists, and the engine goes before the
  // window it renders into.
  if (engine) VkEngineAccess::ForgetPalettes(*engine);
  engine.reset();
  window.reset();
  // A test that stopped early still gives back the clock, the desktop and the queue it changed.
  plat::VirtualClockDisable();
  plat::ClearTestDesktopMode();
  message_queue::Drain();
  unsetenv("HEXARM_CAPTURE");
  plat::ResetCapture();
}

std::string FrameTest::LogText() { return ReadFile("VELDRAKON_Log.txt"); }

bool FrameTest::LastCapturedPixel(int x, int y, uint8_t rgb[3]) {
  char name[64];
  std::snprintf(name, sizeof name, "/frame-%06llu.png", static_cast<unsigned long long>(plat::PresentedFrames()));
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  std::string error;
  if (!plat::ReadPng(captureDir + name, &pixels, &w, &h, &error)) {
    ADD_FAILURE() << error;
    return false;
  }
  if (x >= w || y >= h) return false;
  // Three bytes a pixel, row after row: in a frame 320 wide, (5, 2) starts at (2 * 320 + 5) * 3 =
  // 1935.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
  for (int i = 0; i < 3; ++i) rgb[i] = pixels[at + static_cast<size_t>(i)];
  return true;
}

void ShownColour(int depth, uint8_t r, uint8_t g, uint8_t b, uint8_t out[3]) {
  const plat::PixelFormat f = plat::FormatForDepth(depth);
  plat::UnpackColour(f, plat::PackColour(f, r, g, b), &out[0], &out[1], &out[2]);
}
