// Starting and ending a match: Game::StartMatch, Game::StartLocalMatch and Game::EndMatch.
#include "game/game.h"
#include "game/protocol/match_network.h"
#include "net/game_messages.h"
#include "platform/window.h"

namespace {
constexpr uint32_t kSecondsPerMinute = 60;
constexpr float kRadarStartOffsetX = -500;
constexpr float kCameraStartX = -1024, kCameraStartY = -768;
// A negative team makes AddPlayer choose the smaller team in Capture The Orb; in other game types
// the team becomes 0 anyway.
constexpr int kNoTeam = -1;
// AddPlayer tells the kinds apart by range: 1 to 3 enter inactive with no health and a picked
// spawn point, while 4 enters active at full health. A renumbering must be matched in
// game_players.cpp.
constexpr int kLocalPlayerKind = 1;
constexpr int kHostPlayerKind = 2;
constexpr int kClientLocalPlayerKind = 3;
constexpr int kRemotePlayerKind = 4;
constexpr uint8_t kPoolPlayers = 16;

// A game without a loading screen is valid, so both helpers do nothing when the pointer is null.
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

// What every match loads before its players enter: the map, its sectors, the sprite sets, the
// overlays, the clock and the pooled objects.
bool LoadMatchWorld(Game& game, const char* mapFile, uint8_t bots, ProgressCallback callback) {
  // The order matters. Sectors are indexed after the map has filled them, tinting and sprite
  // binding need the loaded groups and tables, and the pool is handed the finished mech and
  // projectile tables.
  if (!game.LoadMap(mapFile, callback)) return false;
  game.InitSectors();
  CallProgress(callback);
  if (!game.LoadGameSprites(callback)) return false;
  game.FadeGamma(game.environmentColour[0], game.environmentColour[1], game.environmentColour[2], callback);
  game.BindObjectSprites();
  game.StartMatchOverlays(callback);
  // The clock is set before any bot is added, because AddBot computes its entry time from
  // GameTime.
  game.GameStartTick = GameTickNow();
  UpdateGameTime(game.GameStartTick);
  game.objectPool.Preallocate(kPoolPlayers, bots, game.mapCounts.drones, game.SpriteTable(GameSpriteTable::Mech),
                              game.SpriteTable(GameSpriteTable::Projectile), [callback] { CallProgress(callback); });
  return true;
}
}  // namespace

// A false result means that the match did not start and AppState was not changed. Every failure
// after the loading screen is shown hides it again.
bool Game::StartMatch(MatchSettings& settings, ProgressCallback callback) {
  ReturnToMenu = 0;
  // Cleared before the copy, so neither the caller's settings nor the match's own copy keeps the
  // flag.
  settings.startFlag = 0;
  matchSettings = settings;
  // A limit of 10 minutes becomes 600 seconds. Zero stays zero, which ShowGameOver takes as no
  // time limit.
  timeLimitSeconds = uint32_t{matchSettings.timeLimit} * kSecondsPerMinute;
  // Capture The Orb replaces whatever map was chosen, and does so before the load below reads the
  // name.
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
      // A practice spectator gets no mech. The null localMech later selects the centred camera, so
      // both fields must be set together.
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
      // A host whose socket cannot open has nobody to play with: the failure was shown.
      if (!practice && StartGameServer() != nullptr) {
        HideLoading(screens, callback);
        return false;
      }
      HideLoading(screens, callback);
      break;
    }
    case kAppStateClient:
      ShowLoading(screens, LoadingScreens::kForJoinedMatch, callback);
      // The host address's own text is not a failure (the attempt just never connects); a
      // client whose socket cannot open goes back to the menu.
      JoinGame(matchSettings.hostAddress);
      // The loading screen is hidden here only on failure; a client whose socket opened leaves
      // this function with it still up.
      if (MatchClient() != nullptr && !MatchClient()->Started()) {
        HideLoading(screens, callback);
        return false;
      }
      break;
    default: return false;
  }
  // The role takes effect only once everything above has succeeded, so code called during the load
  // still sees the previous AppState.
  AppState = matchSettings.role;
  // With a mech of its own the camera starts at a fixed point without easing. Without one it
  // starts, with easing on, at the middle of the map: a layer 4096 pixels wide gives x = 2048.
  if (localMech != nullptr) {
    camera.Reset(kCameraStartX, kCameraStartY);
    camera.flags &= static_cast<uint8_t>(~kCameraEase);
  } else {
    viewCentre = {static_cast<float>(engine.GetTileMapWidthInPixels(mainLayer)) / 2,
                  static_cast<float>(engine.GetTileMapHeightInPixels(mainLayer)) / 2};
    camera.Reset(viewCentre.x, viewCentre.y);
    camera.flags |= kCameraEase;
  }
  // Cleared after the players have entered, because PickSpawnPoint sets this flag each time it is
  // called. The next pick turns it on again.
  camera.flags &= static_cast<uint8_t>(~kCameraClamp);
  SetRadarOffset(kRadarStartOffsetX, 0);
  return true;
}

// The bots come after the world because they take their objects from the pool, their sprites from
// the tables and their places from the spawn points.
bool Game::StartLocalMatch(const char* mapFile, ProgressCallback callback) {
  if (!LoadMatchWorld(*this, mapFile, matchSettings.bots, callback)) return false;
  for (uint8_t i = 0; i < matchSettings.bots; ++i) AddBot();
  return true;
}

// Uses the host's game type and map in place of the local settings, and preallocates no bots,
// since each other player arrives as a record in the welcome message.
bool Game::StartJoinedMatch(const WelcomeMessage& welcome, ProgressCallback callback) {
  matchSettings.gameType = welcome.gameType;
  matchSettings.SetMapFile(welcome.mapPath);
  if (!LoadMatchWorld(*this, matchSettings.mapFile, 0, callback)) return false;
  // The joiner's mech is made before the records are read, so that the FindPlayer check below
  // recognises the joiner's own record.
  localMech = AddPlayer(welcome.joinerId, playerName, welcome.team, mechModel, kClientLocalPlayerKind);
  if (localMech == nullptr) return false;
  for (uint32_t i = 0; i < welcome.recordCount; ++i) {
    const PlayerRecord& p = welcome.players[i];
    // A host answering a repeated join lists the joiner too; nobody gets two mechs.
    if (FindPlayer(p.id) != nullptr) continue;
    AddPlayer(p.id, p.name.c_str(), p.team, p.model, kRemotePlayerKind);
  }
  CallProgress(callback);
  return true;
}

// Undoes the loading and the match state, so that the next StartMatch begins from empty lists. The
// effects are cleared before the objects, and the objects before the sectors and sprite tables.
void Game::EndMatch() {
  EndMatchOverlays();
  sound.StopAll();
  objectList.DeleteAll();
  objectPool.DeleteAll();
  camera.ClearLayers();
  mapTextureGroups.clear();
  // This also detaches the object world, after which MatchGame() returns null if this game was the
  // attached one.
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
  // These pointers refer to mechs deleted above, so they must not outlive this call. A null
  // localMech also makes AddLocalCommandBit do nothing.
  localMech = nullptr;
  winner = followed = nullptr;
  following = 0;
  bannerEnd = 0;
  teamScore[kRedScore] = teamScore[kBlueScore] = 0;
  spectating = 0;
  clientInputWord = grantedFireBits = 0;
  joined = 0;
  messageOrder.Clear();
}
