// Starting and ending a match: Game::StartMatch and Game::EndMatch.
#include <cstring>

#include "frontend/loading_screens.h"
#include "game/game.h"
#include "platform/window.h"

namespace {
constexpr uint32_t kSecondsPerMinute = 60;
constexpr float kRadarStartOffsetX = -500;

void Call(ProgressCallback callback) {
  if (callback) callback();
}

void HideCursor() {
  while (plat::ShowCursor(false) > 0) {
  }
}
}  // namespace

bool Game::StartMatch(MatchSettings& settings, ProgressCallback callback) {
  ReturnToMenu = 0;
  settings.startFlag = 0;
  matchSettings = settings;
  timeLimitSeconds = uint32_t{matchSettings.timeLimit} * kSecondsPerMinute;
  if (matchSettings.gameType == kGameTypeCaptureTheOrb)
    std::strncpy(matchSettings.mapFile, kCaptureTheOrbMap, sizeof matchSettings.mapFile - 1);
  input.SetCapture(true);
  HideCursor();
  switch (matchSettings.role) {
    case kAppStatePractice:
    case kAppStateHost:
      Call(callback);
      ShowLoadScreen(2, callback);
      if (!StartLocalMatch(matchSettings.mapFile, callback)) {
        HideLoadScreen(callback);
        return false;
      }
      HideLoadScreen(callback);
      break;
    case kAppStateClient:
      ShowLoadScreen(1, callback);
      break;
    default:
      return false;
  }
  AppState = matchSettings.role;
  SetRadarOffset(kRadarStartOffsetX, 0);
  return true;
}

void Game::EndMatch() {
  sound.StopAll();
  engine.UnloadAllTexturePalettes();
  engine.RemoveLayer(-2, 0);
  matchOver = 0;
  RestartRound = 0;
  ReturnToMenu = 0;
  localMech = nullptr;
}
