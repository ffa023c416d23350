// Effects are not drawn: every request is dropped.
#include "game/effect_system.h"

void EffectSystem::SpawnAt(int32_t, WorldPoint) {}
void EffectSystem::Spawn(int32_t, WorldPoint, WorldPoint, WorldPoint) {}
void EffectSystem::SpawnWithParam(WorldPoint, WorldPoint, WorldPoint, GameObject*, int32_t) {}
void EffectSystem::Update() {}
void EffectSystem::Draw() {}
