// Starting and ending a match: Game::StartMatch, Game::StartLocalMatch and Game::EndMatch.
#include "game/game.h"
#include "platform/window.h"

namespace {
constexpr uint32_t kSecondsPerMinute = 60;
constexpr float kRadarStartOffsetX = -500;
constexpr float kCameraStartX = -1024, kCameraStartY = -768;
constexpr int kNoTeam = -1;
constexpr int kLocalPlayerKind = 1;
constexpr int kHostPlayerKind = 2;
constexpr uint8_t kPoolPlayers = 16;

void ShowLoading(const GameScreens& screens, uint8_t flags, ProgressCallback callback) {
  if (screens.loading) screens.loading->Show(flags, callback);
}

void HideLoading(const GameScreens& screens, ProgressCallback callback) {
  if (screens.loading) screens.loading->Hide(callback);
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
  if (matchSettings.gameType == kGameTypeCaptureTheOrb) matchSettings.SetMapFile(kCaptureTheOrbMap);
  input.SetCapture(true);
  HideCursor();
  switch (matchSettings.role) {
    case kAppStatePractice:
    case kAppStateHost: {
      CallProgress(callback);
      ShowLoading(screens, LoadingScreens::kForLocalMatch, callback);
      if (!StartLocalMatch(matchSettings.mapFile, callback)) {
        HideLoading(screens, callback);
        return false;
      }
      const bool practice = matchSettings.role == kAppStatePractice;
      if (practice && spectatorRequest) {
        localMech = nullptr;
        spectating = 1;
      } else {
        localMech =
            AddPlayer(kLocalPlayerId, playerName, kNoTeam, mechModel, practice ? kLocalPlayerKind : kHostPlayerKind);
        if (localMech == nullptr) {
          HideLoading(screens, callback);
          return false;
        }
      }
      HideLoading(screens, callback);
      break;
    }
    case kAppStateClient: ShowLoading(screens, LoadingScreens::kForJoinedMatch, callback); break;
    default: return false;
  }
  AppState = matchSettings.role;
  if (localMech != nullptr) {
    camera.Reset(kCameraStartX, kCameraStartY);
    camera.flags &= static_cast<uint8_t>(~kCameraEase);
  } else {
    viewCentre = {static_cast<float>(engine.GetTileMapWidthInPixels(mainLayer)) / 2,
                  static_cast<float>(engine.GetTileMapHeightInPixels(mainLayer)) / 2};
    camera.Reset(viewCentre.x, viewCentre.y);
    camera.flags |= kCameraEase;
  }
  camera.flags &= static_cast<uint8_t>(~kCameraClamp);
  SetRadarOffset(kRadarStartOffsetX, 0);
  return true;
}

bool Game::StartLocalMatch(const char* mapFile, ProgressCallback callback) {
  if (!LoadMap(mapFile, callback)) return false;
  InitSectors();
  CallProgress(callback);
  if (!LoadGameSprites(callback)) return false;
  FadeGamma(environmentColour[0], environmentColour[1], environmentColour[2], callback);
  BindObjectSprites();
  StartMatchOverlays(callback);
  GameStartTick = GameTickNow();
  UpdateGameTime(GameStartTick);
  objectPool.Preallocate(kPoolPlayers, matchSettings.bots, mapCounts.drones, SpriteTable(GameSpriteTable::Mech),
                         SpriteTable(GameSpriteTable::Projectile), [callback] { CallProgress(callback); });
  for (uint8_t i = 0; i < matchSettings.bots; ++i) AddBot();
  return true;
}

void Game::EndMatch() {
  EndMatchOverlays();
  sound.StopAll();
  objectList.DeleteAll();
  objectPool.DeleteAll();
  camera.ClearLayers();
  mapTextureGroups.clear();
  FreeSectors();
  FreeSpriteTables();
  FreeNavGrid();
  mapCounts = {};
  spawnPoints.clear();
  playerCount = 0;
  engine.UnloadAllTexturePalettes();
  engine.ReleaseAllSprites();
  engine.RemoveLayer(kVkAllLayers, 0);
  matchOver = 0;
  RestartRound = 0;
  ReturnToMenu = 0;
  localMech = nullptr;
  winner = followed = nullptr;
  following = 0;
  bannerEnd = 0;
  teamScore[kRedScore] = teamScore[kBlueScore] = 0;
  spectating = 0;
}
