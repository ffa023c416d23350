// The three message pumps of the main thread.
#pragma once

#include "base/quit_request.h"

// Dispatches every waiting message; true when the program must end (a quit message was
// taken now, or a quit was requested while a loading pump ran).
bool PumpMessages();
// The loading pumps: dispatch waiting messages while a load runs, ignoring close requests
// and dropping the quit message, then animate their screen.
void PumpMessagesWithMechScreen();
void PumpMessagesWithLoadScreen();
