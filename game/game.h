// Game: the one global object of the running program: the match, its world and its sprite
// sets, the display, sound and input, driven by the application shell.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "game/app_state.h"
#include "game/bots/nav_grid.h"
#include "game/camera.h"
#include "game/effect_system.h"
#include "game/input/dash_timer.h"
#include "game/input/input.h"
#include "game/layer_set.h"
#include "game/maps/map_list.h"
#include "game/maps/map_objects.h"
#include "game/match_settings.h"
#include "game/objects/object_list.h"
#include "game/objects/object_pool.h"
#include "game/objects/sprite_record.h"
#include "game/protocol/message_order.h"
#include "game/screens.h"
#include "game/typed_codes.h"
#include "game/world/sector_lists.h"
#include "game/world/segment_trace.h"
#include "platform/thread.h"
#include "platform/win_types.h"
#include "sound/sound_engine.h"

class Mech;
class SoundCueListener;
struct WelcomeMessage;

// The six sprite record tables a match draws its objects from.
enum class GameSpriteTable { Mech, Projectile, Item, Particle, MapFeature, Orb };
inline constexpr size_t kGameSpriteTables = 6;

// Set by the sound-cache thread once every sound is cached (release), read by the main thread
// (acquire).
extern std::atomic<uint32_t> SoundsReady;

constexpr uint32_t kLocalPlayerId = 420;

class Game {
public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Frame clock.
  bool InitClock() { return clock.Init(); }
  double ElapsedSeconds() const { return clock.ElapsedSeconds(); }
  void Tick() { clock.Tick(); }

  // Match lifecycle.
  bool StartMatch(MatchSettings& settings, ProgressCallback callback);
  bool StartLocalMatch(const char* mapFile, ProgressCallback callback);
  // A joined match from the host's welcome: its map and match resources, the local mech under
  // the id the host gave it and a mech for every player the host listed. False when the map
  // or the sprites cannot be loaded or the local mech cannot be entered.
  bool StartJoinedMatch(const WelcomeMessage& welcome, ProgressCallback callback);
  void EndMatch();
  // The next map of the list with the match's own settings, loaded with the screens' loading
  // pump; false when that match cannot start.
  bool RestartMatch();
  // One match frame: the local player's control, every object's update and the collision
  // pass; then the world and its overlays drawn and presented.
  void Update();
  void Draw();
  void HandleLocalPlayer();
  // Polls the input into the word and acts on its chat, taunt, quit and dash bits.
  void HandleCommands(uint32_t& word);
  // On the frame the game-over banner ends: true (the shell restarts the match).
  bool ShowGameOver();
  void SlideRadarIn();
  void SetRadarOffset(float x, float y);
  void HandleTypedCode(int virtualKey);
  // A local mech that is in play.
  bool HasActiveLocalMech() const;
  // Sets a command bit of the local mech's current command word (no mech: nothing).
  void AddLocalCommandBit(uint32_t bit);
  // The objects' frame: removed objects go back to the pool, the others update; then every
  // pair of active, collidable objects sharing a sector meets.
  void UpdateObjects();
  void CollideCells();
  void ScanMaps();
  void SelectNextMap();

  // Map loading: the map's textures, layers, cell grid, blocks and objects. A refused map
  // logs "<file>: <field>: <fault>" and leaves nothing loaded.
  bool LoadMap(const char* path, ProgressCallback callback);
  int LoadMapFile(const char* path, const MapData& map, ProgressCallback callback);
  // The navigation grid of the loaded map, and the end of a match freeing its graphs.
  void LoadNavGrid(const MapData& map);
  void FreeNavGrid();
  // The sector grid of the loaded map.
  bool CreateSectors(int across, int down);
  void InitSectors();
  void FreeSectors();
  void InsertInSector(GameObject* object);
  // Files a mech in the sectors of its box's corners; a mech whose box leaves the map dies.
  void UpdateSectors(GameObject* mech);
  // Takes the object out of every sector it is filed in. With release it also leaves the
  // object list and goes back to the pool, and the object before it (or the list's new head)
  // is returned for the caller's walk; without, null.
  GameObject* UnlinkFromSectors(GameObject* object, bool release);
  // Segment traces and block overlaps against the loaded map's blocks.
  bool TraceSegment(WorldPoint start, WorldPoint* end, WorldPoint direction, uint32_t flags, TraceResult* result);
  bool OverlapsBlock(const GameObject& object);
  // The texture gamma of the game's sprite sets and of every map texture group.
  void FadeGamma(float red, float green, float blue, ProgressCallback callback);

  // A player's mech from the pool, in the object list; kind 1-3 a local player (entering play
  // at its respawn), 4 a remote one (in play at once). Null when the pool has none.
  Mech* AddPlayer(uint32_t id, const char* name, int32_t team, uint8_t model, int kind);
  // A spawn point for the team, or the map's centre when the map has none.
  WorldPoint PickSpawnPoint(int team);

  // A bot's mech from the pool, in the object list, entering play some seconds after the
  // match starts; its id is the player count once it is in. Null when the pool has none.
  Mech* AddBot();
  // The match's overlays (see game_match_standin.cpp).
  void StartMatchOverlays(ProgressCallback callback);
  void EndMatchOverlays();

  // Sprite sets: loaded at every match start once the map (and so the main layer) is known,
  // freed when the match ends.
  bool LoadGameSprites(ProgressCallback callback);
  void FreeSpriteTables();
  // Gives the orb and the map features their sprite records once a map is loaded.
  void BindObjectSprites();
  std::span<const SpriteRecord> SpriteTable(GameSpriteTable table) const;
  // The table builders; each false when a sprite base cannot be made.
  bool BuildMechSprites();
  bool BuildProjectileSprites();
  bool BuildSpawnSprites();
  bool BuildParticleSprites();
  bool BuildMiscSprites();
  // Queues the cursor sprite at the game cursor (ideal screen), once the camera has left its
  // start position.
  void DrawCursor();

  // An explosion: kills the units and projectiles it reaches and, in a hosted or practice
  // match, pushes and hurts the mechs. A spawning mech kills the mechs on its spot.
  // The source (the exploding object) is never reached by its own blast.
  void AreaDamage(WorldPoint centre, float radius, int damage, uint32_t killerId, uint32_t team, uint32_t kind,
                  const GameObject* source = nullptr);
  void TelefragAt(WorldPoint position, uint32_t killerId);
  // Scores a kill before the victim dies, tells the console and the bots, checks for a winner.
  void OnKill(GameObject* victim, uint32_t killerId, uint32_t kind);
  void PostKillMessage(const Mech& victim, const Mech& killer, uint32_t kind);
  // A kill the host reports, as its text on the console.
  void PostDeathMessage(uint32_t victimId, uint32_t killerId, uint32_t kind);
  void CheckWin();
  Mech* FindPlayer(uint32_t id) const;
  // The mechs at the list's head by descending score, equal scores in their order.
  void SortPlayersByScore();
  void UpdateSpectator();
  // The free or followed view, from the spectator's command word as read this frame.
  void MoveSpectatorView();
  void FollowPlayer();
  // A kill in play: scored, then the victim dies.
  void KillMech(GameObject& victim, uint32_t killerId, uint32_t kind);

  // Display and sound.
  void ActivateDisplay();
  bool IsSoundEnabled() const;
  void ApplySoundSwitches();
  void CacheSounds();

  // The sound-cache thread: started once by the menu state, cancelled and joined at exit.
  bool StartSoundCacheThread();
  void StopSoundCacheThread();
  bool SoundCacheCancelled() const { return soundCacheCancel.load(std::memory_order_acquire); }

  HWND window = nullptr;
  FrameClock clock;
  Mech* localMech = nullptr;
  double GameStartTick = 0;
  uint8_t ReturnToMenu = 0;
  uint32_t matchOver = 0;
  uint32_t RestartRound = 0;
  uint32_t soundStarted = 0;
  uint32_t AppState = kAppStateSplash;
  char playerName[14] = "Zanno";
  uint8_t mechModel = 0;
  MatchSettings matchSettings;
  uint32_t timeLimitSeconds = 0;
  float radarOffset[2] = {0, 0};
  long mainLayer = 0;     // engine layer of the loaded map's main layer
  uint8_t crosshair = 0;  // the cursor sprite's frame, 0-11

  // Texture groups of the game's sprite sets, the cursor record and the six record tables
  // (empty between matches; objects point into them, so they are sized once per match).
  long cursorsGroup = 0, mechsGroup = 0, projectilesGroup = 0, spawnsGroup = 0, particlesGroup = 0,
       spawnPointsGroup = 0, miscGroup = 0;
  SpriteRecord cursorSprite;
  std::array<std::vector<SpriteRecord>, kGameSpriteTables> spriteTables;

  // The match's world: its texture groups, objects, sectors and camera (Game::EndMatch frees
  // them). Declared before the engine so that they go after it, in the order the game uses.
  std::vector<long> mapTextureGroups;
  ObjectPool objectPool;
  ObjectList objectList;
  MapObjectCounts mapCounts;
  SectorLists sectors;
  Camera camera;
  std::unique_ptr<float[]> sineTable, cosineTable;  // entry k: sin and cos of k degrees
  float environmentColour[3] = {1, 1, 1};           // a match started without a choice is not black
  WorldPoint viewCentre;
  uint8_t spectating = 0;
  uint8_t spectatorRequest = 0;
  float mapHeight = 0, mapWidth = 0;
  uint32_t cellsAcross = 0, cellsDown = 0;
  std::vector<SpawnPoint> spawnPoints;  // those the game type keeps, in map order
  uint8_t playerCount = 0;
  double nextChantTime = 0;  // a death puts the crowd's next chant off
  SoundChannel chantChannel;
  double chantStartTime = 0;
  Mech* winner = nullptr;
  uint8_t following = 0;
  Mech* followed = nullptr;
  double nextFollowSwitch = 0;
  double bannerEnd = 0;  // 0 while no game-over banner runs
  uint32_t spectatorCommands = 0;
  // A client's input word (the local mech's commands as the host gets them), the previous
  // frame's, and the fire bits the host last echoed for the local mech.
  uint32_t clientInputWord = 0, previousClientInputWord = 0, grantedFireBits = 0;
  uint8_t joined = 0;          // a client has taken the host's welcome
  MessageOrder messageOrder;   // a client's view of the order of the host's messages
  uint8_t connectionLost = 0;  // a client lost its host; the menu tells the player
  static constexpr size_t kRedScore = 0, kBlueScore = 1;
  uint32_t teamScore[2] = {};  // raised by the orb
  DashTimer dashes;
  LayerSet layerSet;
  TypedCodePositions typedCodes{};
  EffectSystem effects;
  SoundCueListener* soundCues = nullptr;  // told of every sound the objects ask for
  NavGrid navGrid;
  std::vector<MapListEntry> mapList;

  VELDRAKON engine;
  SoundEngine sound;
  Input input{&engine};
  GameScreens screens;

private:
  void KeepCaptureWithFocus();
  void RespawnLocalMech(Mech& mech);
  void ConsoleText(const char* format, const char* first, const char* second);
  void BannerText(char* text, size_t size) const;

  plat::Thread soundCacheThread;
  std::atomic<bool> soundCacheCancel{false};
};
