// MenuSystem: everything the player sees between the start-up splash and a match. The shell
// fills its input fields and drives Init, Frame and Shutdown; each screen draws itself, reads
// those fields and returns the screen to show next.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "frontend/menu_screen_states.h"
#include "frontend/settings_record.h"
#include "game/match_settings.h"
#include "platform/win_types.h"

class Game;
class NetClient;
class ___VKSPRITE___;
struct JoinListRow;

enum MenuScreen : uint32_t {
  kMenuMainMenu = 0,
  kMenuJoinGame = 1,
  kMenuHostGame = 2,
  kMenuPractice = 3,
  kMenuPlayerOptions = 4,
  kMenuGameOptions = 5,
  kMenuCredits = 6,
  kMenuQuit = 7,
};

// A button's rectangle in ideal coordinates; one never set is hit by nothing.
using ButtonRect = RECT;

constexpr size_t kMenuButtonLists = 5;
constexpr size_t kMenuButtonSlots[kMenuButtonLists] = {8, 16, 21, 22, 11};
constexpr size_t kMenuMostButtonSlots = 22;
constexpr size_t kMainMenuItems = 7;
// The main menu's BACK slot, shared by every screen.
constexpr size_t kBackButtonSlot = 7;
// Begin Game's slot on the host and practice screens' lists.
constexpr size_t kBeginGameSlot = 18;

class MenuSystem {
public:
  // Builds the menu, loading its textures on the loader thread while the progress callback
  // (when given) pumps messages and animates the loading screen. Always 1.
  int Init(void (*progress)());
  void Frame();
  void Shutdown();
  void PreloadTextures(void (*progress)());
  void CreateSprites();

  void SetTextButtonRect(const char* text, float x, float y, short style, size_t list, size_t slot);
  void SetArrowButtonRect(long x, long y, size_t list, size_t slot);
  void SetButtonRect(const ButtonRect& rect, size_t list, size_t slot);
  // Whether the cursor lies strictly inside the slot's rectangle (false while the lists are freed).
  bool IsHovered(size_t list, size_t slot) const;
  const ButtonRect* Button(size_t list, size_t slot) const;

  uint32_t MainMenuScreen();
  uint32_t GameOptionsScreen();
  uint32_t CreditsScreen();
  void QuitScreen();
  uint32_t JoinGameScreen();
  uint32_t HostGameScreen();
  uint32_t PracticeScreen();
  uint32_t PlayerOptionsScreen();

  // Input, set by the window procedure and consumed by every frame.
  uint32_t click = 0;  // left button released since the last frame
  uint32_t eraseFlags[6] = {};
  uint8_t typedChars[6] = {};

  uint32_t previewReloadWanted = 0;
  uint32_t previewHint = 0;
  uint32_t streamCancel = 0;  // set by the main loop while the menu slides out before a match
  uint32_t hostReady = 0;
  uint32_t practiceReady = 0;
  uint32_t lostConnectionPopup = 0;
  uint8_t environment = 0;
  uint32_t screen = kMenuMainMenu;
  uint16_t cursorFrame = 12;
  int32_t crosshair = 0;
  int32_t mechModel = 0;
  float hostPreviewCamera[2] = {};
  float practicePreviewCamera[2] = {};
  float slideOutOffset = 0;  // grown by the main loop to push the panels off before a match
  float panelPositions[5] = {};
  double caretTime = 0;
  POINT cursor{};
  size_t hostMapIndex = 0;  // positions in Game's map list
  size_t practiceMapIndex = 0;
  MatchSettings matchSettings;
  SettingsRecord settings{};
  char serverName[16] = {};
  bool built = false;  // between Init and Shutdown
  HostScreenState hostScreen;
  JoinScreenState joinScreen;
  PracticeScreenState practiceScreen;
  PlayerOptionsState playerOptions;

  ___VKSPRITE___* buttonSprite = nullptr;
  ___VKSPRITE___* cursorSprite = nullptr;
  ___VKSPRITE___* mechPreviewSprite = nullptr;
  ___VKSPRITE___* mapBorderSprite = nullptr;
  ___VKSPRITE___* popupSprite = nullptr;

private:
  uint32_t RunScreen(uint32_t which);
  void MoveBackground(uint32_t which);
  void SetBackgroundTile();
  void OpenScreen();
  void ReadCursor();
  void DrawBorder();
  void ScrollPreviews();
  // A BACK button at (x, y), its text textDrop px lower, lit while hovered; true when clicked.
  bool BackButton(float x, float y, float textDrop = 2);
  // A click on the slot's button.
  bool Clicked(size_t list, size_t slot) const { return click && IsHovered(list, slot); }
  // An up arrow (slot) over a down arrow (slot + 1), 15 px apart: rectangles at rectangle,
  // sprites at sprite, lit by the hover flags, which drawing clears.
  void ArrowPair(POINT rectangle, float spriteX, float spriteY, size_t list, size_t upSlot, ArrowHover& hover);
  // The arrow clicked this frame: -1 the up one, 1 the down one, 0 none; hovering sets the flags.
  int ArrowClick(size_t list, size_t upSlot, ArrowHover& hover);

  // The map panel the host and practice screens share: the hint, the arrows, the preview box
  // and its reload, and the chosen map's information.
  struct MapPanel {
    MapPanelState& state;
    size_t& mapIndex;
    float* camera;
    uint32_t ready;
    size_t list;
    float arrowsSlide;  // the offset the arrows' rectangles move by
    MapOffer offer;
  };
  void DrawMapPanel(const MapPanel& panel);
  // The title, BACK and the game type's radio buttons; true when BACK was clicked.
  struct ArenaHeader {
    const char* title;
    long titleSpeed;  // px/s
    size_t list;
    uint32_t deathmatch, lastManStanding;
  };
  bool DrawArenaHeader(const ArenaHeader& header);
  void DrawArenaSettingsLabel();
  // Begin Game sliding up to placeY, where it makes the screen ready; lit while hovered.
  void DrawBeginGame(size_t list, float placeY, uint32_t& ready, bool lit);
  void MapPanelClicks(const MapPanel& panel);
  // Begin Game's common part: the environment, the start flag and the map; then the save.
  void BeginArenaMatch(size_t mapIndex);
  // Leaving the host or practice screen for the main menu.
  void LeaveArenaScreen(uint32_t& ready);

  // A skill arrow's click: the arrow sound, and the skill sound on reaching Insane.
  void ClickBotSkill(int8_t& skill, int step);
  void HostCountClicks();
  void HostBeginGame();
  void PracticeClicks();
  void PracticeBeginGame(uint32_t gameType);
  void DrawJoinList(const JoinListRow* rows);
  void JoinIpField();
  void JoinClicks(const JoinListRow* rows);
  void JoinRow(JoinListRow& row);
  void LeaveJoinScreen();
  void PlayerOptionsClicks();
  void DrawPlayerProfile();
  void LeavePlayerOptions();
  void ActOnMainMenuItem(size_t item);

  bool listsAllocated_ = false;
  std::array<std::array<ButtonRect, kMenuMostButtonSlots>, kMenuButtonLists> buttons_{};
};

extern MenuSystem TheMenuSystem;

// The game the menu builds itself in and hands matches to, and the client the join screen
// browses with; without a game the menu keeps its fields but loads and draws nothing. The sound
// player defaults to the game's sound engine.
void AttachMenu(Game* game, NetClient* client, std::function<void(int32_t sound)> playSound = nullptr);
Game* MenuGame();
// Whether the menu keeps a texture group of its own under this id while it runs.
bool IsMenuTextureGroup(long group);
NetClient* MenuNetClient();

void PlayMenuSound(int32_t sound);

// The profile from the menu's settings record into the game, the chat console and the menu's
// own fields, each text within its bounds and each number within its range.
void CopyProfileToGame(MenuSystem& menu, Game& game);

// Menu state kept outside the object.
extern ___VKSPRITE___* MenuBorderSprite;
extern double MenuBackgroundPos[2];
// Clip insets (vertical, horizontal) with which the menu opens from a centre line.
struct MenuInsets {
  float vertical = 0;
  float horizontal = 0;
};
extern MenuInsets MenuOpeningInsets;
constexpr MenuInsets kMenuOpeningInsetsFull{384, 512};
// 1 after the menu had to switch a small full-screen mode up to 640 x 480.
extern uint32_t MenuLowResMode;
extern uint32_t MenuBackgroundTilePending;
extern uint32_t LastMenuScreen;
// Set when the orb key sequence has been typed; read and cleared by the menu.
extern uint32_t OrbCodeTyped;
extern float MainMenuItemPos[kMainMenuItems];
extern uint32_t MainMenuHovered[kMainMenuItems + 1];  // the seven items and " OK "
extern uint32_t MainMenuHoverSoundPlayed[kMainMenuItems];
extern float CreditsScroll;
// The base y of the credits' last line; the scroll ends 100 px after it passes the top.
float CreditsEndLineY();
