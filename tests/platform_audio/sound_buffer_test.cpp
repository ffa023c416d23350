/*
 * Checks sound buffers and output devices from outside, through their public calls and the result
 * codes, positions and status bits they report. The fixture opens the default device once the
 * clock fixture is set up, and its helpers make buffers either in a given format or as one second
 * of a constant signal. Tests then start playback and move time on with plat::Sleep, so a play
 * position can be compared as an exact byte count. The enumeration and clock tests at the end use
 * no fixture; the last one switches the virtual clock on and off itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/audio_device.h"
#include "tests/platform_audio/audio_test_clock.h"

namespace {

using plat::AudioDevice;
using plat::SoundBuffer;
using plat::WaveFormat;

class SoundBufferTest : public VirtualClockTest {
protected:
  // The base SetUp goes first so that the device is created under the test clock. ClockDriven is
  // asserted because the tests below expect exact byte positions after a Sleep.
  void SetUp() override {
    VirtualClockTest::SetUp();
    ASSERT_EQ(AudioDevice::Create(nullptr, &device_), plat::kAudioOk);
    ASSERT_TRUE(device_->ClockDriven());
  }

  // Returns null when creation fails and leaves the result code in last_, so a test can check
  // both. The descriptor holds the address of f, which must therefore live until CreateBuffer
  // returns; a temporary passed as the argument does.
  std::unique_ptr<SoundBuffer> Make(const WaveFormat& f, uint32_t bytes) {
    plat::SoundBufferDesc desc;
    desc.bytes = bytes;
    desc.format = &f;
    std::unique_ptr<SoundBuffer> b;
    last_ = device_->CreateBuffer(desc, &b);
    return b;
  }

  // One second of a constant 16-bit mono signal at 48000 Hz.
  std::unique_ptr<SoundBuffer> MakeSecond(int16_t value = 1000) {
    // 48000 samples of 2 bytes make 96000 bytes, so one millisecond of playback at the natural
    // rate is 96 bytes.
    auto b = Make(plat::MakePcmFormat(1, 48000, 16), 96000);
    void *p1, *p2;
    uint32_t n1, n2;
    // Locking from offset 0 for the full size cannot wrap, so the first part covers the whole
    // buffer and the second part needs no filling.
    EXPECT_EQ(b->Lock(0, 96000, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
    auto* s = static_cast<int16_t*>(p1);
    for (uint32_t i = 0; i < n1 / 2; ++i) s[i] = value;
    return b;
  }

  static bool Playing(const SoundBuffer& b) {
    uint32_t status = 0;
    b.GetStatus(&status);
    // Tests the one bit, so other status bits do not affect the answer.
    return status & plat::kBufferStatusPlaying;
  }

  std::unique_ptr<AudioDevice> device_;
  plat::AudioResult last_ = 0;
};

TEST_F(SoundBufferTest, CreationAcceptsOnlyFormatsTheMixerPlays) {
  auto pcm = [](uint16_t ch, uint32_t hz, uint16_t bits) { return plat::MakePcmFormat(ch, hz, bits); };
  // Takes the format by value and changes one field after MakePcmFormat has filled them in, so
  // that such a row differs from a good format in that field alone.
  auto with = [](WaveFormat f, auto change) {
    change(f);
    return f;
  };
  struct Case {
    const char* name;
    WaveFormat format;
    uint32_t bytes;
    bool ok;
  };
  // The limits are tried on both sides: 100 and 100000 Hz pass while 99 and 100001 fail, and 4
  // bytes pass while 3 fail. The three-channel row uses 120 bytes, a whole number of 6-byte
  // frames, so that its size cannot be the reason for the refusal.
  const Case cases[] = {
      {"8-bit mono", pcm(1, 11025, 8), 100, true},
      {"16-bit stereo", pcm(2, 44100, 16), 100, true},
      {"100 Hz", pcm(1, 100, 16), 100, true},
      {"100000 Hz", pcm(2, 100000, 8), 100, true},
      {"4 bytes", pcm(1, 22050, 16), 4, true},
      {"3 bytes", pcm(1, 22050, 16), 3, false},
      {"99 Hz", pcm(1, 99, 16), 100, false},
      {"100001 Hz", pcm(1, 100001, 16), 100, false},
      {"24-bit", pcm(1, 22050, 24), 100, false},
      {"three channels", pcm(3, 22050, 16), 120, false},
      {"no channels", pcm(0, 22050, 16), 100, false},
      {"not PCM", with(pcm(1, 22050, 16), [](WaveFormat& f) { f.formatTag = 3; }), 100, false},
      {"block align 0", with(pcm(1, 22050, 16), [](WaveFormat& f) { f.blockAlign = 0; }), 100, false},
      {"block align too big", with(pcm(1, 22050, 16), [](WaveFormat& f) { f.blockAlign = 4; }), 100, false},
      {"byte rate wrong", with(pcm(1, 22050, 16), [](WaveFormat& f) { f.avgBytesPerSec = 1; }), 100, false},
  };
  for (const Case& c : cases) {
    auto b = Make(c.format, c.bytes);
    EXPECT_EQ(b != nullptr, c.ok) << c.name;
    // The returned pointer and the result code have to agree: a refused format gives no buffer and
    // a failure code.
    EXPECT_EQ(plat::AudioSucceeded(last_), c.ok) << c.name;
  }
}

TEST_F(SoundBufferTest, NewBufferIsStoppedAtZeroWithDefaultControls) {
  auto b = Make(plat::MakePcmFormat(2, 22050, 16), 400);
  ASSERT_NE(b, nullptr);
  // The starting values differ from the expected ones, so a getter that writes nothing fails the
  // test.
  uint32_t status = 99, play = 99, hz = 0;
  int32_t volume = 99, pan = 99;
  EXPECT_EQ(b->GetStatus(&status), plat::kAudioOk);
  EXPECT_EQ(status, 0u);
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 0u);
  b->GetVolume(&volume);
  b->GetPan(&pan);
  b->GetFrequency(&hz);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(pan, 0);
  EXPECT_EQ(hz, 22050u);
}

TEST_F(SoundBufferTest, OutOfRangeControlsAreRefusedAndChangeNothing) {
  auto b = MakeSecond();
  ASSERT_EQ(b->SetVolume(-3000), plat::kAudioOk);
  ASSERT_EQ(b->SetPan(500), plat::kAudioOk);
  struct Case {
    int32_t volume, pan;
  };
  // A pan of 0 marks a volume case; the other rows test pan, and their volume of -100 is not used.
  // The values lie one step outside -10000 to 0 for volume and -10000 to 10000 for pan.
  for (const Case c : {Case{1, 0}, Case{-10001, 0}, Case{-100, 10001}, Case{-100, -10001}}) {
    if (c.pan == 0)
      EXPECT_EQ(b->SetVolume(c.volume), plat::kAudioInvalidParam);
    else
      EXPECT_EQ(b->SetPan(c.pan), plat::kAudioInvalidParam);
  }
  int32_t volume = 0, pan = 0;
  b->GetVolume(&volume);
  b->GetPan(&pan);
  // The values set before the refused calls must still be there, which shows that a refusal
  // neither clamps nor resets.
  EXPECT_EQ(volume, -3000);
  EXPECT_EQ(pan, 500);
  EXPECT_EQ(b->SetFrequency(99), plat::kAudioInvalidParam);
  // One byte past the end of the 96000-byte buffer.
  EXPECT_EQ(b->SetCurrentPosition(96001), plat::kAudioInvalidParam);
}

TEST_F(SoundBufferTest, OneShotPlayClearsItsPlayingBitAtTheEnd) {
  auto b = MakeSecond();
  ASSERT_EQ(b->Play(0, 0, 0), plat::kAudioOk);
  plat::Sleep(500);
  EXPECT_TRUE(Playing(*b));
  uint32_t play = 0;
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 48000u) << "half of the 96000 bytes";
  ASSERT_EQ(b->Stop(), plat::kAudioOk);
  // Time passes for longer than the whole sound, so a position that still moved after Stop would
  // show.
  plat::Sleep(2000);
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 48000u) << "stop keeps the position";
  b->Play(0, 0, 0);
  // Play resumes at byte 48000 with 500 ms left; the extra millisecond takes the clock past the
  // end.
  plat::Sleep(501);
  EXPECT_FALSE(Playing(*b));
}

TEST_F(SoundBufferTest, DuplicatesShareMemoryAndOutliveTheOriginal) {
  auto original = MakeSecond();
  original->SetVolume(-1500);
  original->SetPan(-700);
  // Half the natural rate, set before duplicating so that the copy has to take it over along with
  // volume and pan.
  original->SetFrequency(24000);
  std::unique_ptr<SoundBuffer> dup;
  ASSERT_EQ(device_->DuplicateBuffer(*original, &dup), plat::kAudioOk);
  int32_t volume = 0, pan = 0;
  uint32_t hz = 0;
  dup->GetVolume(&volume);
  dup->GetPan(&pan);
  dup->GetFrequency(&hz);
  EXPECT_EQ(volume, -1500);
  EXPECT_EQ(pan, -700);
  EXPECT_EQ(hz, 24000u);

  void *p1, *p2, *q1, *q2;
  uint32_t n1, n2;
  original->Lock(0, 4, &p1, &n1, &p2, &n2, 0);
  dup->Lock(0, 4, &q1, &n1, &q2, &n2, 0);
  EXPECT_EQ(p1, q1) << "one copy of the samples";

  original->Play(0, 0, 0);
  // The duplicate starts at its own position while the original plays from 0: the samples are
  // shared, the play cursor is not.
  dup->SetCurrentPosition(1000);
  dup->Play(0, 0, 0);
  // The original is destroyed while it plays, so from here on the duplicate alone holds the shared
  // memory.
  original.reset();
  plat::Sleep(1000);
  EXPECT_TRUE(Playing(*dup)) << "at 24000 Hz a second of 48000 Hz samples lasts two";
  uint32_t play = 0;
  dup->GetCurrentPosition(&play, nullptr);
  // One second at 24000 samples of 2 bytes is 48000 bytes, added to the start at 1000.
  EXPECT_EQ(play, 1000u + 48000u);
  // q1 was obtained before the original was destroyed, so this reads through an old pointer into
  // the shared memory.
  auto* s = static_cast<int16_t*>(q1);
  EXPECT_EQ(s[0], 1000) << "the memory is still there";
  // 47000 bytes remain, which is 23500 samples or about 979 ms at 24000 Hz, so 1100 ms passes the
  // end.
  plat::Sleep(1100);
  EXPECT_FALSE(Playing(*dup));
}

TEST_F(SoundBufferTest, LockGivesTwoPartsWhenTheRangeWraps) {
  auto b = Make(plat::MakePcmFormat(1, 8000, 8), 100);
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // Bytes 80 to 129 of a 100-byte buffer: 20 reach the end and the other 30 start again at 0, so
  // p2 is the buffer's start and p1 lies 80 bytes after it.
  ASSERT_EQ(b->Lock(80, 50, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  EXPECT_EQ(n1, 20u);
  EXPECT_EQ(n2, 30u);
  EXPECT_EQ(static_cast<uint8_t*>(p1) - static_cast<uint8_t*>(p2), 80);
  // The same wrapping range is refused when there is nowhere to report the second part.
  EXPECT_EQ(b->Lock(80, 50, &p1, &n1, nullptr, nullptr, 0), plat::kAudioInvalidParam);
  EXPECT_EQ(b->Lock(0, 101, &p1, &n1, &p2, &n2, 0), plat::kAudioInvalidParam);
  // An offset equal to the size is already outside the buffer.
  EXPECT_EQ(b->Lock(100, 1, &p1, &n1, &p2, &n2, 0), plat::kAudioInvalidParam);
  // With this flag the length argument of 0 is ignored and the whole buffer is locked.
  ASSERT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, plat::kLockEntireBuffer), plat::kAudioOk);
  EXPECT_EQ(n1, 100u);
  EXPECT_EQ(n2, 0u);
  // Unsigned 8-bit samples have their midpoint at 0x80, so a zero-filled buffer would not be
  // silent.
  EXPECT_EQ(static_cast<uint8_t*>(p1)[0], 0x80) << "8-bit silence";
}

TEST_F(SoundBufferTest, LostBuffersRefusePlayUntilRestored) {
  auto b = MakeSecond(500);
  std::unique_ptr<SoundBuffer> dup;
  device_->DuplicateBuffer(*b, &dup);
  dup->Play(0, 0, 0);
  device_->LoseAllBuffers();
  uint32_t status = 0;
  dup->GetStatus(&status);
  // Comparing the whole status rather than one bit also proves that the playing bit was cleared by
  // the loss.
  EXPECT_EQ(status, plat::kBufferStatusLost) << "stopped and lost";
  EXPECT_EQ(b->Play(0, 0, 0), plat::kAudioBufferLost);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(b->Lock(0, 4, &p1, &n1, &p2, &n2, 0), plat::kAudioBufferLost);
  // Restoring through the duplicate has to bring back the buffer it was made from as well.
  ASSERT_EQ(dup->Restore(), plat::kAudioOk);
  EXPECT_EQ(b->Play(0, 0, 0), plat::kAudioOk) << "duplicates share the restored memory";
  ASSERT_EQ(b->Lock(0, 4, &p1, &n1, &p2, &n2, 0), plat::kAudioOk);
  EXPECT_EQ(static_cast<int16_t*>(p1)[0], 0) << "restored memory is cleared for refilling";
}

TEST(AudioDevices, DefaultFirstThenStableIdentifiers) {
  struct Seen {
    bool hasId;
    plat::AudioDeviceId id;
    std::string description;
  };
  auto list = [] {
    std::vector<Seen> seen;
    // The callback is a plain function pointer and its lambda can capture nothing, so the vector
    // travels through the context argument. A null id marks the default device and is recorded as
    // hasId false.
    plat::EnumerateAudioOutputDevices(
        [](const plat::AudioDeviceId* id, const char* description, const char*, void* context) {
          static_cast<std::vector<Seen>*>(context)->push_back(
              {id != nullptr, id ? *id : plat::AudioDeviceId{}, description});
          return true;
        },
        &seen);
    return seen;
  };
  const std::vector<Seen> first = list();
  ASSERT_FALSE(first.empty());
  EXPECT_FALSE(first[0].hasId);
  EXPECT_EQ(first[0].description, plat::kDefaultAudioDeviceName);
  const std::vector<Seen> second = list();
  ASSERT_EQ(first.size(), second.size());
  // Starts at 1 because the default entry has no identifier to compare. The sizes were asserted
  // equal above, so second[i] exists.
  for (size_t i = 1; i < first.size(); ++i) {
    EXPECT_TRUE(first[i].hasId);
    EXPECT_EQ(first[i].id, second[i].id) << first[i].description;
  }
}

TEST(AudioDevices, UnknownIdentifierIsNoDriver) {
  plat::AudioDeviceId unknown{};
  unknown.fill(0x5A);
  std::unique_ptr<AudioDevice> device;
  EXPECT_EQ(AudioDevice::Create(&unknown, &device), plat::kAudioNoDriver);
  EXPECT_EQ(device, nullptr);
}

}  // namespace

namespace {

// The device must be created while the virtual clock is ahead: switching to the real clock then
// makes time jump back by about an hour. If that negative step were taken as a large unsigned one,
// the one-second sound would be over at once and its playing bit gone.
TEST(AudioClock, TimeGoingBackwardsOwesTheMixerNothing) {
  plat::VirtualClockEnable(16);
  plat::Sleep(3'600'000);  // an hour ahead of the real clock when the device starts
  std::unique_ptr<AudioDevice> device;
  ASSERT_EQ(AudioDevice::Create(nullptr, &device), plat::kAudioOk);
  const WaveFormat f = plat::MakePcmFormat(1, 22050, 16);
  plat::SoundBufferDesc desc;
  desc.bytes = 44100;
  desc.format = &f;
  std::unique_ptr<SoundBuffer> b;
  ASSERT_EQ(device->CreateBuffer(desc, &b), plat::kAudioOk);
  plat::VirtualClockDisable();
  ASSERT_EQ(b->Play(0, 0, 0), plat::kAudioOk);
  uint32_t status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, plat::kBufferStatusPlaying) << "the play is not mixed away by a clock jump";
}

}  // namespace
