// Input: keyboard and mouse for the match. The shell needs only its start-up and the mouse
// capture; the rest comes with the input piece.
#pragma once
#include "platform/win_types.h"

class Input {
public:
  bool Init(HWND window, void* instance);
  void SetCapture(bool on);
  bool IsCaptured() const { return captured_; }

private:
  bool captured_ = false;
};
