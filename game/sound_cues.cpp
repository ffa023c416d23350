/*
 * Reports each request to the listener before playing, so PlayAt is heard of even when the source
 * proves too far away to sound.
 */
#include "game/sound_cues.h"

#include "game/game.h"

namespace {
constexpr int32_t kHearingPixels = 4000;
}  // namespace

SoundChannel PlayAt(Game& game, int32_t slot, float x, float y) {
  if (game.soundCues != nullptr) game.soundCues->Played(slot, true);
  if (!game.sound.SetVolumeByDistance(slot, x, y, game.viewCentre.x, game.viewCentre.y, kHearingPixels)) return {};
  const SoundChannel channel = game.sound.Play(slot, 0);
  // PlayNow sets no volume of its own, so the distance volume must not stay on the slot.
  game.sound.ResetVolume(slot);
  return channel;
}

SoundChannel PlayNow(Game& game, int32_t slot) {
  if (game.soundCues != nullptr) game.soundCues->Played(slot, false);
  return game.sound.Play(slot, 0);
}
