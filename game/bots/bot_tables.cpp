#include "game/bots/bot_tables.h"

#include <cmath>

namespace {

constexpr BotSkill kSkills[kSkillLevels] = {
    {30, 42, 250000, 4200}, {20, 42, 250000, 4200}, {10, 10, 300000, 8100},
    {5, 4, 340000, 25600},  {3, 2, 410000, 30000},
};
constexpr uint8_t kFallbackSkill = 2;
constexpr double kDegreesPerRadian = 57.2958;
constexpr int kDegreesPerSector = 45;
constexpr int kSectors = 8;

}  // namespace

const BotSkill& SkillRow(uint8_t skill) { return kSkills[skill < kSkillLevels ? skill : kFallbackSkill]; }

// Each begins with the game font's colour escape of colour 1: a backslash and "r".
const std::array<const char*, kBotNames> kBotNameTable = {
    "\\rTinbot",     "\\rSulk Bot",  "\\rHatch Bot",  "\\rNebbo Bot", "\\rPlink Bot", "\\rRoddle Bot",
    "\\rIzzet Bot",  "\\rCorvy Bot", "\\rMirrel Bot", "\\rFenwo Bot", "\\rLisk Bot",  "\\rOsmer Bot",
    "\\rVelmot Bot", "\\rPirra Bot", "\\rKemble Bot", "\\rTarro Bot",
};

const std::array<std::array<uint32_t, 7>, kWeaponOrders> kWeaponOrderTable = {{
    {0, 5, 6, 4, 1, 2, 3},
    {0, 6, 5, 1, 2, 3, 4},
    {0, 1, 5, 2, 3, 4, 6},
    {0, 3, 2, 1, 6, 4, 5},
    {0, 2, 3, 6, 5, 4, 1},
    {0, 6, 5, 4, 3, 1, 2},
}};

int DodgeSector(float x, float y) {
  // The angle is kept as a 16-bit integer, as the bits it picks were tuned on.
  int angle = static_cast<int16_t>(static_cast<int>(std::atan2(y, x) * kDegreesPerRadian));
  if (angle < 0) angle += 360;
  const int sector = (angle + angle % kDegreesPerSector) / kDegreesPerSector;
  return sector >= kSectors ? 0 : sector;
}
