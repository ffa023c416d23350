// The game's 47 sound slots and the file each one is loaded from.
#pragma once
#include <cstdint>
#include <string>

enum SoundId : int32_t {
  kSoundBoltFire2 = 0,
  kSoundShotgun = 1,
  kSoundNfbFire = 2,
  kSoundNfbHit = 3,
  kSoundNfbXplode = 4,
  kSoundPhangFire = 5,
  kSoundPhangFireB = 6,
  kSoundPhangCharge01 = 7,
  kSoundPhangXplode = 8,
  kSoundRmpFire2 = 9,
  kSoundRmpCharge = 10,
  kSoundRmpPowerdown = 11,
  kSoundHornetFire = 12,
  kSoundHornetLoad02 = 13,
  kSoundRepeaterFire = 14,
  kSoundRepeaterTargetOn = 15,
  kSoundRepeaterTargetOff = 16,
  kSoundSpassFire = 17,
  kSoundSpassBounce = 18,
  kSoundMechSpawn = 19,
  kSoundSpawnItem = 20,
  kSoundExplosion01 = 21,
  kSoundExplosion02 = 22,
  kSoundExplosion03 = 23,
  kSoundExplosion04 = 24,
  kSoundMenuArrowClick = 25,
  kSoundMenuBotSkillLevel = 26,
  kSoundMenuBeginGame = 27,
  kSoundMenuMainSelection = 28,
  kSoundMenuHighlight = 29,
  kSoundMenuRoundButtonOn = 30,
  kSoundMenuRoundButtonOff = 31,
  kSoundMenuInvalidIp = 32,
  kSoundMechExplode1 = 33,
  kSoundMechExplode2 = 34,
  kSoundMechExplode3 = 35,
  kSoundBoltHit = 36,
  kSoundRmpHit3 = 37,
  kSoundClapping = 38,
  kSoundAudience1 = 39,
  kSoundAudience2 = 40,
  kSoundAudience3 = 41,
  kSoundAudience4 = 42,
  kSoundChanting = 43,
  kSoundDryfire = 44,
  kSoundRepairBay = 45,
  kSoundRepairKit = 46,
};

constexpr int32_t kSoundSlotCount = 47;

// The file name of a slot without folder or extension ("Bolt_fire2"); null out of range.
const char* SoundFileName(int32_t slot);
// The game path a slot is loaded from: "sounds//" + name + ".wav"; empty out of range.
std::string SoundFilePath(int32_t slot);
