// The game's sounds as they are asked for: positional ones within hearing of the view centre,
// and the ones played at once. A listener (diagnostics, tests) hears of every request.
#pragma once
#include <cstdint>

#include "sound/sound_engine.h"

class Game;

class SoundCueListener {
public:
  virtual void Played(int32_t slot, bool positional) = 0;

protected:
  ~SoundCueListener() = default;
};

// Plays the slot for a source at (x, y) when the view centre is within 4000 pixels of it.
SoundChannel PlayAt(Game& game, int32_t slot, float x, float y);
// Plays the slot at once, wherever the view is.
SoundChannel PlayNow(Game& game, int32_t slot);
