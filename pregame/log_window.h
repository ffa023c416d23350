// The start-up log window: a small tool window with a read-only text of the engine's log and
// the program's own lines.
#pragma once

#include "base/log_line.h"
#include "platform/dialog.h"

class VELDRAKON;

// Message by which the engine's log hands over a piece of its text (first parameter the kind).
constexpr UINT kEngineLogMessage = 1072;
// The window's text control.
constexpr int kLogTextId = 1046;

// Opens the window, points the engine's log at it and keeps it as the program's log window.
void CreateLogWindow(void* instance, VELDRAKON* engine);
// Closes it and forgets it (the program's lines then go to stderr only), before the
// program's global objects go: the window system's own go first.
void DestroyLogWindow();
INT_PTR LogDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
