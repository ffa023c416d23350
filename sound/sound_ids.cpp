/*
 * Maps a slot number to its WAV file through one table, with a range check that both functions
 * share.
 */
#include "sound/sound_ids.h"

namespace {

// The position is the SoundId value, so entries must keep the enum's order. Slots 5 and 6
// deliberately name the same file. A missing entry would leave a null at the end, which reads like
// a slot out of range.
constexpr const char* kSoundFileNames[kSoundSlotCount] = {
    "Bolt_fire2",
    "shotgun",
    "NFB_fire",
    "NFB_hit",
    "NFB_xplode",
    "Phang_fire",
    "Phang_fire",
    "Phang_charge_01",
    "Phang_xplode",
    "RMP_fire2",
    "RMP_charge",
    "RMP_powerdown",
    "Hornet_fire",
    "Hornet_Load02",
    "Repeater_fire",
    "Repeater_TargetOn",
    "Repeater_TargetOff",
    "Spass_fire",
    "Spass_bounce",
    "Mech_spawn",
    "Spawn_item",
    "Explosion_01",
    "Explosion_02",
    "Explosion_03",
    "Explosion_04",
    "Menu_ArrowClick",
    "Menu_BotSkillLevel",
    "Menu_BeginGame",
    "Menu_MainSelection",
    "Menu_Highlight",
    "Menu_RoundButtonOn",
    "Menu_RoundButtonOff",
    "Menu_InvalidIp",
    "Mech_explode1",
    "Mech_explode2",
    "Mech_explode3",
    "Bolt_hit",
    "RMP_hit3",
    "clapping",
    "audience1",
    "audience2",
    "audience3",
    "audience4",
    "chanting",
    "dryfire",
    "repair_bay",
    "repair_kit",
};

}  // namespace

const char* SoundFileName(int32_t slot) {
  return slot >= 0 && slot < kSoundSlotCount ? kSoundFileNames[slot] : nullptr;
}

std::string SoundFilePath(int32_t slot) {
  // Tested before joining, as a std::string cannot be built from null: slot 47 gives an empty
  // path.
  const char* name = SoundFileName(slot);
  return name ? std::string("sounds//") + name + ".wav" : std::string();
}
