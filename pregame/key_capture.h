// The thirteen binding boxes of the Controls page: a box takes the key pressed in it, shows
// its name and binds its scan code, taking the key away from any other box.
#pragma once
#include <cstdint>
#include <span>

#include "base/registry_settings.h"
#include "platform/win_types.h"

// The boxes in binding order.
inline constexpr int kBindingBoxIds[kKeyBindingCount] = {1071, 1073, 1075, 1077, 1079, 1081, 1083,
                                                         1101, 1103, 1105, 1107, 1109, 1111};

// Gives the dialog's 13 boxes KeyEditProc as their procedure.
void InstallKeyCapture(HWND dialog);
// Forgets the boxes (the dialog is gone).
void RemoveKeyCapture();
LRESULT KeyEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the code to the box's binding: every box that holds it is emptied first.
void AssignKeyBinding(HWND box, uint8_t scanCode);
// Shows the codes in the boxes and makes them the bindings (codes may be KEY_BINDINGS itself).
void ShowKeyBindings(std::span<const uint8_t, kKeyBindingCount> codes);
bool AllKeysBound();
