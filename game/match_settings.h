// The record the menus fill for a match and Game::StartMatch copies.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

struct MatchSettings {
  uint8_t role = 0;          // 4 host, 8 client, 16 practice; becomes AppState
  uint32_t hostAddress = 0;  // IPv4 address of the host to join (client only)
  uint32_t gameType = 0;     // 0 Deathmatch, 1 Last Man Standing, 2 Capture The Orb
  char mapFile[80] = {};     // "maps//<name>"
  uint8_t bots = 0;
  uint8_t maximumPlayers = 0;
  uint8_t botSkill = 0;  // 0-4, 5 random per bot
  uint8_t scoreLimit = 0;
  uint8_t timeLimit = 0;   // minutes; 0 none
  uint32_t startFlag = 0;  // 1 once Begin Game is chosen

  // Stores the path cut to fit with its terminator; the rest of the field is zeros.
  void SetMapFile(std::string_view path) {
    const size_t n = std::min(path.size(), sizeof mapFile - 1);
    std::fill(std::copy_n(path.begin(), n, mapFile), std::end(mapFile), '\0');
  }
};

constexpr uint32_t kGameTypeCaptureTheOrb = 2;
inline constexpr char kCaptureTheOrbMap[] = "maps//Tighten.hxm";
