// The fixed tables of bots: skills, names, weapon orders and dodge bits, and the numbers of
// their actions, team states and roles.
#pragma once
#include <array>
#include <cstdint>

// BotAction.
inline constexpr int8_t kActionNone = 0;
inline constexpr int8_t kActionAttack = 1;
inline constexpr int8_t kActionRetreat = 2;
inline constexpr int8_t kActionItem = 3;
inline constexpr int8_t kActionTravel = 4;
inline constexpr int8_t kActionGoToBase = 7;

// BotState of Capture The Orb.
inline constexpr int8_t kStateGuard = 1;
inline constexpr int8_t kStateIntercept = 2;
inline constexpr int8_t kStateReturnToBase = 3;
inline constexpr int8_t kStateRecoverOrb = 4;
inline constexpr int8_t kStateCarryHome = 5;
inline constexpr int8_t kStateChaseCarrier = 6;
inline constexpr int8_t kStateRaidBase = 7;
inline constexpr int8_t kStateTakeOrb = 8;
inline constexpr int8_t kStateEscort = 9;

// BotRole, kept in the mech's bot state byte.
inline constexpr uint8_t kRoleAttacker = 1;
inline constexpr uint8_t kRoleDefender = 2;

struct BotSkill {
  int8_t aimErrorDivisor;
  int8_t dashCooldownSeconds;
  uint32_t fireRange2;
  uint32_t threatRange2;
};
inline constexpr uint8_t kRandomSkill = 5;
inline constexpr uint8_t kSkillLevels = 5;
// The row of a skill value; values above the table other than the random one use row 2.
const BotSkill& SkillRow(uint8_t skill);

inline constexpr uint32_t kBotNames = 16;
extern const std::array<const char*, kBotNames> kBotNameTable;

inline constexpr uint32_t kWeaponOrders = 6;
extern const std::array<std::array<uint32_t, 7>, kWeaponOrders> kWeaponOrderTable;

// The movement and dash bits of a dodge away from a shot, by 45-degree sector of the dodge
// vector counted from +x.
inline constexpr std::array<uint32_t, 8> kDodgeBits = {0x88, 0x89, 0x11, 0x15, 0x44, 0x46, 0x22, 0x2A};
// The dodge sector of a vector.
int DodgeSector(float x, float y);
