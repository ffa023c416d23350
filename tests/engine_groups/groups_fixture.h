// An engine on the headless display, activated windowed at a chosen depth with the render
// size equal to the ideal size (render scale 1), and texture files written by the fixture
// writer into the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "platform/window.h"
#include "tests/fixtures/texpal_writer.h"
#include "tests/fixtures/vk_engine_access.h"

struct WindowCloser {
  void operator()(plat::Window* w) const;
};
using WindowPtr = std::unique_ptr<plat::Window, WindowCloser>;

class GroupsTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // An engine that is not activated (groups and settings need no device).
  void MakeEngine();
  // An engine activated windowed at depth; the window's client area is width x height.
  void Activate(int depth, int width = 640, int height = 480);
  std::string LogText();
  bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }
  // Writes a file of `palettes` palettes, each `frames` frames of size x size, loads it and
  // enables every texture.
  long LoadGroup(const std::string& name, long group, int palettes, uint32_t size = 8, uint32_t frames = 2);

  std::unique_ptr<VELDRAKON> engine;
  WindowPtr window;
};

void EnableAll(TEXPAL* palette);

// A strip of frames whose every pixel tells frame, column and row apart.
texpal_fixture::Record PatternStrip(uint32_t width, uint32_t height, uint32_t frames);
