// What explosions and spawning mechs do to the objects they reach: units and projectiles are
// killed, mechs are pushed and hurt by the damage rule of mechs, and a mech left without
// health is scored and dies.
#pragma once
#include <cstdint>

#include "game/objects/game_object.h"
#include "game/world/sector_lists.h"

// The match's side of a kill or a push: scoring, and on a host the messages to its clients.
class KillEvents {
public:
  virtual ~KillEvents() = default;
  // Scores the kill; called before the victim dies.
  virtual void OnKill(GameObject& victim, uint32_t killerId, uint32_t kind) = 0;
  // Called once the victim has died.
  virtual void OnDied(GameObject& /*victim*/, uint32_t /*killerId*/, uint32_t /*kind*/) {}
  // An explosion changed the mech's velocity (and perhaps its health).
  virtual void OnPushed(GameObject& /*mech*/) {}
};

struct Blast {
  WorldPoint centre;
  float radius = 0;
  int damage = 0;  // below 128 from every caller
  uint32_t killerId = 0;
  uint32_t team = 0;
  uint32_t kind = 0;                   // DamageKind of a kill
  const GameObject* source = nullptr;  // the exploding object, which its own blast skips
};

// Scores the kill, the victim dies, and the match hears of the death.
void KillMech(GameObject& victim, uint32_t killerId, uint32_t kind, KillEvents& events);

// Mechs are pushed and hurt only when hurtsMechs (a hosted or practice match decides damage).
void ApplyAreaDamage(SectorLists& sectors, float mapWidth, float mapHeight, const Blast& blast, bool hurtsMechs,
                     KillEvents& events);

inline constexpr uint32_t kTelefragKind = 18;
// Kills the active mechs standing on the spawn position.
void ApplyTelefrag(SectorLists& sectors, WorldPoint position, uint32_t killerId, KillEvents& events);
