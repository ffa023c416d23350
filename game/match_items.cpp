/*
 * Hands items between mechs and the match. A new drone or pickup is taken from the object pool,
 * set up, and then entered in both the sectors and the main list; an empty pool ends the attempt
 * with false. An object that was acquired but not entered must go back to the pool, as happens
 * when a drone would overlap a block. Touching an orb creates nothing and only passes the mech on
 * to it.
 */
#include "game/match_items.h"

#include "game/features/pickup.h"
#include "game/game.h"
#include "game/mechs/mech.h"
#include "game/sound_cues.h"
#include "game/units/drone.h"
#include "game/units/orb.h"
#include "sound/sound_ids.h"

namespace {

constexpr int32_t kEffectItemFlash = 19;
// A dropped weapon n is the weapon pickup of type n + 4, drawn by item row n + 3.
constexpr int32_t kDropTypeOffset = 4;
constexpr int32_t kDropRowOffset = 3;

}  // namespace

bool DeployDrone(Game& game, Mech& owner, uint32_t variant) {
  auto* drone = static_cast<Drone*>(game.objectPool.Acquire(kKindUnit, kDroneSubtype));
  if (drone == nullptr) return false;
  // Puts the two circles edge to edge along the aim: radii of 20 and 12 set the centres 32 apart.
  // If the aim direction is zero, the drone starts on the mech's own centre.
  const float reach = owner.radius + drone->radius;
  drone->Init({owner.x + reach * owner.aimDirectionX, owner.y + reach * owner.aimDirectionY}, owner.playerId,
              owner.team, variant);
  // Can only be tested after Init has set the position.
  if (game.OverlapsBlock(*drone)) {
    game.objectPool.Release(drone);
    return false;
  }
  game.InsertInSector(drone);
  game.objectList.Insert(drone, kMainChain);
  game.effects.SpawnAt(kEffectItemFlash, {drone->x, drone->y});
  PlayAt(game, kSoundSpawnItem, drone->x, drone->y);
  return true;
}

void PickUpOrb(GameObject& orb, Mech& mech) {
  if (orb.kind == kKindUnit && orb.subtype == kOrbSubtype) static_cast<Orb&>(orb).PickUp(&mech);
}

bool SpawnDrop(Game& game, WorldPoint position, int32_t itemType) {
  auto* drop = static_cast<Pickup*>(game.objectPool.Acquire(kKindMapFeature, 0));
  if (drop == nullptr) return false;
  const auto items = game.SpriteTable(GameSpriteTable::Item);
  // Weapon index 2 uses row 5 and becomes pickup type 6. The sum is made in 64 bits so that the
  // range check cannot overflow; a row outside the table gives a null sprite record, and the drop
  // is still placed.
  const int64_t row = int64_t{itemType} + kDropRowOffset;
  drop->PlaceAsDrop(static_cast<uint32_t>(itemType + kDropTypeOffset), position,
                    row >= 0 && static_cast<uint64_t>(row) < items.size() ? &items[static_cast<size_t>(row)] : nullptr);
  game.objectList.Insert(drop, kMainChain);
  game.InsertInSector(drop);
  return true;
}
