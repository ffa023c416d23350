// The 47 sound slots' files (46 distinct) and the settings dialog's sound read back as PCM.
#include <gtest/gtest.h>

#include <set>

#include "tests/content/content_dir.h"
#include "tools/sound/wav.h"

namespace {

// Slot order; slots 5 and 6 share one file.
const char* const kSlots[47] = {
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

// The set folds the repeated Phang_fire, so 47 slots give 46 names, and the dialog's Lightning
// brings the total back to 47 files.
TEST(SoundFiles, EverySlotAndTheDialogSoundIsADistinctPcmWave) {
  std::set<std::string> names(std::begin(kSlots), std::end(kSlots));
  EXPECT_EQ(names.size(), 46u);
  names.insert("Lightning");
  // Holds sample data only. Two files with the same samples merge into one entry even if their
  // names or formats differ, and the size check at the end then fails.
  std::set<std::vector<uint8_t>> bodies;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    sound::Wav wav;
    std::string error;
    ASSERT_TRUE(sound::ReadWav(ReadContent(ContentPath("sounds/" + name + ".wav")), &wav, &error)) << error;
    EXPECT_TRUE(wav.bitsPerSample == 8 || wav.bitsPerSample == 16);
    // Integer division rounds the limit down: at 11025 samples a second it is 551, so 552 frames
    // are needed.
    EXPECT_GT(wav.Frames(), wav.sampleRate / 20) << "at least 50 ms";
    bodies.insert(wav.data);
  }
  EXPECT_EQ(bodies.size(), names.size()) << "each sound is its own";
}

// Pins the whole file size as well as the format. Two channels of 8 bits take 2 bytes a frame, or
// 22050 bytes a second, so the file holds a little under eight seconds.
TEST(SoundFiles, TheEnginesLogoSoundHasItsFixedLayout) {
  auto bytes = ReadContent(EngineArtPath("logo.wav"));
  EXPECT_EQ(bytes.size(), 172640u);
  sound::Wav wav;
  std::string error;
  ASSERT_TRUE(sound::ReadWav(bytes, &wav, &error)) << error;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, 11025u);
  EXPECT_EQ(wav.bitsPerSample, 8);
  EXPECT_TRUE(wav.factChunk);
}

}  // namespace
