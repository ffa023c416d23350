#include "game/projectiles/projectiles.h"
#include "game/sound_cues.h"
#include "sound/sound_ids.h"

void BoltShot::Update() {
  Arm();
  // Spent bolts just vanish; only a hit makes the hit sound.
  if (Now() > lifeEnd) {
    remove = 1;
    return;
  }
  Move();
}

void BoltShot::Explode() {
  remove = 1;
  if (Game* game = World()) PlayAt(*game, kSoundBoltHit, x, y);
}
