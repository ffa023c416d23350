// The loading screens: the mech preview shown while sounds are cached, the map loading screen
// and the connect screen.
#pragma once

#include "game/screens.h"

void BeginMechPreviewScreen();
void UpdateMechPreviewScreen();
void EndMechPreviewScreen();
bool IsMechPreviewShown();

// kind 1: connect screen, 2: map loading screen.
void ShowLoadScreen(int kind, void (*progress)());
void HideLoadScreen(void (*progress)());
void UpdateLoadScreen();
bool IsLoadScreenIdle();
bool LoadScreenWasAdvanced();
bool IsConnectScreenShown();
void AdvanceLoadScreen();

// The connect and map loading screens as a match start shows them.
LoadingScreens& MatchLoadingScreens();
