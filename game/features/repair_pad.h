// A repair pad: it heals the one mech standing on it while its charge lasts, empties, and
// fills again a while later; two rings turn over it, the inner one faster the fuller it is.
#pragma once
#include <cstdint>

#include "game/features/pickup.h"

inline constexpr int16_t kPadFullCharge = 90;

class RepairPad : public Pickup {
public:
  RepairPad(uint32_t column, uint32_t row);

  void Update() override;
  void Draw() override;
  void Touch(Mech* mech) override;
  // Charge + delta: full makes the pad active again, below 0 empties it for a while.
  void ChangeCharge(int16_t delta);

  uint32_t teamMarker = 0;
  Mech* currentMech = nullptr;
  int16_t charge = kPadFullCharge;
  double chargeTime = 0;
  double nextHealTime = 0;
  double secondRingAngle = 0;
  double secondRingSpeed = 0;

private:
  void Heal(Mech& mech);
  void Recharge();
  void TurnInnerRing();
};
