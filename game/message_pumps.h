// The three message pumps of the main thread, and the one way the game asks to quit.
#pragma once

// Posts the quit message and keeps the request, so a loading pump that drops the message
// cannot lose it.
void RequestQuit();

// Dispatches every waiting message; true when the program must end (a quit message was
// taken now, or a quit was requested while a loading pump ran).
bool PumpMessages();
// The loading pumps: dispatch waiting messages while a load runs, ignoring close requests
// and dropping the quit message, then animate their screen.
void PumpMessagesWithMechScreen();
void PumpMessagesWithLoadScreen();

// The fatal-error box: shows the text with the caption "ERROR", then asks to quit.
void FatalError(const char* text);
