/*
 * Plays small test clips and identifies the visible frame by comparing every pixel with the
 * computed pattern. Each parameterised test opens a clip in the pixel format of its depth, moves
 * time by seeking or by sleeping on the virtual clock, calls Update to bring the surface up to
 * date and then looks up the frame number. Update has to come before that look-up, since it is
 * what delivers a due frame. A separate test covers files and formats that cannot be opened.
 */
#include "platform/video_clip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/files.h"
#include "platform/time.h"
#include "tests/platform_video/clip_reference.h"

namespace {

using clip_reference::ClipPath;
using plat::VideoClip;
using plat::VideoResult;

// Clip times are counted in units of kClipUnitsPerSecond, so millisecond values are multiplied by
// this.
constexpr int64_t kUnitsPerMs = plat::kClipUnitsPerSecond / 1000;

class VideoClipTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override { plat::VirtualClockEnable(16); }
  void TearDown() override { plat::VirtualClockDisable(); }

  // A failed open is recorded but does not stop the test, and the pointer may then be null.
  // Callers therefore assert on it before use.
  std::unique_ptr<VideoClip> Open(const char* name, bool* audioFailed = nullptr) {
    std::unique_ptr<VideoClip> clip;
    EXPECT_EQ(VideoClip::Open(ClipPath(name).c_str(), plat::FormatForDepth(GetParam()), &clip, audioFailed),
              VideoResult::Ok);
    return clip;
  }
  // The frame the clip's surface shows, or -1.
  static int Shown(VideoClip& clip) {
    // The whole surface is matched against the 30 known frames, so a single wrong pixel gives -1.
    plat::Surface& s = clip.Frame();
    return clip_reference::FrameShown(s.Format(), s.Pixels(), s.Pitch(), 0, 0, s.Width(), s.Height());
  }
};

TEST_P(VideoClipTest, OpensAtItsOwnSizeAndShowsTheFirstFrameConverted) {
  // Starts as true so that the false expected below shows that Open wrote it.
  bool audioFailed = true;
  auto clip = Open("clip.mkv", &audioFailed);
  ASSERT_TRUE(clip);
  EXPECT_FALSE(audioFailed);
  EXPECT_TRUE(clip->HasAudio());
  EXPECT_EQ(clip->Width(), clip_reference::kClipWidth);
  EXPECT_EQ(clip->Height(), clip_reference::kClipHeight);
  EXPECT_DOUBLE_EQ(clip->FrameRate(), clip_reference::kClipFps);
  EXPECT_EQ(clip->CurrentTime(), 0);
  EXPECT_EQ(clip->Frame().Format(), plat::FormatForDepth(GetParam()));
  EXPECT_EQ(clip->Update(0), VideoResult::Ok);
  EXPECT_EQ(Shown(*clip), 0);
  // Stopped, the clock stands: nothing new comes due.
  EXPECT_EQ(clip->Update(0), VideoResult::NoNewFrame);
}

TEST_P(VideoClipTest, SeeksShowTheFrameDueAtTheTime) {
  auto clip = Open("clip.mkv");
  ASSERT_TRUE(clip);
  struct Case {
    int64_t ms;
    int frame;
  };
  // Forward, back to a key frame, between key frames, back to the start.
  const Case cases[] = {{1050, 10}, {250, 2}, {2990, 29}, {1999, 19}, {0, 0}};
  // At 10 frames a second each frame lasts 100 ms, and the time is rounded down: 1999 ms is still
  // frame 19. The clip is never run here, so every seek by itself must make a frame due.
  for (const Case& c : cases) {
    EXPECT_EQ(clip->Seek(c.ms * kUnitsPerMs), VideoResult::Ok) << c.ms;
    EXPECT_EQ(clip->CurrentTime(), c.ms * kUnitsPerMs);
    EXPECT_EQ(clip->Update(0), VideoResult::Ok) << c.ms;
    EXPECT_EQ(Shown(*clip), c.frame) << c.ms;
  }
}

TEST_P(VideoClipTest, RunsOnTheClockStopsAndEnds) {
  auto clip = Open("clip.mkv");
  ASSERT_TRUE(clip);
  clip->Run();
  EXPECT_TRUE(clip->Running());
  plat::Sleep(450);
  EXPECT_EQ(clip->Update(0), VideoResult::Ok);
  const int running = Shown(*clip);
  // 450 ms falls within frame 4; one frame of leeway is allowed, and later checks build on the
  // frame actually seen.
  EXPECT_GE(running, 4);
  EXPECT_LE(running, 5);
  clip->Stop();
  const int64_t held = clip->CurrentTime();
  plat::Sleep(500);
  EXPECT_EQ(clip->CurrentTime(), held);
  EXPECT_EQ(clip->Update(0), VideoResult::NoNewFrame);
  // A bounded wait while running gets the next frame once it comes due.
  clip->Run();
  // The wait of 200 exceeds the 100 ms frame period, so the next frame must come due within it.
  EXPECT_EQ(clip->Update(200), VideoResult::Ok);
  EXPECT_EQ(Shown(*clip), running + 1);
  ASSERT_EQ(clip->Seek(2950 * kUnitsPerMs), VideoResult::Ok);
  EXPECT_EQ(clip->Update(0), VideoResult::Ok);
  EXPECT_FALSE(clip->EndOfStream());
  // From 2950 ms this passes the end at 3000 ms. The last frame, 29, stays on the surface after
  // the end is reported.
  plat::Sleep(100);
  EXPECT_EQ(clip->Update(0), VideoResult::EndOfStream);
  EXPECT_TRUE(clip->EndOfStream());
  EXPECT_EQ(clip->CompletionStatus(100), VideoResult::EndOfStream);
  EXPECT_EQ(Shown(*clip), 29);
  // A seek back starts it over.
  ASSERT_EQ(clip->Seek(0), VideoResult::Ok);
  EXPECT_FALSE(clip->EndOfStream());
  EXPECT_EQ(clip->Update(0), VideoResult::Ok);
  EXPECT_EQ(Shown(*clip), 0);
}

TEST_P(VideoClipTest, AClipWithoutSoundPlaysWithoutAWarning) {
  bool audioFailed = true;
  auto clip = Open("silent.mkv", &audioFailed);
  ASSERT_TRUE(clip);
  EXPECT_FALSE(audioFailed);
  EXPECT_FALSE(clip->HasAudio());
  EXPECT_EQ(clip->Update(0), VideoResult::Ok);
  EXPECT_EQ(Shown(*clip), 0);
}

// Runs every parameterised test once per depth. Depth 8 is absent because Open refuses it, as the
// test below checks.
INSTANTIATE_TEST_SUITE_P(Depths, VideoClipTest, ::testing::Values(15, 16, 24, 32));

TEST(VideoClipOpen, RefusesWhatIsNoPlayableClip) {
  const std::string text = plat::MakeTempFile("hexarm-not-a-clip");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // clip is opened.
  std::ofstream(text) << "this is no clip at all, only a few words of text";
  const std::string empty = plat::MakeTempFile("hexarm-empty-clip");
  // Braces matter: with parentheses this line would declare a variable named empty instead of
  // opening the file.
  std::ofstream{empty};
  struct Case {
    std::string path;
    int depth;
    VideoResult result;
  };
  const Case cases[] = {
      {ClipPath("no-such-clip.mkv"), 32, VideoResult::FileNotFound},
      {text, 32, VideoResult::BadFile},
      {empty, 32, VideoResult::BadFile},
      {ClipPath("clip.mkv"), 8, VideoResult::BadFormat},
  };
  for (const Case& c : cases) {
    // A fresh pointer for each case, so the check that it is still empty cannot be affected by an
    // earlier one.
    std::unique_ptr<VideoClip> clip;
    EXPECT_EQ(VideoClip::Open(c.path.c_str(), plat::FormatForDepth(c.depth), &clip, nullptr), c.result) << c.path;
    EXPECT_FALSE(clip);
  }
  std::remove(text.c_str());
  std::remove(empty.c_str());
}

}  // namespace
