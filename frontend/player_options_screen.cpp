// The player options screen: the player's name, mech, crosshair, four taunts and environment,
// saved and handed to the game on the way back.
#include <string>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"
#include "frontend/environment_presets.h"
#include "frontend/menu_font.h"
#include "frontend/menu_layout.h"
#include "frontend/menu_system.h"
#include "frontend/settings_file.h"
#include "frontend/text_field.h"
#include "game/game.h"
#include "sound/sound_ids.h"

namespace {

constexpr char kEscapeChar = 27;
constexpr size_t kOptionsList = 4;
// Each arrow slot here is the up arrow, with its down arrow in the next slot: mech 1 and 2,
// crosshair 3 and 4, environment 9 and 10. With the taunts in 5 to 8 this fills the 11 slots
// kMenuButtonSlots gives list 4, so another button needs that count raised.
constexpr size_t kNameSlot = 0, kMechSlot = 1, kCrosshairSlot = 3, kFirstTauntSlot = 5, kEnvironmentSlot = 9;
constexpr size_t kNameChars = 13, kTauntChars = 30;
constexpr int kMechModels = 5, kCrosshairs = 12;
constexpr float kPreviewTurnDegreesPerSecond = 100;
constexpr float kFullTurnDegrees = 360;
constexpr float kTauntY[PlayerOptionsState::kTaunts] = {145, 245, 345, 445};
constexpr const char* kTauntLabels[PlayerOptionsState::kTaunts] = {"Taunt 1", "Taunt 2", "Taunt 3", "Taunt 4"};
constexpr const char* kMechNames[kMechModels] = {"Destroyer", "Annihilator", "Devastator", "Obliterator", "DYAM"};
// Indexed by preset number like EnvironmentPresets. A preset added without an x here would get 0
// and be drawn from the left edge.
constexpr float kEnvironmentNameX[kEnvironmentPresets] = {420, 420, 390, 390, 380, 340, 390};
constexpr unsigned short kRadioOff = 0, kRadioOn = 1;

}  // namespace

// Drawing sets this frame's button rectangles before PlayerOptionsClicks tests them. Slide
// positions are kept in playerOptions, so a panel goes on from where the last frame left it.
uint32_t MenuSystem::PlayerOptionsScreen() {
  PlayerOptionsState& s = playerOptions;
  if (!s.visited) {
    s.visited = true;
    s.mechChoice = static_cast<int16_t>(mechModel);
  }
  // Tested before the name field runs, because that field takes its input from the same
  // typedChars[0].
  if (typedChars[0] == kEscapeChar) {
    LeavePlayerOptions();
    return kMenuMainMenu;
  }
  s.titleX = SlideToward(CenterTextX("PLAYER OPTIONS", kMenuTextLarge), s.titleX, 1500, kSlideFromRight);
  DrawMenuText("PLAYER OPTIONS", s.titleX, 30, kMenuTextLarge, 0);
  const bool back = BackButton(834, 710);

  s.nameY = SlideToward(100, s.nameY, 800, kSlideFromBelow);
  DrawMenuText("NAME", 100, s.nameY, kMenuTextLarge, 0);
  SetTextButtonRect("NAME", 63, s.nameY, kMenuTextLarge, kOptionsList, kNameSlot);
  if (buttonSprite) buttonSprite->Blt(63.f, 98.f, s.nameFieldActive ? kRadioOn : kRadioOff);
  KeepTerminated(settings.playerName, sizeof settings.playerName);
  // Edits the settings record in place, so LeavePlayerOptions has no text to copy back before
  // saving.
  RunTextField(TextField{settings.playerName, kNameChars, &typedChars[0], &eraseFlags[0], false},
               s.nameFieldActive != 0, TextFieldCaret{s.caretVisible[0], caretTime},
               TextFieldLook{120, 150, kMenuTextSmall, kMenuTextWhite, 113, 14});
  DrawPlayerProfile();

  s.tauntsX = SlideToward(510, s.tauntsX, 600, kSlideFromRight);
  DrawMenuText("TAUNTS", s.tauntsX, 100, kMenuTextLarge, 0);
  for (size_t k = 0; k < PlayerOptionsState::kTaunts; ++k) {
    const float y0 = kTauntY[k];
    DrawMenuText(kTauntLabels[k], 597, y0, kMenuTextMedium, 0);
    SetTextButtonRect(kTauntLabels[k], 560, y0, kMenuTextMedium, kOptionsList, kFirstTauntSlot + k);
    if (buttonSprite) buttonSprite->Blt(560.f, y0 - 5, s.tauntFieldActive[k] ? kRadioOn : kRadioOff);
    char* text = settings.taunts[k];
    KeepTerminated(text, sizeof settings.taunts[k]);
    // Input index 0 belongs to the name, so taunt k reads k + 1: the third taunt, k = 2, uses
    // typedChars[3], eraseFlags[3] and caretVisible[3].
    RunTextField(TextField{text, kTauntChars, &typedChars[k + 1], &eraseFlags[k + 1], false},
                 s.tauntFieldActive[k] != 0, TextFieldCaret{s.caretVisible[k + 1], caretTime},
                 TextFieldLook{560, y0 + 30, kMenuTextSmall, kMenuTextWhite, 553, 14});
  }

  s.environmentY = SlideToward(600, s.environmentY, 400, kSlideFromBelow);
  DrawMenuText("ENVIRONMENTAL SETTINGS", 100, s.environmentY, kMenuTextLarge, 0);
  ArrowPair(POINT{700, 650}, 700, 650, kOptionsList, kEnvironmentSlot, s.environment);
  // An out-of-range value shows preset 0 and keeps both table lookups in bounds; the stored
  // environment is left as it is.
  const uint8_t preset = environment < kEnvironmentPresets ? environment : 0;
  DrawMenuText(EnvironmentPresets[preset].name, kEnvironmentNameX[preset], 655, kMenuTextMedium, 0);

  // Comes after drawing because ArrowPair clears the hover flags and ArrowClick sets them again,
  // so an arrow lights up one frame after the cursor reaches it.
  PlayerOptionsClicks();
  if (back) {
    LeavePlayerOptions();
    return kMenuMainMenu;
  }
  return kMenuPlayerOptions;
}

// The mech, turning, and the crosshair.
void MenuSystem::DrawPlayerProfile() {
  PlayerOptionsState& s = playerOptions;
  s.mechY = SlideToward(220, s.mechY, 800, kSlideFromAbove);
  DrawMenuText("MECH", 100, s.mechY, kMenuTextLarge, 0);
  ArrowPair(POINT{400, 265}, 400, 265, kOptionsList, kMechSlot, s.mech);
  const int model = mechModel >= 0 && mechModel < kMechModels ? mechModel : 0;
  DrawMenuText(kMechNames[model], 120, 270, kMenuTextMedium, 0);
  // Dividing by the frame rate keeps the turn at 100 degrees a second: 2 degrees a frame at 50
  // frames a second, a full turn in 3.6 s.
  s.previewAngle += static_cast<float>(kPreviewTurnDegreesPerSecond / FrameRate);
  if (s.previewAngle >= kFullTurnDegrees) s.previewAngle = 0;
  if (mechPreviewSprite)
    mechPreviewSprite->RotateBlt(180.f, 320.f, static_cast<long>(s.previewAngle), static_cast<unsigned short>(model));

  s.crosshairY = SlideToward(480, s.crosshairY, 400, kSlideFromBelow);
  DrawMenuText("CROSSHAIR", 100, s.crosshairY, kMenuTextLarge, 0);
  ArrowPair(POINT{300, 530}, 300, 530, kOptionsList, kCrosshairSlot, s.crosshair);
  if (cursorSprite) cursorSprite->Blt(220.f, 530.f, static_cast<unsigned short>(crosshair));
}

void MenuSystem::PlayerOptionsClicks() {
  PlayerOptionsState& s = playerOptions;
  // Makes one field active and the other four inactive, with -1 standing for the name: activate(2)
  // clears the name and sets just the third taunt.
  auto activate = [&](int taunt) {
    PlayMenuSound(kSoundMenuRoundButtonOn);
    s.nameFieldActive = taunt < 0 ? 1 : 0;
    for (size_t k = 0; k < PlayerOptionsState::kTaunts; ++k) s.tauntFieldActive[k] = static_cast<int>(k) == taunt;
  };
  if (Clicked(kOptionsList, kNameSlot)) activate(-1);
  if (const int a = ArrowClick(kOptionsList, kMechSlot, s.mech)) {
    PlayMenuSound(kSoundMenuArrowClick);
    mechModel = WrapChoice(mechModel, a, kMechModels);
    s.mechChoice = static_cast<int16_t>(mechModel);
  }
  if (const int a = ArrowClick(kOptionsList, kCrosshairSlot, s.crosshair)) {
    PlayMenuSound(kSoundMenuArrowClick);
    crosshair = WrapChoice(crosshair, a, kCrosshairs);
    // The crosshair reaches the game at once, while a click on the mech or environment arrows
    // changes just the menu's own fields.
    if (Game* game = MenuGame()) game->crosshair = static_cast<uint8_t>(crosshair);
  }
  for (size_t k = 0; k < PlayerOptionsState::kTaunts; ++k)
    if (Clicked(kOptionsList, kFirstTauntSlot + k)) activate(static_cast<int>(k));
  if (const int a = ArrowClick(kOptionsList, kEnvironmentSlot, s.environment)) {
    PlayMenuSound(kSoundMenuArrowClick);
    environment = static_cast<uint8_t>(WrapChoice(environment, a, static_cast<int>(kEnvironmentPresets)));
  }
}

// Both ways out, Escape and BACK, come through here. Positions go back to their starts so the
// panels slide in again on the next visit, and the name becomes the active field again.
void MenuSystem::LeavePlayerOptions() {
  PlayerOptionsState& s = playerOptions;
  s.titleX = 800;
  s.nameY = 800;
  s.mechY = -500;
  s.crosshairY = 900;
  s.tauntsX = 1024;
  s.environmentY = 1100;
  s.nameFieldActive = 1;
  for (uint32_t& active : s.tauntFieldActive) active = 0;
  // The record must hold these choices before the next two calls, since CopyProfileToGame takes
  // the profile from it and SaveSettingsFile is handed it. Saving happens even without a game.
  settings.mechModel = static_cast<uint8_t>(mechModel);
  settings.crosshair = static_cast<uint8_t>(crosshair);
  settings.environment = environment;
  if (Game* game = MenuGame()) CopyProfileToGame(*this, *game);
  SaveSettingsFile(&settings);
}
