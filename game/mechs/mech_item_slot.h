// The item a mech carries: a repair kit, a drone of either strength, or a shield that takes
// most of every hit for a while.
#pragma once
#include <cstdint>

class Mech;

inline constexpr int32_t kNoItem = -1;
inline constexpr int32_t kItemRepairKit = 0;
inline constexpr int32_t kItemDrone = 1;
inline constexpr int32_t kItemStrongDrone = 2;
inline constexpr int32_t kItemShield = 3;

class MechItemSlot {
public:
  explicit MechItemSlot(Mech* ownerMech) : owner(ownerMech) {}

  void UseSpecial();
  // Shield points += delta; below 1 the shield ends.
  void AddShield(int16_t delta);
  // Deploys a drone of the variant; false when none could be placed.
  bool DropItem(uint32_t variant);
  void Clear();
  void Give(int32_t kind);
  bool ShieldRunning() const { return active != 0 && itemKind == kItemShield; }

  Mech* owner;
  uint32_t hasItem = 0;
  int32_t itemKind = kNoItem;
  uint32_t active = 0;
  double activeUntil = 0;
  int16_t shieldPoints = 0;
  double absorbFactor = 0.1;
};
