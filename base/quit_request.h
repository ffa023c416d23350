// The one way anyone asks the program to quit (F12, a closed window, a fatal error), and the
// fatal-error box.
#pragma once
#include <atomic>

// A quit asked for, kept even when a loading pump swallows the quit message itself, so that
// the next message pump still ends the program.
extern std::atomic<bool> QuitRequested;

// Posts the quit message and keeps the request, so a loading pump that drops the message
// cannot lose it.
void RequestQuit();

// The fatal-error box: shows the text with the caption "ERROR", then asks to quit.
void FatalError(const char* text);

// Set by FatalError: the program then ends with a non-zero status.
extern std::atomic<bool> FatalErrorShown;
