// The clip player through the engine's interface: refusals, drawing on a layer, seeking,
// pausing, a lost device, the end of a clip, the watchdog and the sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/time.h"
#include "platform/wav.h"
#include "tests/engine_frame/frame_fixture.h"
#include "tests/platform_video/clip_reference.h"

namespace {

using clip_reference::ClipPath;

constexpr int64_t kUnitsPerMs = 10000;
constexpr uint32_t kNoWatchdogMs = 3600000;
constexpr long kClipX = 10, kClipY = 20;

class ClipTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    plat::VirtualClockEnable(16);
  }
  void Activate(int depth = 32) {
    plat::SetTestDesktopMode(1024, 768, depth);
    MakeEngine();
    ASSERT_EQ(engine->ActivateDevice(window.get(), 0, -1, 320, 240, nullptr, 1, 1), 0);
    ASSERT_EQ(engine->CreateLayers(2), 0);
    // The watchdog has tests of its own; here the leaps of the virtual clock must not put the
    // clip to sleep.
    VkEngineAccess::ClipTimer(*engine).SetInterval(kNoWatchdogMs);
  }
  long Play(long layer = 0, double w = -1, double h = -1, int loop = 0, const char* name = "clip.mkv") {
    return engine->PlayClip(ClipPath(name).c_str(), layer, kClipX, kClipY, w, h, loop);
  }
  // The clip frame the back buffer shows at the clip's place (own size, cut by the buffer).
  int Shown() {
    plat::Surface& back = *VkEngineAccess::BackBuffer(*engine);
    const int bpp = back.Format().BytesPerPixel();
    const uint8_t* at = back.Pixels() + kClipY * back.Pitch() + kClipX * bpp;
    return clip_reference::FrameShown(back.Format(), at, back.Pitch(), 0, 0, back.Width() - kClipX,
                                      back.Height() - kClipY);
  }
  // Blt, then the frame shown.
  int Frame() {
    EXPECT_EQ(engine->Blt(0), 0);
    return Shown();
  }
  bool LogHas(const std::string& text) { return LogText().find(text) != std::string::npos; }
};

TEST_F(ClipTest, WithoutADeviceEvenANullNameIsRefusedForTheDevice) {
  MakeEngine();
  EXPECT_EQ(engine->PlayClip(nullptr, 0, 0, 0, -1, -1, 0), -3);
  EXPECT_EQ(engine->PlayClip(ClipPath("clip.mkv").c_str(), 0, 0, 0, -1, -1, 0), -3);
  EXPECT_TRUE(LogHas("PlayClip() failed: no rendering device is currectly active."));
  EXPECT_FALSE(LogHas("NULL filename"));
  EXPECT_EQ(engine->IsClipActive(), 0);
}

TEST_F(ClipTest, RefusalsGiveTheirCodesAndTexts) {
  Activate();
  const std::string clip = ClipPath("clip.mkv");
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    long layer;
    double x, w, h;
    long result;
    const char* text;
  };
  const Case cases[] = {
      {nullptr, 0, 0, -1, -1, -9, "PlayClip() was passed a NULL filename."},
      {"no-such-clip.mkv", 0, 0, -1, -1, -9, "PlayClip() could not find the given file: \"no-such-clip.mkv.\""},
      {clip.c_str(), -3, 0, -1, -1, -2, "PlayClip() was passed an invalid layer"},
      {clip.c_str(), 2, 0, -1, -1, -2, "PlayClip() was passed an invalid layer (2.)"},
      {clip.c_str(), 0, 0, -2, -1, -4, "PlayClip() was passed an invalid render width (-2.)"},
      {clip.c_str(), 0, 0, -0.5, -1, -4, "PlayClip() was passed an invalid render width (0.)"},
      {clip.c_str(), 0, 0, -1, -7.9, -4, "PlayClip() was passed an invalid render height (-7.)"},
      {clip.c_str(), 0, 0, nan, -1, -4, "PlayClip() was passed an invalid render width (0.)"},
      {clip.c_str(), 0, 0, 1e30, -1, -4, "PlayClip() was passed an invalid render width (9223372036854775807.)"},
      {clip.c_str(), 0, 0, 9223372036854775808.0, -1, -4,
       "PlayClip() was passed an invalid render width (9223372036854775807.)"},
      {clip.c_str(), 0, 0, -1, inf, -4, "PlayClip() was passed an invalid render height (9223372036854775807.)"},
      {clip.c_str(), 0, 0, -1, -inf, -4, "PlayClip() was passed an invalid render height (-9223372036854775808.)"},
      {clip.c_str(), 0, nan, -1, -1, -4, "PlayClip() was passed an invalid position (nan, 20.)"},
      {clip.c_str(), 0, inf, -1, -1, -4, "PlayClip() was passed an invalid position (inf, 20.)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine->PlayClip(c.name, c.layer, c.x, kClipY, c.w, c.h, 0), c.result) << c.text;
    EXPECT_TRUE(LogHas(c.text)) << c.text;
    EXPECT_EQ(engine->IsClipActive(), 0) << c.text;
  }
  // -1 with no layers is the invalid layer too.
  ASSERT_EQ(engine->CreateLayers(0), 0);
  EXPECT_EQ(engine->PlayClip(clip.c_str(), -1, 0, 0, -1, -1, 0), -2);
}

TEST_F(ClipTest, AFailedSetUpLeavesNothingBehind) {
  Activate();
  const std::string text = "not-a-clip.mkv";
  std::ofstream(text) << "only words";
  EXPECT_EQ(engine->PlayClip(text.c_str(), 0, 0, 0, -1, -1, 0), -1);
  EXPECT_TRUE(LogHas("[EXCEPTION] PlayClip() failed: could not open given file: invalid file format."));
  EXPECT_EQ(engine->IsClipActive(), 0);
  EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), -1);
  EXPECT_FALSE(VkEngineAccess::ClipHasStream(*engine));
  EXPECT_FALSE(VkEngineAccess::ClipTimer(*engine).Running());
  // A clip that played before a failed set-up is gone as well, with its watchdog.
  ASSERT_EQ(Play(), 0);
  EXPECT_TRUE(VkEngineAccess::ClipTimer(*engine).Running());
  EXPECT_EQ(engine->PlayClip(text.c_str(), 0, 0, 0, -1, -1, 0), -1);
  EXPECT_EQ(engine->IsClipActive(), 0);
  EXPECT_FALSE(VkEngineAccess::ClipTimer(*engine).Running());
}

TEST_F(ClipTest, TheTopLayerIsKeptAsTheLayerItWasWhenPlayed) {
  Activate();
  ASSERT_EQ(Play(-1), 0);
  EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), 1);
  // A layer added on top is a new top layer; the clip stays on the one it plays on.
  ASSERT_EQ(engine->InsertLayer(-1), 0);
  EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), 1);
  ASSERT_EQ(engine->MoveClip(-1, kClipX, kClipY, -1, -1), 0);
  EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), 2);
  EXPECT_EQ(engine->MoveClip(0, kClipX, kClipY, -2, -1), -4);
  EXPECT_TRUE(LogHas("MoveClip() was passed an invalid render width (-2.)"));
  EXPECT_EQ(engine->MoveClip(5, kClipX, kClipY, -1, -1), -2);
  EXPECT_TRUE(LogHas("MoveClip() was passed an invalid layer (5.)"));
  EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), 2);
}

TEST_F(ClipTest, RemovingOrRebuildingTheClipsLayerReleasesIt) {
  Activate();
  struct Case {
    const char* name;
    long (*change)(VELDRAKON&);
    long clipLayer;  // -1: released
  };
  const Case cases[] = {
      {"remove its layer", [](VELDRAKON& e) { return e.RemoveLayer(1, 0); }, -1},
      {"remove the top layer", [](VELDRAKON& e) { return e.RemoveLayer(-1, 0); }, -1},
      {"remove all layers", [](VELDRAKON& e) { return e.RemoveLayer(-2, 0); }, -1},
      {"create layers", [](VELDRAKON& e) { return e.CreateLayers(3); }, -1},
      {"create no layers", [](VELDRAKON& e) { return e.CreateLayers(0); }, -1},
      {"remove a layer below", [](VELDRAKON& e) { return e.RemoveLayer(0, 0); }, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine->CreateLayers(2), 0);
    ASSERT_EQ(Play(1), 0) << c.name;
    EXPECT_EQ(c.change(*engine), 0) << c.name;
    EXPECT_EQ(VkEngineAccess::ClipLayer(*engine), c.clipLayer) << c.name;
    EXPECT_EQ(engine->IsClipActive(), c.clipLayer < 0 ? 0 : 1) << c.name;
    EXPECT_EQ(VkEngineAccess::ClipTimer(*engine).Running(), c.clipLayer >= 0) << c.name;
    engine->StopClip();
  }
}

class ClipDepthTest : public ClipTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClipDepthTest, PlaysSeeksPausesSurvivesALostDeviceAndEnds) {
  Activate(GetParam());
  ASSERT_EQ(Play(), 0);
  EXPECT_EQ(engine->IsClipActive(), 1);
  EXPECT_EQ(engine->GetNumClipIterations(), 0);
  // The stream starts with the first frame drawn.
  EXPECT_EQ(engine->GetClipPos(), 0);
  EXPECT_EQ(Frame(), 0);
  plat::Sleep(1030);
  EXPECT_EQ(Frame(), 10);
  // The frame on screen, as the window's captured picture shows it.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 7}, std::pair{300, 210}}) {
    const clip_pattern::Rgb c = clip_pattern::Pixel(10, x, y);
    uint8_t expected[3], shown[3];
    ShownColour(GetParam(), c.r, c.g, c.b, expected);
    ASSERT_TRUE(LastCapturedPixel(kClipX + x, kClipY + y, shown));
    EXPECT_EQ(std::vector<uint8_t>(shown, shown + 3), std::vector<uint8_t>(expected, expected + 3)) << x << "," << y;
  }
  ASSERT_EQ(engine->SetClipPos(2500 * kUnitsPerMs), 0);
  EXPECT_EQ(Frame(), 25);

  ASSERT_EQ(engine->PauseClip(1), 0);
  ASSERT_EQ(engine->PauseClip(1), 0);
  const int64_t held = engine->GetClipPos();
  plat::Sleep(500);
  EXPECT_EQ(Frame(), 25);
  EXPECT_EQ(engine->GetClipPos(), held);
  ASSERT_EQ(engine->ResetClip(), 0);
  EXPECT_EQ(engine->GetClipPos(), 0);
  EXPECT_EQ(Frame(), 0);
  // Resumed, the stream waits for the next frame drawn.
  ASSERT_EQ(engine->PauseClip(0), 0);
  plat::Sleep(500);
  EXPECT_EQ(Frame(), 0);
  plat::Sleep(1200);
  EXPECT_EQ(Frame(), 12);

  // A lost back buffer rebuilds the device; the clip comes back where it was, having run on
  // only through the recovery's pause before the rebuild put it to sleep.
  const int64_t before = 1250 * kUnitsPerMs;
  ASSERT_EQ(engine->SetClipPos(before), 0);
  VkEngineAccess::BackBuffer(*engine)->MakeLost();
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_TRUE(LogHas("Recovering from data loss... SUCCESS."));
  EXPECT_EQ(engine->IsClipActive(), 1);
  EXPECT_TRUE(VkEngineAccess::ClipHasStream(*engine));
  const int64_t after = engine->GetClipPos();
  EXPECT_GE(after, before);
  EXPECT_LT(after, before + 200 * kUnitsPerMs);
  EXPECT_EQ(Shown(), static_cast<int>(after / (100 * kUnitsPerMs)));

  ASSERT_EQ(engine->SetClipPos(2950 * kUnitsPerMs), 0);
  EXPECT_EQ(Frame(), 29);
  plat::Sleep(200);
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_EQ(engine->IsClipActive(), 0);
  EXPECT_EQ(engine->GetNumClipIterations(), 1);
  EXPECT_EQ(engine->GetClipPos(), 0);
  EXPECT_FALSE(VkEngineAccess::ClipTimer(*engine).Running());
}

INSTANTIATE_TEST_SUITE_P(Depths, ClipDepthTest, ::testing::Values(15, 16, 24, 32));

// A desktop switched to 256 colours cannot show the clip: it sleeps through that, keeping its
// time, and plays on in the new depth once the desktop is back to one the engine draws.
TEST_F(ClipTest, AClipSleepsThroughADepthItCannotShowAndPlaysOnInTheNextOne) {
  Activate(32);
  ASSERT_EQ(Play(), 0);
  EXPECT_EQ(Frame(), 0);
  ASSERT_EQ(engine->SetClipPos(1250 * kUnitsPerMs), 0);
  EXPECT_EQ(Frame(), 12);
  plat::SetTestDesktopMode(1024, 768, 8);
  plat::Sleep(900);  // the desktop is looked at no more than every 800 ms
  const int64_t before = engine->GetClipPos();
  EXPECT_EQ(engine->Blt(0), -12);
  EXPECT_EQ(engine->IsClipActive(), 1);
  EXPECT_FALSE(VkEngineAccess::ClipHasStream(*engine));
  const int64_t asleep = engine->GetClipPos();
  EXPECT_EQ(asleep, 0);  // no stream to ask
  plat::SetTestDesktopMode(1024, 768, 16);
  plat::Sleep(900);
  EXPECT_EQ(engine->Blt(0), 0);
  ASSERT_TRUE(VkEngineAccess::ClipHasStream(*engine));
  EXPECT_EQ(VkEngineAccess::BackBuffer(*engine)->Format().depth, 16);
  const int64_t resumed = engine->GetClipPos();
  // Only the recovery's pause before the first rebuild ran on; the 900 ms in 256 colours did not.
  EXPECT_GE(resumed, before);
  EXPECT_LT(resumed, before + 250 * kUnitsPerMs);
  EXPECT_EQ(Shown(), static_cast<int>(resumed / (100 * kUnitsPerMs)));
}

TEST_F(ClipTest, AGivenSizeStretchesTheFrameAndNothingBeyondItIsDrawn) {
  Activate();
  ASSERT_EQ(Play(0, 160, 120), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  plat::Surface& back = *VkEngineAccess::BackBuffer(*engine);
  const plat::PixelFormat& f = back.Format();
  int wrong = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) {
      const uint8_t* at = back.Pixels() + (kClipY + y) * back.Pitch() + (kClipX + x) * 4;
      if (clip_reference::ReadPixel(at, 4) != clip_reference::Expected(f, 0, 2 * x, 2 * y)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  const uint8_t* right = back.Pixels() + kClipY * back.Pitch() + (kClipX + 160) * 4;
  const uint8_t* below = back.Pixels() + (kClipY + 120) * back.Pitch() + kClipX * 4;
  EXPECT_EQ(clip_reference::ReadPixel(right, 4), 0u);
  EXPECT_EQ(clip_reference::ReadPixel(below, 4), 0u);
}

// Without a sound device the clip still plays, silently, after a warning.
TEST_F(ClipTest, ASoundTrackWithoutADeviceIsAWarningAndTheClipPlays) {
  Activate();
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  plat::VirtualClockDisable();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const long played = Play();
  if (driver.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  plat::VirtualClockEnable(16);
  ASSERT_EQ(played, 0);
  EXPECT_TRUE(LogHas("[EXCEPTION] PlayClip() could not intialize an audio stream."));
  EXPECT_EQ(engine->IsClipActive(), 1);
  EXPECT_EQ(Frame(), 0);
}

TEST_F(ClipTest, ALoopingClipCountsItsEndsAndWidthZeroDrawsNothing) {
  Activate();
  const uint32_t black = 0;
  ASSERT_EQ(Play(0, 0, -1, 1), 0);
  // The first frame drawn starts the stream at 0.
  ASSERT_EQ(engine->Blt(0), 0);
  for (long n = 1; n <= 2; ++n) {
    ASSERT_EQ(engine->SetClipPos(2950 * kUnitsPerMs), 0);
    EXPECT_EQ(engine->Blt(0), 0);
    plat::Sleep(200);
    EXPECT_EQ(engine->Blt(0), 0);
    EXPECT_EQ(engine->GetNumClipIterations(), n);
    EXPECT_EQ(engine->IsClipActive(), 1);
  }
  plat::Surface& back = *VkEngineAccess::BackBuffer(*engine);
  const uint8_t* row = back.Pixels() + kClipY * back.Pitch();
  EXPECT_EQ(clip_reference::ReadPixel(row + kClipX * 4, 4), black);
}

TEST_F(ClipTest, WithoutAFrameDrawnTheWatchdogPutsTheStreamToSleepAndTheNextFrameWakesIt) {
  Activate();
  VkEngineAccess::ClipTimer(*engine).SetInterval(1500);
  ASSERT_EQ(Play(), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  ASSERT_TRUE(VkEngineAccess::ClipRunning(*engine));
  // 1.4 s without a frame: several checks of the thread pass, and the stream runs on.
  plat::Sleep(1400);
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_TRUE(VkEngineAccess::ClipRunning(*engine));
  // Past 1.5 s the next check stops it.
  plat::Sleep(200);
  for (int i = 0; i < 300 && VkEngineAccess::ClipRunning(*engine); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(VkEngineAccess::ClipRunning(*engine));
  const int64_t asleep = engine->GetClipPos();
  EXPECT_GE(asleep, 1600 * kUnitsPerMs);
  plat::Sleep(1000);
  EXPECT_EQ(engine->GetClipPos(), asleep);
  EXPECT_EQ(engine->IsClipActive(), 1);
  // The next frame goes on from where it stopped.
  EXPECT_EQ(engine->Blt(0), 0);
  EXPECT_TRUE(VkEngineAccess::ClipRunning(*engine));
  EXPECT_GE(engine->GetClipPos(), asleep);
  EXPECT_LT(engine->GetClipPos(), asleep + 100 * kUnitsPerMs);
  EXPECT_EQ(engine->StopClip(), 0);
  EXPECT_FALSE(VkEngineAccess::ClipTimer(*engine).Running());
}

// The watchdog calling back as often as it can while clips start, stop and the engine goes:
// stopping waits for a callback under way and never holds the lock that callback needs.
TEST_F(ClipTest, StoppingAndDestroyingWhileTheWatchdogCallsBack) {
  Activate();
  VkEngineAccess::ClipTimer(*engine).SetInterval(4);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Play(), 0);
    ASSERT_EQ(engine->Blt(0), 0);
    plat::Sleep(50);  // past the interval at every check
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (i % 2) {
      ASSERT_EQ(engine->Blt(0), 0);
    }
    ASSERT_EQ(engine->StopClip(), 0);
    EXPECT_FALSE(VkEngineAccess::ClipTimer(*engine).Running());
  }
  ASSERT_EQ(Play(), 0);
  ASSERT_EQ(engine->Blt(0), 0);
  plat::Sleep(50);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  engine.reset();
}

// Amplitude of one frequency in the left channel of interleaved stereo samples.
double Amplitude(const int16_t* stereo, size_t frames, double hz, double rate) {
  std::complex<double> sum = 0;
  for (size_t n = 0; n < frames; ++n)
    sum += double(stereo[2 * n]) * std::polar(1.0, -2.0 * M_PI * hz * double(n) / rate);
  return 2.0 * std::abs(sum) / double(frames);
}

TEST_F(ClipTest, TheSoundTrackPlaysPausesAndSeeksWithThePicture) {
  const std::string capture = (std::filesystem::current_path() / "clip-sound.wav").string();
  setenv("HEXARM_AUDIO_CAPTURE", capture.c_str(), 1);
  Activate();
  ASSERT_EQ(Play(), 0);
  // Frames of 50 ms (a present is 16 of them): 1 s playing, 0.5 s paused, 0.5 s playing, then
  // a seek back and 0.5 s more.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_EQ(engine->Blt(0), 0);
      plat::Sleep(34);
    }
  };
  play(20);
  ASSERT_EQ(engine->PauseClip(1), 0);
  plat::Sleep(500);
  ASSERT_EQ(engine->PauseClip(0), 0);
  play(10);
  ASSERT_EQ(engine->SetClipPos(500 * kUnitsPerMs), 0);
  play(10);
  engine->StopClip();
  unsetenv("HEXARM_AUDIO_CAPTURE");
  plat::WavData wav;
  ASSERT_EQ(plat::WavLoad(capture, &wav), 0);
  const double rate = wav.format->samplesPerSec;
  const auto* samples = reinterpret_cast<const int16_t*>(wav.data.data());
  const size_t frames = wav.data.size() / 4;
  ASSERT_GT(frames, static_cast<size_t>(2.4 * rate));
  // Tenths of a second (44 whole cycles of the tone) inside each stretch.
  const size_t window = static_cast<size_t>(rate / 10);
  const double full = 32767.0 * clip_pattern::kToneAmplitude;
  const struct {
    const char* name;
    double fromSeconds;
    bool tone;
  } cases[] = {{"playing", 0.5, true}, {"paused", 1.2, false}, {"resumed", 1.75, true}, {"after the seek", 2.25, true}};
  for (const auto& c : cases) {
    const int16_t* at = samples + 2 * static_cast<size_t>(c.fromSeconds * rate);
    const double tone = Amplitude(at, window, clip_pattern::kToneHz, rate);
    if (c.tone)
      EXPECT_NEAR(tone, full, full * 0.1) << c.name;
    else
      EXPECT_LT(tone, full * 0.02) << c.name;
    EXPECT_LT(Amplitude(at, window, 1000, rate), full * 0.02) << c.name;
  }
}

}  // namespace
