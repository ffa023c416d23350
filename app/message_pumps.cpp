#include "app/message_pumps.h"

#include "app/shell_state.h"
#include "base/log_line.h"
#include "frontend/loading_screens.h"
#include "frontend/menu_system.h"
#include "platform/window.h"

namespace {

// Dispatches one message; true when it was the quit message (which is never dispatched).
bool Handle(const MSG& msg) {
  if (msg.message == WM_QUIT) {
    QuitRequested.store(true);
    return true;
  }
  plat::TranslateMessage(&msg);
  plat::DispatchMessage(&msg);
  return false;
}

// Empties the queue, then takes at most one more message for the log window. With
// stopAtQuit the pump returns as soon as it takes the quit message; otherwise the message is
// dropped and the pump goes on. True when a quit message was taken.
bool Drain(bool stopAtQuit) {
  bool quit = false;
  MSG msg;
  while (plat::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (Handle(msg)) {
      quit = true;
      if (stopAtQuit) return true;
    }
  }
  if (LogWindow && plat::PeekMessage(&msg, LogWindow, 0, 0, PM_REMOVE) && Handle(msg)) quit = true;
  return quit;
}

}  // namespace

bool PumpMessages() {
  if (Drain(true) || QuitRequested.load()) {
    TheMenuSystem.Shutdown();
    return true;
  }
  return false;
}

void PumpMessagesWithMechScreen() {
  LoadingPumpActive = 1;
  Drain(false);
  UpdateMechPreviewScreen();
}

void PumpMessagesWithLoadScreen() {
  LoadingPumpActive = 1;
  Drain(false);
  UpdateLoadScreen();
}
