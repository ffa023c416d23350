// The base of a team's orb in Capture The Orb: quiet while nobody bothers it, invaded once an
// enemy has touched it, alerted when a team mate comes by after that; the orb reads its state.
#pragma once
#include <cstdint>

#include "game/features/pickup.h"

class Orb;

inline constexpr uint32_t kBaseQuiet = 0, kBaseAlerted = 1, kBaseInvaded = 2;

class OrbBase : public Pickup {
public:
  // Type 28 is team 2's base, 29 team 1's.
  OrbBase(uint32_t type, uint32_t column, uint32_t row);

  void Update() override;
  void Draw() override;
  void Touch(Mech* mech) override;
  uint32_t Team() const override { return team; }

  uint32_t team = 0;
  uint32_t state = kBaseQuiet;
  Orb* orb = nullptr;
};
