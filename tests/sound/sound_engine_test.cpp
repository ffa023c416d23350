/*
 * Exercises the sound engine from device choice through loading, playing, stopping and volume,
 * reading results back from the slot and channel buffers. A slot holds a loaded sound, and a play
 * returns a handle to a channel whose buffer can outlive the slot's. The fixture writes the WAV
 * files, starts the engine with sound switched on and runs on a virtual clock, so plat::Sleep
 * moves playback to the point a test needs. Tests that call Init themselves must also switch the
 * sound on before they load anything.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "tests/sound/sound_fixture.h"

namespace {

TEST_F(SoundEngineTest, VolumeFallsOffLinearlyWithDistance) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  // This also puts the file into files_[0], which each case's own engine loads below.
  ASSERT_TRUE(engine.LoadSound(0, WriteSound(50)));
  struct Case {
    int32_t effects;
    float distance;
    bool played;
    int32_t volume;
  };
  // The expected volume is the effects volume minus 10000 times distance over maximum, held at
  // -10000. From -500, a distance of 1000 out of 4000 gives -500 - 2500 = -3000, while 4000 would
  // give -10500 and stops at -10000. One unit from 0 is -2.5 and comes out as -2, so the fraction
  // is dropped. The maximum itself still plays, but 4000.5 is refused.
  const Case cases[] = {
      {-500, 0.0f, true, -500},       {-500, 4000.0f, true, -10000}, {0, 4000.0f, true, -10000},
      {-500, 4000.5f, false, 0},      {-500, 1000.0f, true, -3000},  {0, 2000.0f, true, -5000},
      {-2500, 3000.0f, true, -10000}, {0, 1.0f, true, -2},           {-100, 0.0f, true, -100},
  };
  for (const Case& c : cases) {
    SoundEngine e;
    ASSERT_TRUE(e.Init(nullptr, 0, kSoundSlotCount, 1, 45, c.effects, 0, 0, 0));
    e.SetSoundOff(0);
    ASSERT_TRUE(e.LoadSound(3, files_[0]));
    // The distance lies along a diagonal, so both coordinates take part.
    const float dx = c.distance * 0.6f, dy = c.distance * 0.8f;
    EXPECT_EQ(e.SetVolumeByDistance(3, 100.0f + dx, 50.0f - dy, 100.0f, 50.0f, 4000), c.played)
        << c.effects << " at " << c.distance;
    // The volume in a refused case is a filler, so it is not compared.
    if (c.played) {
      EXPECT_EQ(SlotVolume(e, 3), c.volume) << c.effects << " at " << c.distance;
    }
    // The reset must bring back the effects volume after a refused distance as well as after an
    // accepted one.
    EXPECT_TRUE(e.ResetVolume(3));
    EXPECT_EQ(SlotVolume(e, 3), c.effects);
  }
  EXPECT_FALSE(engine.SetVolumeByDistance(9, 0, 0, 0, 0, 4000)) << "an empty slot";
  EXPECT_FALSE(engine.ResetVolume(9));
  EXPECT_TRUE(engine.SetVolumeByDistance(0, 0, 0, 0, 0, 0)) << "no division by a zero maximum";
  // Distance 0 with maximum 0 counts as in range and takes nothing off, so the slot keeps the
  // fixture's volume.
  EXPECT_EQ(SlotVolume(engine, 0), kEffectsVolume);
}

TEST_F(SoundEngineTest, TheChannelAfterTheLastIsRefusedUntilOneFinishes) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine, 45));
  ASSERT_TRUE(engine.LoadSound(kSoundChanting, WriteSound(1000)));
  std::vector<SoundChannel> channels;
  // The plays overlap because no virtual sleep separates them and each sound lasts 1000 ms, so
  // together they occupy all 45 channels.
  for (int i = 0; i < 45; ++i) channels.push_back(engine.Play(kSoundChanting, 0));
  for (const SoundChannel& c : channels) EXPECT_TRUE(c);
  EXPECT_FALSE(engine.Play(kSoundChanting, 0)) << "the 46th";
  // 1100 ms carries all the 1000 ms plays past their end, which frees channels for the play below.
  plat::Sleep(1100);
  EXPECT_TRUE(engine.Play(kSoundChanting, 0)) << "the finished ones are reaped";
}

// A handle names one play and not just a channel. Both handles here have the same index, so the
// rest of the handle must tell them apart; otherwise the old one would cut off the new sound.
TEST_F(SoundEngineTest, StaleChannelHandleStopsNothing) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine, 5));
  ASSERT_TRUE(engine.LoadSound(kSoundRmpCharge, WriteSound(200)));
  const SoundChannel charge = engine.Play(kSoundRmpCharge, 0);
  ASSERT_TRUE(charge);
  // Longer than the 200 ms sound, so the first play has ended by the time the second looks for a
  // channel.
  plat::Sleep(300);
  const SoundChannel next = engine.Play(kSoundRmpCharge, 0);
  ASSERT_TRUE(next);
  EXPECT_EQ(next.index, charge.index) << "the reaped channel is reused";
  EXPECT_FALSE(engine.StopChannel(charge, 0));
  EXPECT_TRUE(Playing(engine, next)) << "the new play goes on";
  EXPECT_TRUE(engine.StopChannel(next, 1));
  EXPECT_FALSE(Playing(engine, next));
  // With sound on, an empty handle and an index beyond the five channels are both refused. With
  // sound off the same empty handle is accepted, as WithSoundOffEveryCallSucceedsButPlay shows.
  EXPECT_FALSE(engine.StopChannel(SoundChannel{}, 0));
  EXPECT_FALSE(engine.StopChannel(SoundChannel{999, 1}, 0));
}

TEST_F(SoundEngineTest, StopChannelModesKeepOrRewindThePosition) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine, 5));
  ASSERT_TRUE(engine.LoadSound(0, WriteSound(1000)));
  // Mode 0 leaves the play position where the sound stopped, and mode 1 sets it back to the start.
  for (int32_t mode : {0, 1}) {
    const SoundChannel c = engine.Play(0, 0);
    // 100 ms into a 1000 ms sound the position has left 0 but the sound has not ended, so a
    // position of 0 can come from the rewind alone.
    plat::Sleep(100);
    ASSERT_TRUE(engine.StopChannel(c, mode));
    uint32_t play = 0;
    // The handle must still lead to its buffer after the stop, because the result is used without
    // a null check.
    engine.ChannelBuffer(c)->GetCurrentPosition(&play, nullptr);
    if (mode == 0)
      EXPECT_GT(play, 0u);
    else
      EXPECT_EQ(play, 0u);
  }
}

TEST_F(SoundEngineTest, DeviceIndexZeroOrPastTheListSelectsTheDefault) {
  plat::AudioDeviceId fake{};
  fake.fill(0x42);
  struct Case {
    uint32_t index;
    bool isDefault;
  };
  // Index 1 is inside the list but has no identifier, so it selects the default just like 0. Index
  // 3 equals the count, and 4000000000 would turn negative as a signed 32-bit number, so it
  // catches a signed bounds check.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4000000000u, true}}) {
    SoundEngine engine;
    // The list is filled by hand before Init, so the indexes mean the same on any machine.
    SoundDeviceList& list = engine.Devices();
    list.Append(plat::kDefaultAudioDeviceName, "", nullptr);
    list.Append("Default again", "", nullptr);
    list.Append("Fake", "fake", &fake);
    ASSERT_EQ(list.Count(), 3);
    const bool ok = Start(engine, 45, c.index);
    EXPECT_EQ(engine.SelectedDevice() == nullptr, c.isDefault) << c.index;
    if (!c.isDefault) {
      EXPECT_EQ(*engine.SelectedDevice(), fake);
      // The start fails instead of falling back to the default device, and the selection stays on
      // the identifier that was asked for.
      EXPECT_FALSE(ok) << "no device has the fake identifier";
    } else {
      EXPECT_TRUE(ok) << c.index;
    }
  }
}

TEST_F(SoundEngineTest, WithSoundOffEveryCallSucceedsButPlay) {
  SoundEngine engine;
  EXPECT_TRUE(engine.SoundOff()) << "off from construction";
  ASSERT_TRUE(Start(engine));
  // Slot 0 is loaded while sound is on, so the failed Play below is due to the switch and not to
  // an empty slot.
  ASSERT_TRUE(engine.LoadSound(0, WriteSound(100)));
  engine.SetSoundOff(1);
  // Neither the missing file nor the slot number 999 matters now; with sound on, both kinds of
  // call fail.
  EXPECT_TRUE(engine.LoadSound(1, "sounds//missing.wav"));
  EXPECT_TRUE(engine.LoadSound(999, "sounds//missing.wav"));
  EXPECT_FALSE(engine.Play(0, 0));
  EXPECT_TRUE(engine.StopChannel(SoundChannel{}, 0));
  EXPECT_TRUE(engine.SetVolumeByDistance(1, 0, 0, 9999, 9999, 4000));
  EXPECT_TRUE(engine.ResetVolume(1));
  engine.StopAll();
  EXPECT_EQ(engine.EnumerateDevices(), plat::kAudioOk);
}

TEST_F(SoundEngineTest, MissingFileLeavesItsSlotSilent) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  // The failed load must leave the slot empty, so the play and the volume call after it fail too.
  EXPECT_FALSE(engine.LoadSound(kSoundClapping, "sounds//no_such_clapping.wav"));
  EXPECT_FALSE(engine.Play(kSoundClapping, 0));
  EXPECT_FALSE(engine.SetVolumeByDistance(kSoundClapping, 0, 0, 0, 0, 4000));
  EXPECT_FALSE(engine.LoadSound(kSoundSlotCount, WriteSound(10))) << "a slot past the end";
  // files_.back() is the valid file written one line above, so the slot number is the sole reason
  // for the refusal.
  EXPECT_FALSE(engine.LoadSound(-1, files_.back()));
  EXPECT_FALSE(engine.Play(-1, 0));
  EXPECT_FALSE(engine.Play(kSoundSlotCount, 0));
  EXPECT_EQ(engine.LoadedCount(), 0u);
}

TEST_F(SoundEngineTest, WithoutADeviceNothingCrashes) {
  plat::AudioDeviceId fake{};
  fake.fill(0x13);
  SoundEngine engine;
  engine.Devices().Append(plat::kDefaultAudioDeviceName, "", nullptr);
  engine.Devices().Append("Gone", "fake", &fake);
  // Index 1 picks an identifier that no device has, so Init fails before there are channels or
  // slots. The calls below must then return false on empty tables, although the fixture has
  // switched the sound on.
  EXPECT_FALSE(Start(engine, 45, 1));
  EXPECT_EQ(engine.ChannelCount(), 0);
  EXPECT_EQ(engine.SlotCount(), 0u);
  EXPECT_EQ(engine.MusicCount(), 0u);
  EXPECT_FALSE(engine.LoadSound(0, WriteSound(10)));
  EXPECT_FALSE(engine.Play(0, 0));
  EXPECT_FALSE(engine.SetVolumeByDistance(0, 0, 0, 0, 0, 4000));
  engine.StopAll();
}

TEST_F(SoundEngineTest, StopAllSkipsEmptySlotsAndStopsEveryChannel) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  EXPECT_EQ(engine.MusicCount(), 1u) << "the music slot exists and stays empty";
  // Slot 2 is the one loaded slot, so StopAll meets empty sound slots and an empty music slot
  // beside the two playing channels.
  ASSERT_TRUE(engine.LoadSound(2, WriteSound(1000)));
  const SoundChannel a = engine.Play(2, 0);
  // A second play of the same slot gets its own channel; stopping only the latest one would leave
  // the first running.
  const SoundChannel b = engine.Play(2, 0);
  engine.StopAll();
  EXPECT_FALSE(Playing(engine, a));
  EXPECT_FALSE(Playing(engine, b));
}

TEST_F(SoundEngineTest, AReloadedSlotTakesTheNewFilesSizeAndFormat) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  // 100 ms at 22050 Hz is 2205 samples, or 4410 bytes. The next load has the same size and differs
  // in sample value alone.
  ASSERT_TRUE(engine.LoadSound(4, WriteSound(100, 1000)));
  plat::SoundBuffer* first = engine.SlotBuffer(4);
  ASSERT_TRUE(engine.LoadSound(4, WriteSound(100, 2000)));
  EXPECT_EQ(engine.SlotBuffer(4), first) << "same size and format: the buffer is reused";
  ASSERT_TRUE(engine.LoadSound(4, WriteSound(300, 3000, 44100)));
  plat::SoundBuffer* slot = engine.SlotBuffer(4);
  // 300 ms at 44100 Hz is 13230 samples of two bytes each, or 26460 bytes.
  EXPECT_EQ(slot->Size(), 44100u * 3 / 10 * 2);
  EXPECT_EQ(slot->Format().samplesPerSec, 44100u);
  void *p1, *p2;
  uint32_t n1, n2;
  // Locking the whole buffer from offset 0 does not wrap, so the first pointer and length cover
  // all of it.
  ASSERT_EQ(slot->Lock(0, slot->Size(), &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  const auto* s = static_cast<const int16_t*>(p1);
  EXPECT_EQ(s[0], 3000) << "filled from offset 0";
  // n1 counts bytes, so half of it minus one is the index of the last 16-bit sample.
  EXPECT_EQ(s[n1 / 2 - 1], 3000) << "to the end";
  // The counter goes up with each successful load, not with each filled slot: three loads into
  // slot 4 give 3.
  EXPECT_EQ(engine.LoadedCount(), 3u);
}

TEST_F(SoundEngineTest, APlayOfALostBufferRestoresAndRefillsIt) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  ASSERT_TRUE(engine.LoadSound(9, WriteSound(500, 1234)));
  // After this the slot's samples are gone, so Play has to restore the buffer and load the sound
  // again before it can return a valid channel.
  engine.Device()->LoseAllBuffers();
  const SoundChannel c = engine.Play(9, 0);
  ASSERT_TRUE(c);
  EXPECT_TRUE(Playing(engine, c));
  void *p1, *p2;
  uint32_t n1, n2;
  // Four bytes are two samples; the second one must hold the file's value, which shows that the
  // data came back and not just the memory.
  ASSERT_EQ(engine.ChannelBuffer(c)->Lock(0, 4, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  EXPECT_EQ(static_cast<const int16_t*>(p1)[1], 1234);
}

TEST_F(SoundEngineTest, InitHoldsItsSettingsToTheirRanges) {
  struct Case {
    int32_t channels, effects, music, balance;
    uint8_t reverse;
    int32_t wantChannels, wantEffects, wantMusic, wantPan;
  };
  // Channels are held to 5..100, volumes to -10000..0 and the balance to -10000..10000. The
  // reverse flag changes the sign of the balance: -20000 is held to -10000 and becomes a pan of
  // 10000.
  const Case cases[] = {
      {45, -2500, -2500, 300, 0, 45, -2500, -2500, 300},
      {45, -2500, -2500, 300, 1, 45, -2500, -2500, -300},
      {1000, 5500, 5500, 20000, 0, 100, 0, 0, 10000},
      {0, -50000, -50000, -20000, 1, 5, -10000, -10000, 10000},
      {-7, 0, 0, 0, 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SoundEngine engine;
    // Reverse comes before balance in the argument list, unlike their order in Case.
    ASSERT_TRUE(engine.Init(nullptr, 0, kSoundSlotCount, 1, c.channels, c.effects, c.music, c.reverse, c.balance));
    EXPECT_EQ(engine.ChannelCount(), c.wantChannels);
    EXPECT_EQ(engine.EffectsVolume(), c.wantEffects);
    EXPECT_EQ(engine.MusicVolume(), c.wantMusic);
    EXPECT_EQ(engine.Pan(), c.wantPan);
  }
}

TEST_F(SoundEngineTest, LoadedSlotsTakeTheEffectsVolumeAndPan) {
  SoundEngine engine;
  ASSERT_TRUE(engine.Init(nullptr, 0, kSoundSlotCount, 1, 45, -1200, 0, 1, 2500));
  // Sound is off after construction, and a load would then succeed without filling the slot that
  // is read below.
  engine.SetSoundOff(0);
  ASSERT_TRUE(engine.LoadSound(1, WriteSound(10)));
  int32_t pan = 0;
  engine.SlotBuffer(1)->GetPan(&pan);
  EXPECT_EQ(SlotVolume(engine, 1), -1200);
  EXPECT_EQ(pan, -2500) << "reverse stereo negates the balance";
}

TEST_F(SoundEngineTest, DeviceListIsFilledOncePerEnumeration) {
  SoundEngine engine;
  EXPECT_EQ(engine.GetDeviceCount(), 0) << "not enumerated yet";
  // Even index 0 is refused while the list is empty.
  EXPECT_EQ(engine.GetDeviceName(0, nullptr, 0), -1);
  ASSERT_EQ(engine.EnumerateDevices(), plat::kAudioOk);
  const int32_t count = engine.GetDeviceCount();
  EXPECT_GE(count, 1);
  // A second run must start from an empty list, or the count would double.
  ASSERT_EQ(engine.EnumerateDevices(), plat::kAudioOk);
  EXPECT_EQ(engine.GetDeviceCount(), count) << "a second run lists every device once";
  char name[64] = {};
  ASSERT_EQ(engine.GetDeviceName(0, name, sizeof name), 0);
  EXPECT_STREQ(name, plat::kDefaultAudioDeviceName);
  // The count is one past the last index, so it has no name.
  EXPECT_EQ(engine.GetDeviceName(static_cast<uint32_t>(count), name, sizeof name), -1);
}

TEST(SoundIds, SlotsAndTheirFiles) {
  struct Case {
    int32_t slot;
    const char* path;
  };
  // Two slots may share a file, as the Phang_fire pair does. The slot count itself and -1 lie
  // outside the table and give an empty path.
  const Case cases[] = {
      {kSoundBoltFire2, "sounds//Bolt_fire2.wav"},
      {kSoundPhangFire, "sounds//Phang_fire.wav"},
      {kSoundPhangFireB, "sounds//Phang_fire.wav"},
      {kSoundMenuInvalidIp, "sounds//Menu_InvalidIp.wav"},
      {kSoundRepairKit, "sounds//repair_kit.wav"},
      {kSoundChanting, "sounds//chanting.wav"},
      {kSoundSlotCount, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundFilePath(c.slot), c.path) << c.slot;
  // These numbers are fixed on purpose: adding or removing a slot changes the count, and the last
  // slot is always the count minus one.
  EXPECT_EQ(kSoundSlotCount, 47);
  EXPECT_EQ(kSoundRepairKit, 46);
}

}  // namespace

namespace {

TEST_F(SoundEngineTest, AChannelPlaysOnWhenItsSlotIsReplaced) {
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  // The sample value 777 differs from the 5 in the replacement, so the check at the end can tell
  // whose data the channel holds.
  ASSERT_TRUE(engine.LoadSound(4, WriteSound(1000, 777)));
  const SoundChannel c = engine.Play(4, 0);
  ASSERT_TRUE(c);
  // A file of another size recreates the slot's buffer, releasing the one the channel copied.
  ASSERT_TRUE(engine.LoadSound(4, WriteSound(200, 5)));
  // Half of the first sound's 1000 ms, but more than the replacement's 200 ms, so a channel that
  // had switched to the new data would have finished.
  plat::Sleep(500);
  EXPECT_TRUE(Playing(engine, c));
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(engine.ChannelBuffer(c)->Lock(0, 4, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  EXPECT_EQ(static_cast<const int16_t*>(p1)[0], 777) << "the channel's samples are still there";
}

}  // namespace

namespace {

// Neither may reach the sound's buffer: a FIFO would block the open, and a sound of gigabytes
// would fill memory and hold the quit while it is copied.
TEST_F(SoundEngineTest, SoundsThatAreNotOursAreSkipped) {
  struct Case {
    const char* what;
    bool (*make)(const std::string& path);
    const char* said;  // null: nothing
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, nullptr},
      {"a valid header on 1.5 GB",
       [](const std::string& p) {
         // 16-bit mono PCM whose data chunk holds all of the sparse file's bytes.
         constexpr uint32_t kDataBytes = 1500000000;
         // One sample is enough to get a complete header. It occupies the last two bytes, with the
         // data chunk's size in the four bytes before them.
         std::vector<uint8_t> head =
             wavfixture::Wav(plat::MakePcmFormat(1, 22050, 16), wavfixture::Pcm16(std::vector<int16_t>(1)));
         // The RIFF size leaves out its own 8-byte start; the 2 bytes of the sample are replaced
         // by the full data size.
         const uint32_t riffBytes = static_cast<uint32_t>(head.size()) - 8 - 2 + kDataBytes;
         std::memcpy(head.data() + 4, &riffBytes, 4);
         std::memcpy(head.data() + head.size() - 6, &kDataBytes, 4);
         // Drops the sample, so the data starts exactly where the header ends.
         head.resize(head.size() - 2);
         std::FILE* f = std::fopen(p.c_str(), "wb");
         if (!f) return false;
         const bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
         std::fclose(f);
         // Extending the file adds a hole that reads as zeros, so its length matches the header
         // without 1.5 GB being written.
         return ok && ::truncate(p.c_str(), static_cast<off_t>(head.size()) + kDataBytes) == 0;
       },
       "Skipped the sound "},
  };
  SoundEngine engine;
  ASSERT_TRUE(Start(engine));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = testing::TempDir() + "hexarm-odd-sound.wav";
    // mkfifo fails if the path already exists, so a leftover file has to go first.
    std::remove(path.c_str());
    ASSERT_TRUE(c.make(path));
    // The capture ends before the checks that follow, so their own output is not swallowed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.LoadSound(5, path));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.SlotBuffer(5), nullptr);
    if (c.said) {
      EXPECT_NE(said.find(std::string(c.said) + path + ": its "), std::string::npos) << said;
    }
    std::remove(path.c_str());
  }
}

}  // namespace
