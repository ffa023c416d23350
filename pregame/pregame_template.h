// The settings dialog's template: its controls, the page each belongs to, and its pictures.
#pragma once
#include <span>

#include "platform/dialog.h"

enum class PregamePage : int { All = -1, Main = 0, Video = 1, Audio = 2, Controls = 3 };

struct PregameControl {
  PregamePage page;
  plat::DialogControl control;
};

std::span<const PregameControl> PregameControls();
plat::DialogTemplate PregameTemplate();
// The pictures the template names, registered once.
void RegisterPregameBitmaps();
