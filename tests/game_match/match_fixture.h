// A game in a working folder of its own: the generated textures linked in, the maps either
// the generated ones or the test's own, a headless window and an activated display.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/window.h"
#include "tests/game_maps/map_fixture.h"

class MatchTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The generated maps as the game's "maps" folder.
  void LinkContentMaps();
  // Builds the game on what the folder holds now, on a window, with the display active. With a
  // procedure the window keeps the game for it, as the program's window does.
  void MakeGame(WNDPROC proc = nullptr);
  // A practice match watched as a spectator.
  static MatchSettings Practice(const std::string& mapFile, uint32_t gameType = 0);

  struct Counts {
    long groups = 0, layers = 0, sprites = 0;
    bool operator==(const Counts&) const = default;
  };
  Counts EngineCounts();
  // Everything a match made is gone: engine groups, layers and sprites back to before, the
  // object list, the pool, the sectors, the camera's layers and the map groups empty.
  void ExpectNothingLeft(const Counts& before);

  // Presents frames through Game::Draw and reads back the last one as RGB rows.
  std::vector<uint8_t> DrawFrames(int frames, int* width, int* height);

  std::unique_ptr<WorkingFolder> folder;
  std::unique_ptr<Game> game;
  HWND window = nullptr;
  // The window MakeGame makes, and so the size the game renders at.
  int windowWidth = 320, windowHeight = 240;
  std::string captureDir;
};

// Counts of the objects in the main list by kind and subtype.
size_t CountObjects(const Game& game, uint32_t kind, int64_t subtype = -1);
