// What the host, join, practice and player-options screens keep across frames and visits, for
// the life of the program.
#pragma once
#include <cstddef>
#include <cstdint>

#include "frontend/arena_counts.h"
#include "frontend/map_choice.h"

// An up and a down arrow's hover flags: set while the pointer is on them, cleared by drawing.
struct ArrowHover {
  uint32_t up = 0, down = 0;
};

// The map panel of the host and practice screens.
struct MapPanelState {
  double reloadTime = 0;  // game-clock seconds
  double hintBlinkTime = 0;
  uint32_t hintVisible = 1;
  size_t lastMap = kNoMap;
  ArrowHover arrows;
};

struct HostScreenState {
  bool visited = false;
  HostCounts counts{kFewestHostPlayers, 0};
  int8_t botSkill = 0;
  uint32_t deathmatch = 1, lastManStanding = 0;
  uint32_t nameFieldActive = 0;
  uint32_t caretVisible = 1;
  MapPanelState map;
  ArrowHover players, bots, skill;
};

struct PracticeScreenState {
  bool visited = false;
  int8_t bots = 0;
  int8_t botSkill = 2;
  PracticeLimits limits{};
  uint32_t deathmatch = 1, lastManStanding = 0;
  uint32_t spectator = 0;
  MapPanelState map;
  ArrowHover botArrows, skill, fragTens, fragUnits, timeTens, timeUnits;
};

struct JoinScreenState {
  static constexpr size_t kVisibleRows = 5;
  int16_t rowCount = 0;
  int16_t scroll = 0;
  uint16_t rowColours[kVisibleRows] = {1, 1, 1, 1, 1};
  float lanGamesY = 768;
  float internetGamesY = -30;
  uint32_t ipFieldOpen = 0;
  char ipText[16] = {};
  uint32_t ipTyped = 0;  // never cleared once a character was typed
  uint32_t ipValid = 0;
  uint32_t joinRequested = 0;
  uint32_t notJoinablePopup = 0, missingMapPopup = 0;
  uint32_t joinIpHovered = 0;  // on the previous frame
  uint32_t okHovered = 0;
  ArrowHover arrows;
  uint32_t caretVisible = 1;
};

struct PlayerOptionsState {
  static constexpr size_t kTaunts = 4;
  bool visited = false;
  int16_t mechChoice = 0;
  uint32_t nameFieldActive = 1;
  uint32_t tauntFieldActive[kTaunts] = {};
  uint32_t caretVisible[kTaunts + 1] = {1, 1, 1, 1, 1};
  float previewAngle = 0;  // degrees
  float titleX = 1024, nameY = 800, mechY = -500, crosshairY = 900, tauntsX = 1024, environmentY = 1100;
  ArrowHover mech, crosshair, environment;
};
