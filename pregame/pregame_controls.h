// The settings dialog's own controls: title buttons, the page tabs and sliders, page
// switching, the skin's window shape and the layout on it, and the mode window.
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "pregame/skin_bitmap.h"

void InstallTitleButtons(HWND dialog);
void CreateTabsAndSliders(HWND dialog, int resolutionCount);
int CountResolutionsOf(unsigned device);
// Hides every page's controls and the sliders, then shows the page's.
void ShowPage(HWND dialog, int page);
void EnableMusicVolume(bool on);
void EnableEffectsVolume(bool on);
// The window's region from the skin's non-key pixels, the window centred and sized on it.
void SetWindowShape(const Bitmap& skin, uint32_t key, HWND window);
// Moves every child so that their top-left corner lands at (x, y).
void LayoutControls(HWND dialog, int x, int y);
// "Supported Display Modes": every mode of every device; choosing one sets the Video page.
void RunDisplayModesDialog(HWND owner);
INT_PTR DisplayModesDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
