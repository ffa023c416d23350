// The loading screens: the main loading screen, the level loading screen, the connect screen and
// the mech preview, drawn on a top layer of their own while a match loads, a client connects or
// the sound cache fills.
#pragma once
#include <cstdint>
#include <functional>

#include "game/screens.h"

class VELDRAKON;

// The engine the screens draw with, and the frame clock step their animations take each pass
// (it keeps FrameRate current). Without an engine the screens keep their states and draw nothing.
void AttachLoadScreens(VELDRAKON* engine, std::function<void()> tick);

// The screen ShowLoadScreen begins for its flags: bit 4 with bit 1 the mech preview, bit 4
// alone the level loading screen, bit 1 alone the connect screen, neither the main loading
// screen. Bit 2 carries no meaning of its own.
enum LoadScreenKind : uint32_t {
  kNoLoadScreen = 0,
  kLevelLoadScreen = 1,
  kMechPreviewLoadScreen = 2,
  kConnectScreen = 3,
  kMainLoadScreen = 4,
};
LoadScreenKind LoadScreenKindForFlags(uint8_t flags);

// Begins the screen of the flags (blocking while its opening runs) unless one is already
// starting, showing or ending; either way clears the advanced flag and keeps the callback.
void ShowLoadScreen(uint8_t flags, ProgressCallback progress);
// One frame of the current screen; 1 when none is active, else 0.
int32_t UpdateLoadScreen();
// The client's progress while it connects and loads: the mech preview gives way to the level
// loading screen and the connect screen to the main one (each setting the advanced flag);
// any other screen draws a frame.
void AdvanceLoadScreen();
// Ends the current screen (blocking while its closing runs); 1 when none was active, else 0.
uint32_t HideLoadScreen(ProgressCallback progress);
uint32_t IsLoadScreenIdle();
uint32_t IsConnectScreenShown();
uint32_t LoadScreenWasAdvanced();
LoadScreenKind CurrentLoadScreen();

// The mech preview, also shown by the shell itself while the sounds are cached.
void BeginMechPreviewScreen();
void UpdateMechPreviewScreen();
void EndMechPreviewScreen();
uint32_t IsMechPreviewShown();

void BeginMainLoadScreen(uint32_t open);
void UpdateMainLoadScreen();
void EndMainLoadScreen();
void BeginLevelLoadScreen();
void UpdateLevelLoadScreen();
void EndLevelLoadScreen();
void BeginConnectScreen();
void UpdateConnectScreen();
void EndConnectScreen();

// The loading screens as a match start shows them.
LoadingScreens& MatchLoadingScreens();
