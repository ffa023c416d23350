// A map feature a mech stands on: spawn points (which only turn), weapon and ammunition
// pickups, and item pickups that wait for their item to be used up; all come back after a
// while, except a weapon a killed mech dropped.
#pragma once
#include <cstdint>

#include "game/objects/game_object.h"
#include "game/world/world_geometry.h"

class MechItemSlot;

// Map object types of the pickups.
inline constexpr uint32_t kFirstWeaponPickup = 4;
inline constexpr uint32_t kFirstAmmoPickup = 13;
inline constexpr uint32_t kFirstItemPickup = 20;

class Pickup : public GameObject {
public:
  Pickup(uint32_t kind, uint32_t subtype, uint32_t column, uint32_t row);
  // A pickup of the pool: subtype 0 and no cell until it is dropped.
  static Pickup* PickupPooled();

  void Update() override;
  void Draw() override;
  void Touch(Mech* mech) override;
  void SetExtraSpriteRecords(const SpriteRecord* second, const SpriteRecord* third) override;

  // Back in play at once (a dropped weapon: gone once taken).
  void PlaceAsDrop(uint32_t type, WorldPoint position, const SpriteRecord* sprite);

  double respawnTime = 0;
  uint8_t respawns = 1;
  uint8_t smallScreen = 1;
  uint32_t column = 0, row = 0;
  int8_t pulseDirection = 1;
  float rotation = 0;
  float pulseWidth = 0, pulseHeight = 0;
  MechItemSlot* holder = nullptr;
  const SpriteRecord* extraSprites[2] = {};

protected:
  static double Now();
  // Degrees per second turned this frame.
  static float TurnThisFrame(float degreesPerSecond);
  // Frames of a record's sprite; 0 without one.
  static long FrameCount(const SpriteRecord* record);
  void DrawRecord(const SpriteRecord* record, long frameNumber) const;
  void DrawRotatedRecord(const SpriteRecord* record, double degrees, long frameNumber) const;

private:
  void TakeWeaponOrAmmo(Mech& mech);
  bool TakeItem(Mech& mech);
  void TurnSpawnPoint();
  void ComeBack();
  void Pulse();
  void StepFrames();
  void DrawPulsing() const;
  void DrawBaseMarker() const;
};

// Wraps a degree value into 0-360 with one step either way.
float WrapDegrees(float degrees);
