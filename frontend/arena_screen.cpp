// What the host and practice screens share: the map panel with its preview, Begin Game's common
// part and the way back to the main menu.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/frame_clock.h"
#include "base/log_line.h"
#include "engine/veldrakon.h"
#include "frontend/environment_presets.h"
#include "frontend/map_preview.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "frontend/settings_file.h"
#include "game/game.h"
#include "sound/sound_ids.h"

namespace {

constexpr double kHintBlinkSeconds = 0.5;
constexpr double kPreviewReloadDelaySeconds = 0.6;  // after the last map change
constexpr float kPreviewCameraStart[2] = {-600, -475};
// Starting places of the sliding parts, in the order of panelPositions: 0 is the title's x, 1 the
// game type column's x, 3 the arena settings label's x and 4 the y of Begin Game. LeaveArenaScreen
// copies them back so that the next visit slides in again.
constexpr float kPanelStarts[5] = {1024, -690, -120, 1024, 900};
constexpr size_t kPreviousMapSlot = 4;
constexpr float kBoxX = 600;
constexpr long kBoxY = 125;
constexpr char kNoHostableMapText[] = "No hostable map";
constexpr size_t kDeathmatchSlot = 0, kLastManStandingSlot = 1;
constexpr unsigned short kRadioOff = 0, kRadioOn = 1;

const std::vector<MapListEntry>& Maps() {
  // The function returns a reference, so the empty list must outlive the call. Without a game its
  // size of 0 makes every index fail the callers' bounds checks.
  static const std::vector<MapListEntry> none;
  Game* game = MenuGame();
  return game ? game->mapList : none;
}

// A map entry's text field, read no further than the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

// Draws the panel for one frame and also drives the preview: it notices a changed map, waits for
// the choice to settle, loads the map and then places the viewport. What must last between frames
// is kept in panel.state, panel.camera and previewReloadWanted.
void MenuSystem::DrawMapPanel(const MapPanel& panel) {
  const float so = slideOutOffset;
  MapPanelState& state = panel.state;
  if (previewHint) {
    // Each expiry flips the hint and sets the next one, so it shows for half a second and hides
    // for half a second.
    if (state.hintBlinkTime < GameTime) {
      state.hintVisible = state.hintVisible ? 0 : 1;
      state.hintBlinkTime = GameTime + kHintBlinkSeconds;
    }
    if (state.hintVisible) {
      DrawMenuText("Use Arrow Keys", 680 + so, 180, kMenuTextSmall, kMenuTextWhite);
      DrawMenuText("  To Preview", 680 + so, 200, kMenuTextSmall, kMenuTextWhite);
    }
  }
  // The arrows are set up before the check for an empty list, under the same list and slot that
  // MapPanelClicks asks about.
  ArrowPair(POINT{static_cast<long>(930 + panel.arrowsSlide), 310}, 930 + so, 310, panel.list, kPreviousMapSlot,
            state.arrows);
  if (mapBorderSprite) {
    mapBorderSprite->Blt(kBoxX + so, 114.f, 2);
    mapBorderSprite->Blt(kBoxX + so, 287.f, 3);
    mapBorderSprite->Blt(591 + so, 114.f, 0);
    mapBorderSprite->Blt(939 + so, 114.f, 1);
  }
  Game* game = MenuGame();
  if (game) game->engine.EnableLayer(kVkAllLayers);
  const std::vector<MapListEntry>& maps = Maps();
  // This also covers an empty list, where even index 0 is out of range; the code below may then
  // index the list freely.
  if (panel.mapIndex >= maps.size()) {
    DrawMenuText(kNoHostableMapText, kBoxX + so, 315, kMenuTextSmall, kMenuTextWhite);
    return;
  }
  const MapListEntry& map = maps[panel.mapIndex];
  // Every change restarts the delay, so clicking quickly through the list loads only the map it
  // stops on. A change at 10.0 sets the reload for 10.6; another at 10.4 moves it to 11.0.
  if (panel.mapIndex != state.lastMap) {
    previewReloadWanted = 1;
    state.reloadTime = GameTime + kPreviewReloadDelaySeconds;
    state.lastMap = panel.mapIndex;
  }
  // The load also waits for panel.ready, and the request stays pending until then.
  if (state.reloadTime < GameTime && previewReloadWanted && panel.ready) {
    // The old preview is unloaded before the next one opens, and the camera returns to its start
    // so that one map's scroll position does not carry over to another.
    MapPreview::Unload();
    MapPreview::Open(FieldText(map.path).c_str());
    panel.camera[0] = kPreviewCameraStart[0];
    panel.camera[1] = kPreviewCameraStart[1];
    // The loop leaves out layer 0 and the last layer: with 6 layers it runs over 1 to 4.
    if (game)
      for (long layer = 1; layer <= game->engine.GetNumLayers() - 2; ++layer) {
        game->engine.SetTileSize(layer, 0, 0);
        game->engine.WrapTileMap(layer, 0);
      }
    // Clearing the request makes the load happen once per change; otherwise it would repeat on
    // every later frame.
    previewReloadWanted = 0;
  }
  // This is set on every frame, since both the slide offset and the camera can move between loads.
  SetPreviewViewport(static_cast<long>(kBoxX + so), kBoxY, static_cast<long>(panel.camera[0]),
                     static_cast<long>(panel.camera[1]));
  DrawMenuText(FieldText(map.name).c_str(), kBoxX + so, 315, kMenuTextSmall, kMenuTextWhite);
  DrawMenuText(FieldText(map.minPlayers).c_str(), 620 + so, 340, kMenuTextSmall, kMenuTextWhite);
  DrawMenuText("-", 640 + so, 340, kMenuTextSmall, kMenuTextWhite);
  DrawMenuText(FieldText(map.maxPlayers).c_str(), 660 + so, 340, kMenuTextSmall, kMenuTextWhite);
  DrawMenuText("Players", 700 + so, 340, kMenuTextSmall, kMenuTextWhite);
}

// Only the index changes here. DrawMapPanel sees that it differs from lastMap and schedules the
// preview, so a click never loads a map itself.
void MenuSystem::MapPanelClicks(const MapPanel& panel) {
  const int arrow = ArrowClick(panel.list, kPreviousMapSlot, panel.state.arrows);
  if (arrow == 0) return;
  PlayMenuSound(kSoundMenuArrowClick);
  const std::vector<MapListEntry>& maps = Maps();
  panel.mapIndex = arrow < 0 ? PreviousOfferedMap(maps, panel.mapIndex, panel.offer)
                             : NextOfferedMap(maps, panel.mapIndex, panel.offer);
}

// Passes the chosen environment's colour to the game, raises the start flag and saves the
// settings. The map file is replaced only when the index lies within the list.
void MenuSystem::BeginArenaMatch(size_t mapIndex) {
  Game* game = MenuGame();
  const EnvironmentPreset& preset = EnvironmentPresetOf(settings.environment);
  if (game) {
    game->environmentColour[0] = preset.red;
    game->environmentColour[1] = preset.green;
    game->environmentColour[2] = preset.blue;
  }
  matchSettings.startFlag = 1;
  const std::vector<MapListEntry>& maps = Maps();
  if (mapIndex < maps.size()) {
    const std::string path = FieldText(maps[mapIndex].path);
    matchSettings.SetMapFile(path);
    LogLine(("Begin Game on " + path + " with " + std::to_string(matchSettings.bots) + " bots").c_str());
  }
  SaveSettingsFile(&settings);
}

void MenuSystem::LeaveArenaScreen(uint32_t& ready) {
  std::copy(std::begin(kPanelStarts), std::end(kPanelStarts), panelPositions);
  if (Game* game = MenuGame()) {
    // The order matters: all layers go off first, then the top layer and layer 0 come back on for
    // the menu.
    game->engine.DisableLayer(kVkAllLayers);
    game->engine.EnableLayer(kVkTopLayer);
    game->engine.EnableLayer(0);
  }
  SaveSettingsFile(&settings);
  // DrawBeginGame sets this flag again once its button has finished sliding in.
  ready = 0;
  // The texture stream is cancelled before the preview is unloaded, so it does not run on into the
  // unloading.
  MapPreview::CancelTextureStream();
  MapPreview::Unload();
}

void MenuSystem::ClickBotSkill(int8_t& skill, int step) {
  PlayMenuSound(kSoundMenuArrowClick);
  skill = StepBotSkill(skill, step);
  // The extra sound plays on reaching Insane from either side, 3 up to 4 or 5 down to 4.
  if (skill == kInsaneBotSkill) PlayMenuSound(kSoundMenuBotSkillLevel);
}

bool MenuSystem::DrawArenaHeader(const ArenaHeader& header) {
  const float so = slideOutOffset;
  float& titleX = panelPositions[0];
  // titleX refers to the stored position, so each frame's result is the next frame's starting
  // point. The slide-out offset is added only when drawing and leaves the stored place alone.
  titleX = SlideToward(CenterTextX(header.title, kMenuTextLarge), titleX, header.titleSpeed, kSlideFromRight);
  DrawMenuText(header.title, titleX, 30 - so, kMenuTextLarge, 0);
  const bool back = BackButton(834, 710 + so, 0);
  float& leftX = panelPositions[1];
  leftX = SlideToward(50, leftX, 1000, kSlideFromLeft);
  DrawMenuText("GAME TYPE", leftX - so, 90, kMenuTextLarge, 0);
  DrawMenuText("Deathmatch", 87 - so, 140, kMenuTextMedium, 0);
  // The clickable area starts at x 50, where the radio button is drawn, and not at the label's 87,
  // so both can be clicked.
  SetTextButtonRect("Deathmatch", 50 - so, 140, kMenuTextMedium, header.list, kDeathmatchSlot);
  DrawMenuText("Last Man Standing", 87 - so, 190, kMenuTextMedium, 0);
  SetTextButtonRect("Last Man Standing", 50 - so, 190, kMenuTextMedium, header.list, kLastManStandingSlot);
  if (buttonSprite) {
    buttonSprite->Blt(50 - so, 135.f, header.deathmatch ? kRadioOn : kRadioOff);
    buttonSprite->Blt(50 - so, 185.f, header.lastManStanding ? kRadioOn : kRadioOff);
  }
  return back;
}

void MenuSystem::DrawArenaSettingsLabel() {
  float& arenaX = panelPositions[3];
  arenaX = SlideToward(CenterTextX("ARENA SETTINGS", kMenuTextLarge), arenaX, 1100, kSlideFromRight);
  DrawMenuText("ARENA SETTINGS", arenaX, 420 + slideOutOffset, kMenuTextLarge, 0);
}

void MenuSystem::DrawBeginGame(size_t list, float placeY, uint32_t& ready, bool lit) {
  float& beginY = panelPositions[4];
  beginY = SlideToward(placeY, beginY, 300, kSlideFromBelow);
  const float x = CenterTextX("Begin Game", kMenuTextLarge);
  const float y = beginY + slideOutOffset;
  SetTextButtonRect("Begin Game", x, y, kMenuTextLarge, list, kBeginGameSlot);
  if (lit || IsHovered(list, kBeginGameSlot))
    DrawMenuTextLit("Begin Game", x, y);
  else
    DrawMenuText("Begin Game", x, y, kMenuTextLarge, 0);
  // The exact comparison relies on SlideToward ending on placeY itself and not merely near it. The
  // flag is only ever set here; LeaveArenaScreen clears it.
  if (beginY == placeY) ready = 1;
}
