/*
 * Stores a quit request in a flag before posting the message, so whoever receives it finds the
 * flag set.
 */
#include "base/quit_request.h"

#include "platform/message_box.h"
#include "platform/window.h"

std::atomic<bool> QuitRequested{false};
std::atomic<bool> FatalErrorShown{false};

void RequestQuit() {
  QuitRequested.store(true);
  plat::PostQuitMessage(0);
}

void FatalError(const char* text) {
  plat::MessageBox(nullptr, text ? text : "", "ERROR", MB_OK);
  FatalErrorShown.store(true);
  RequestQuit();
}
