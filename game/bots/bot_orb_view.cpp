/*
 * Answers what team-playing bots ask about an orb they hold as a plain GameObject. The downcast is
 * unchecked, so a caller must pass a real orb; the base readers fall back to the orb's cell and a
 * quiet state when homeBase is null.
 */
#include "game/bots/bot_orb_view.h"

namespace {

// The bots hold their orbs as the objects they found in the list: kind 1, subtype 1.
const Orb& AsOrb(const GameObject& orb) { return static_cast<const Orb&>(orb); }

NavCell CellOf(uint32_t column, uint32_t row) { return {static_cast<int32_t>(column), static_cast<int32_t>(row)}; }

}  // namespace

uint32_t OrbState(const GameObject& orb) { return AsOrb(orb).state; }

Mech* OrbCarrier(const GameObject& orb) { return AsOrb(orb).carrier; }

NavCell OrbCell(const GameObject& orb) { return CellOf(AsOrb(orb).cell.column, AsOrb(orb).cell.row); }

NavCell OrbBaseCell(const GameObject& orb) {
  const OrbBase* base = AsOrb(orb).homeBase;
  return base != nullptr ? CellOf(base->column, base->row) : OrbCell(orb);
}

uint32_t OrbBaseState(const GameObject& orb) {
  const OrbBase* base = AsOrb(orb).homeBase;
  return base != nullptr ? base->state : kBaseQuiet;
}
