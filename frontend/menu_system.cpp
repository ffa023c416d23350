/*
 * Builds and tears down everything the menu screens share: texture groups, sprites, settings,
 * starting state and the button rectangles. AttachMenu supplies the game, the client and the sound
 * function that the rest reads. Init loads the groups listed in kMenuGroups, creates the sprites
 * on two new layers, reads the settings and copies them to the game; Shutdown undoes this. Between
 * the two, screens store rectangles through the Set methods, and IsHovered tests them against the
 * cursor.
 */
#include "frontend/menu_system.h"

#include <cstring>

#include "engine/veldrakon.h"
#include "frontend/chat_console.h"
#include "frontend/map_preview.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/point_in_rect.h"
#include "frontend/settings_file.h"
#include "game/game.h"
#include "game/texture_loader_thread.h"
#include "platform/time.h"

MenuSystem TheMenuSystem;
___VKSPRITE___* MenuBorderSprite = nullptr;
double MenuBackgroundPos[2] = {};
MenuInsets MenuOpeningInsets;
uint32_t MenuLowResMode = 0;
uint32_t MenuBackgroundTilePending = 1;
uint32_t LastMenuScreen = kMenuMainMenu;
uint32_t OrbCodeTyped = 0;
float MainMenuItemPos[kMainMenuItems] = {768, -265, -832, 1257, -752, 993, -40};
uint32_t MainMenuHovered[kMainMenuItems + 1] = {};
uint32_t MainMenuHoverSoundPlayed[kMainMenuItems] = {};
float CreditsScroll = 0;

namespace {

Game* attachedGame = nullptr;
NetClient* attachedClient = nullptr;
std::function<void(int32_t)> attachedSound;
bool firstInit = true;

constexpr long kBackgroundGroup = 1277622;
constexpr long kButtonGroup = 4, kCursorGroup = 1, kMechGroup = 5, kMapBorderGroup = 42069, kPopupGroup = 4512;
constexpr long kBorderGroup = 32423;

// Names the adjustments a group needs once it is loaded. Both PreloadTextures and Init apply them
// through ApplyGroupSettings, so the two ways of loading give the same look.
enum class GroupSettings { None, Lit, MechPreview, Border, Background };

struct MenuGroup {
  long group;
  const char* file;
  unsigned long priority;
  GroupSettings settings;
};

// In the order Init loads them.
constexpr MenuGroup kMenuGroups[] = {
    {kMenuFontGroup, "textures\\MenuFont.tex", TexLoadPriority::Auto, GroupSettings::None},
    {kMenuFontLitGroup, "textures\\MenuFont.tex", TexLoadPriority::Auto, GroupSettings::Lit},
    {kButtonGroup, "textures\\Buttons.tex", TexLoadPriority::Auto, GroupSettings::None},
    {kCursorGroup, "textures\\cursors.tex", TexLoadPriority::Auto, GroupSettings::None},
    {kMechGroup, "textures\\MechPreview.tex", TexLoadPriority::Lowest, GroupSettings::MechPreview},
    {kMapBorderGroup, "textures\\MapBoarder.tex", TexLoadPriority::Auto, GroupSettings::None},
    {kPopupGroup, "textures\\PopupWindows.tex", TexLoadPriority::Auto, GroupSettings::None},
    {kBorderGroup, "textures\\border.tex", TexLoadPriority::Auto, GroupSettings::Border},
    {kBackgroundGroup, "textures\\Oxbellow.tex", TexLoadPriority::Highest, GroupSettings::Background},
};
// The order the loader thread reads them in.
constexpr long kPreloadOrder[] = {kBackgroundGroup, kMenuFontGroup,  kMenuFontLitGroup, kButtonGroup, kCursorGroup,
                                  kMechGroup,       kMapBorderGroup, kBorderGroup,      kPopupGroup};

// Null means the group is not one of the menu's, which is what IsMenuTextureGroup reports. Every
// entry of kPreloadOrder must be in the table, because PreloadTextures uses the result without a
// test.
const MenuGroup* FindGroup(long group) {
  for (const MenuGroup& g : kMenuGroups)
    if (g.group == group) return &g;
  return nullptr;
}

void ApplyGroupSettings(VELDRAKON& engine, const MenuGroup& g) {
  switch (g.settings) {
    case GroupSettings::None: break;
    case GroupSettings::Lit: engine.SetTexGamma(1.5, 1.5, 1.5, g.group, kVkAllPalettes); break;
    case GroupSettings::MechPreview:
      engine.SetTexTransType(TexTransType::ColorKey, g.group, kVkAllPalettes);
      engine.ScaleTexPalette(2, 2, g.group, kVkAllPalettes);
      engine.SetTexFilterMethod(TexFilterMethod::Bilinear, 0, g.group, kVkAllPalettes);
      break;
    case GroupSettings::Border: {
      // The side strips span the height and the top and bottom strips the width between them.
      const double h0 = static_cast<double>(engine.GetTexHeight(g.group, 0));
      const double w0 = static_cast<double>(engine.GetTexWidth(g.group, 0));
      const double w1 = static_cast<double>(engine.GetTexWidth(g.group, 1));
      // The amounts taken off make the strips come out slightly too large, so they overlap instead
      // of leaving gaps. With w0 = 10 and w1 = 494 the width scale is 1024 / 512 = 2, and the
      // scaled strips cover 988 + 40 = 1028 px.
      engine.ScaleTexPalette(kMenuIdealHeight / (h0 - 2.2), kMenuIdealWidth / (w1 + 2 * w0 - 2), g.group,
                             kVkAllPalettes);
      break;
    }
    case GroupSettings::Background:
      engine.SetTexTransType(TexTransType::None, g.group, kVkAllPalettes);
      engine.SetTexGamma(0.42, 0.32, 0.32, g.group, kVkAllPalettes);
      engine.ScaleTexPalette(0.35, 0.35, g.group, kVkAllPalettes);
      break;
  }
}

// The menu's loading screen stays up at least this long, so a build that reads quickly does
// not flash it.
constexpr uint32_t kLeastLoadMs = 2000;
constexpr uint32_t kLoadPumpStepMs = 16;

constexpr long kSpriteLayer = 1;
constexpr unsigned long kPlainCaps = 1, kRotateCaps = 4;

// Gives null when the engine cannot create the sprite. Bind accepts that, and the drawing code
// tests its sprite pointers before each use.
___VKSPRITE___* MakeSprite(VELDRAKON& engine, long layer, long zOrder, long frames, unsigned long caps) {
  ___VKSPRITE___* sprite = nullptr;
  if (engine.CreateSpriteBase(sprite, layer, zOrder, frames, caps) != kVkOk) return nullptr;
  sprite->SetMapMode(SpriteMapMode::Ideal);
  return sprite;
}

struct Binding {
  short frame;
  long group, palette, texture;
};

void Bind(___VKSPRITE___* sprite, std::initializer_list<Binding> bindings) {
  if (!sprite) return;
  for (const Binding& b : bindings) sprite->BindFrame(b.frame, b.group, b.palette, b.texture);
}

}  // namespace

// The game and the client are kept as plain pointers and not owned, so they must outlive the
// menu's use of them or be replaced by another call.
void AttachMenu(Game* game, NetClient* client, std::function<void(int32_t)> playSound) {
  attachedGame = game;
  attachedClient = client;
  attachedSound = std::move(playSound);
}

Game* MenuGame() { return attachedGame; }

bool IsMenuTextureGroup(long group) { return FindGroup(group) != nullptr; }

NetClient* MenuNetClient() { return attachedClient; }

// The attached function comes first and the game's own sound is the fallback; with neither, the
// call is silent.
void PlayMenuSound(int32_t sound) {
  if (attachedSound)
    attachedSound(sound);
  else if (attachedGame)
    attachedGame->sound.Play(sound, 0);
}

void MenuSystem::PreloadTextures(void (*progress)()) {
  Game* game = attachedGame;
  if (!game) return;
  for (long group : kPreloadOrder) {
    const MenuGroup* g = FindGroup(group);
    if (game->engine.IsValidGroupID(group)) continue;
    // Settings are applied only after a successful load. Init goes over the groups again and loads
    // those that are still not valid.
    if (LoadTextureFileAsGroup(game->engine, g->file, group, g->priority, progress, 0))
      ApplyGroupSettings(game->engine, *g);
  }
}

// Needs an attached game, which Init checks before calling. The layers must exist already, since
// the sprites are created on them.
void MenuSystem::CreateSprites() {
  VELDRAKON& engine = attachedGame->engine;
  cursorSprite = MakeSprite(engine, kSpriteLayer, 2, 13, kPlainCaps);
  for (short f = 0; f < 13; ++f) Bind(cursorSprite, {{f, kCursorGroup, 0, f}});
  mechPreviewSprite = MakeSprite(engine, 0, 0, 5, kRotateCaps);
  for (short f = 0; f < 5; ++f) Bind(mechPreviewSprite, {{f, kMechGroup, 0, f}});
  // Frames 2 to 5 are the arrows that ArrowPair draws: up, down, lit up and lit down. A new order
  // here needs the same change there.
  buttonSprite = MakeSprite(engine, 0, 0, 6, kPlainCaps);
  Bind(buttonSprite, {{0, kButtonGroup, 0, 0},
                      {1, kButtonGroup, 0, 1},
                      {2, kButtonGroup, 1, 0},
                      {3, kButtonGroup, 1, 1},
                      {4, kButtonGroup, 1, 2},
                      {5, kButtonGroup, 1, 3}});
  mapBorderSprite = MakeSprite(engine, 0, 0, 4, kPlainCaps);
  Bind(
      mapBorderSprite,
      {{0, kMapBorderGroup, 0, 0}, {1, kMapBorderGroup, 0, 1}, {2, kMapBorderGroup, 1, 0}, {3, kMapBorderGroup, 1, 1}});
  popupSprite = MakeSprite(engine, kSpriteLayer, 1, 5, kPlainCaps);
  Bind(popupSprite, {{0, kPopupGroup, 0, 0},
                     {1, kPopupGroup, 0, 1},
                     {2, kPopupGroup, 0, 2},
                     {3, kPopupGroup, 1, 0},
                     {4, kPopupGroup, 1, 1}});
  // On the sprite layer the font has z order 0, the popup 1 and the cursor 2; this value keeps the
  // border far beyond them.
  constexpr long kBorderTop = 268435455;
  MenuBorderSprite = MakeSprite(engine, kSpriteLayer, kBorderTop, 4, kPlainCaps);
  Bind(MenuBorderSprite,
       {{0, kBorderGroup, 0, 0}, {1, kBorderGroup, 0, 1}, {2, kBorderGroup, 1, 0}, {3, kBorderGroup, 1, 1}});
  MenuBackgroundTilePending = 1;
}

void CopyProfileToGame(MenuSystem& menu, Game& game) {
  // Each limit is one less than its buffer, which leaves room for a terminating zero.
  CopySettingsText(menu.settings, SettingsField::ServerName, menu.serverName, sizeof menu.serverName - 1);
  CopySettingsText(menu.settings, SettingsField::PlayerName, game.playerName, sizeof game.playerName - 1);
  // The field is found by adding i to Taunt1, so the taunt fields must stay consecutive in
  // SettingsField, and the console needs at least kSettingsTaunts entries.
  for (size_t i = 0; i < kSettingsTaunts; ++i)
    CopySettingsText(menu.settings, static_cast<SettingsField>(static_cast<size_t>(SettingsField::Taunt1) + i),
                     TheChatConsole.taunts[i], sizeof TheChatConsole.taunts[i] - 1);
  menu.mechModel = static_cast<int32_t>(SettingsNumber(menu.settings, SettingsField::MechModel));
  menu.crosshair = static_cast<int32_t>(SettingsNumber(menu.settings, SettingsField::Crosshair));
  menu.environment = static_cast<uint8_t>(SettingsNumber(menu.settings, SettingsField::Environment));
  // The menu keeps the full 32-bit numbers while the game gets only the low 8 bits, so 257 would
  // arrive as 1.
  game.mechModel = static_cast<uint8_t>(menu.mechModel);
  game.crosshair = static_cast<uint8_t>(menu.crosshair);
}

namespace {

void WaitOutLoadScreen(uint32_t startMs, void (*progress)()) {
  // Time is counted from the start of Init, so loading is part of it: after a 1500 ms load this
  // waits about 500 ms more. Progress is called between the short sleeps to keep the loading
  // screen moving.
  while (plat::TickCount() - startMs < kLeastLoadMs) {
    progress();
    plat::Sleep(kLoadPumpStepMs);
  }
}

}  // namespace

// A null progress skips both the preloading and the minimum wait. Without an attached game the
// textures and sprites are left out, but the state is still reset and built is set.
int MenuSystem::Init(void (*progress)()) {
  const uint32_t startMs = plat::TickCount();
  Game* game = attachedGame;
  if (progress) PreloadTextures(progress);
  // Zeroes rectangles left from an earlier build; from the next line on, the Set methods accept
  // new ones.
  buttons_ = {};
  listsAllocated_ = true;
  if (game) {
    VELDRAKON& engine = game->engine;
    // Two layers are needed, 0 for the background and 1 for the sprites, before CreateSprites and
    // CreateMenuFontSprite run.
    engine.InsertLayer(0);
    engine.InsertLayer(0);
    for (const MenuGroup& g : kMenuGroups) {
      // Groups that PreloadTextures brought in are valid by now. Skipping them also keeps their
      // scaling and gamma from being applied a second time.
      if (engine.IsValidGroupID(g.group)) continue;
      engine.LoadTexturePalettes(g.file, g.group, g.priority, 1);
      ApplyGroupSettings(engine, g);
    }
    CreateSprites();
    CreateMenuFontSprite(engine);
    game->environmentColour[0] = game->environmentColour[1] = game->environmentColour[2] = 1;
  }
  hostMapIndex = practiceMapIndex = 0;
  LoadSettingsFile(&settings);
  if (progress) {
    progress();
    WaitOutLoadScreen(startMs, progress);
  }
  // Has to come after LoadSettingsFile, because it copies out of the settings read there.
  if (game) CopyProfileToGame(*this, *game);
  cursorFrame = 12;
  hostPreviewCamera[0] = -600;
  hostPreviewCamera[1] = -475;
  practicePreviewCamera[0] = -600;
  practicePreviewCamera[1] = -600;
  caretTime = 0;
  screen = kMenuMainMenu;
  slideOutOffset = 0;
  typedChars[0] = 0;
  previewHint = 1;
  previewReloadWanted = 1;
  const float kPanelStarts[5] = {1024, -690, -120, 1024, 900};
  // The size is taken from the destination, so kPanelStarts must hold at least as many floats as
  // panelPositions.
  std::memcpy(panelPositions, kPanelStarts, sizeof panelPositions);
  hostReady = practiceReady = 0;
  // Only the first build clears the popup, so one set while a match ran survives into the menu.
  if (firstInit) lostConnectionPopup = 0;
  firstInit = false;
  built = true;
  return 1;
}

void MenuSystem::Shutdown() {
  // From here on the Set methods do nothing and IsHovered gives false, until Init runs again.
  listsAllocated_ = false;
  // A read still running must end before the engine may go (a quit ends the program next).
  MapPreview::CancelTextureStream();
  // What the preview held goes with every other group and layer below.
  MapPreview::Forget();
  // These calls empty the whole engine, not just the menu's groups. The built flag keeps a second
  // Shutdown from removing what other code has loaded since.
  if (built && attachedGame) {
    VELDRAKON& engine = attachedGame->engine;
    engine.UnloadAllTexturePalettes();
    engine.ReleaseAllSprites();
    engine.RemoveLayer(kVkAllLayers, 0);
  }
  // ReleaseAllSprites has ended these sprites, so the pointers are cleared and the null tests in
  // the drawing code skip them until the next Init.
  buttonSprite = cursorSprite = mechPreviewSprite = mapBorderSprite = popupSprite = nullptr;
  MenuBorderSprite = nullptr;
  MenuFontSprite = nullptr;
  built = false;
}

void MenuSystem::SetTextButtonRect(const char* text, float x, float y, short style, size_t list, size_t slot) {
  // The list is checked before the slot because it indexes kMenuButtonSlots; each list has its own
  // slot count. A bad index is ignored, and a style outside 1 to 4 leaves the old rectangle in
  // place.
  if (!listsAllocated_ || list >= kMenuButtonLists || slot >= kMenuButtonSlots[list]) return;
  TextButtonRect(text, x, y, style, buttons_[list][slot]);
}

void MenuSystem::SetArrowButtonRect(long x, long y, size_t list, size_t slot) {
  if (!listsAllocated_ || list >= kMenuButtonLists || slot >= kMenuButtonSlots[list]) return;
  buttons_[list][slot] = ArrowButtonRect(x, y);
}

void MenuSystem::SetButtonRect(const ButtonRect& rect, size_t list, size_t slot) {
  if (!listsAllocated_ || list >= kMenuButtonLists || slot >= kMenuButtonSlots[list]) return;
  buttons_[list][slot] = rect;
}

// The pointer leads into the menu's own table, so a later Set call or Init changes what it shows.
// Null stands for a bad index or a menu that is not set up.
const ButtonRect* MenuSystem::Button(size_t list, size_t slot) const {
  if (!listsAllocated_ || list >= kMenuButtonLists || slot >= kMenuButtonSlots[list]) return nullptr;
  return &buttons_[list][slot];
}

// Tests the cursor stored by ReadCursor against the rectangle last set for the slot, so a screen
// should set its rectangles before asking.
bool MenuSystem::IsHovered(size_t list, size_t slot) const {
  const ButtonRect* r = Button(list, slot);
  return r && PointInRect(cursor.x, cursor.y, *r);
}
