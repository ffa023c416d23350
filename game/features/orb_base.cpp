/*
 * Shows the state of a team's base through its turning: fast one way when alerted, slowly the
 * other way when quiet, not at all while invaded.
 */
#include "game/features/orb_base.h"

#include "game/maps/map_objects.h"
#include "game/mechs/mech.h"

namespace {

constexpr uint32_t kTeamOfType28 = 2, kTeamOfType29 = 1;
constexpr float kAlertedDegreesPerSecond = 180, kQuietDegreesPerSecond = -42;

}  // namespace

OrbBase::OrbBase(uint32_t type, uint32_t columnValue, uint32_t rowValue)
    : Pickup(kKindMapFeature, type, columnValue, rowValue),
      team(type == kOrbBaseTeam2 ? kTeamOfType28 : kTeamOfType29) {}

// An enemy's touch invades the base from whatever state it is in; a team mate's touch matters only
// after that and leaves a quiet base quiet.
void OrbBase::Touch(Mech* mech) {
  if (mech == nullptr) return;
  if (mech->team != team)
    state = kBaseInvaded;
  else if (state == kBaseInvaded)
    state = kBaseAlerted;
}

void OrbBase::Update() {
  if (state == kBaseAlerted)
    rotation = WrapDegrees(rotation + TurnThisFrame(kAlertedDegreesPerSecond));
  else if (state == kBaseQuiet)
    rotation = WrapDegrees(rotation + TurnThisFrame(kQuietDegreesPerSecond));
}

void OrbBase::Draw() {
  DrawRecord(spriteRecord, frame);
  DrawRotatedRecord(extraSprites[0], rotation, 0);
}
