// A practice match started with the program's loading pump, every presented frame captured:
// the loading screen's picture shows, animates, fades out, and then the map is drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/message_pumps.h"
#include "formats/texpal/palettes.h"
#include "frontend/loading_screens.h"
#include "platform/capture.h"
#include "tests/game_match/match_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIdealWidth = 1024, kIdealHeight = 768;
// The picture is compared block by block above the strip where the caption and the mech move.
constexpr int kBlockIdeal = 128;
constexpr int kBlockColumns = kIdealWidth / kBlockIdeal, kBlockRows = 4;
// Filtering while the picture is scaled to the window moves a block's mean a little.
constexpr double kBlockTolerance = 6;
// Below this a channel counts as black.
constexpr int kBlackLevel = 8;
// Every frame up to this is captured: far more than a start presents, however its reads go.
constexpr int kMostFrames = 10000;
constexpr int kMapFrames = 5;

using Means = std::array<std::array<double, 3>, kBlockColumns * kBlockRows>;

struct Rect {
  int x0, y0, x1, y1;  // ideal coordinates, the end excluded
};
// Right of the caption, where its dots come and go.
constexpr Rect kDotsArea{530, 690, 620, 740};
// Where the mech turns, left of the caption.
constexpr Rect kMechArea{0, 560, 230, 768};
// The caption itself, to tell the frames where it rests from those where it slides.
constexpr Rect kCaptionArea{230, 680, 530, 740};

struct Image {
  std::vector<uint8_t> rgb;  // rows of 8-bit R, G, B
  int width = 0, height = 0;
};

int Channel(const Image& frame, int x, int y, int c) { return frame.rgb[(size_t(y) * frame.width + x) * 3 + c]; }

// The block means of a frame, its blocks scaled from ideal coordinates to its size.
Means FrameMeans(const Image& frame) {
  Means means{};
  for (int row = 0; row < kBlockRows; ++row)
    for (int col = 0; col < kBlockColumns; ++col) {
      const int x0 = col * kBlockIdeal * frame.width / kIdealWidth;
      const int x1 = (col + 1) * kBlockIdeal * frame.width / kIdealWidth;
      const int y0 = row * kBlockIdeal * frame.height / kIdealHeight;
      const int y1 = (row + 1) * kBlockIdeal * frame.height / kIdealHeight;
      auto& m = means[size_t(row * kBlockColumns + col)];
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (int c = 0; c < 3; ++c) m[size_t(c)] += Channel(frame, x, y, c);
      for (double& v : m) v /= double((x1 - x0) * (y1 - y0));
    }
  return means;
}

// The same means of the background picture as the texture file holds it.
Means PictureMeans(const texpal::Palette& picture) {
  Image image;
  image.width = int(picture.imageWidth);
  image.height = int(picture.imageHeight);
  image.rgb.reserve(picture.pixels.size() * 3);
  for (uint32_t p : picture.pixels)
    for (int shift : {16, 8, 0}) image.rgb.push_back(uint8_t(p >> shift));
  return FrameMeans(image);
}

double Total(const Means& means) {
  double sum = 0;
  for (const auto& m : means)
    for (double v : m) sum += v;
  return sum;
}

// True when every block of the frame is the picture's dimmed by factor (1: the picture itself).
bool IsPictureAt(const Means& frame, const Means& picture, double factor) {
  for (size_t b = 0; b < frame.size(); ++b)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(frame[b][c] - factor * picture[b][c]) > kBlockTolerance) return false;
  return true;
}

bool IsBlack(const Image& frame) {
  return std::all_of(frame.rgb.begin(), frame.rgb.end(), [](uint8_t v) { return v < kBlackLevel; });
}

std::vector<uint8_t> Area(const Image& frame, const Rect& r) {
  std::vector<uint8_t> out;
  for (int y = r.y0 * frame.height / kIdealHeight; y < r.y1 * frame.height / kIdealHeight; ++y)
    for (int x = r.x0 * frame.width / kIdealWidth; x < r.x1 * frame.width / kIdealWidth; ++x)
      for (int c = 0; c < 3; ++c) out.push_back(uint8_t(Channel(frame, x, y, c)));
  return out;
}

enum class Seen { Other, Picture, Faded, Black, Map };

struct FrameFacts {
  Seen seen = Seen::Other;
  double factor = 0;  // of a faded frame
  std::vector<uint8_t> dots, mech, caption;
};

FrameFacts Classify(const Image& frame, const Means& picture) {
  FrameFacts facts;
  const Means means = FrameMeans(frame);
  const double factor = Total(means) / Total(picture);
  if (IsPictureAt(means, picture, 1.0)) {
    facts.seen = Seen::Picture;
    facts.dots = Area(frame, kDotsArea);
    facts.mech = Area(frame, kMechArea);
    facts.caption = Area(frame, kCaptionArea);
  } else if (IsBlack(frame)) {
    facts.seen = Seen::Black;
  } else if (factor < 1.0 && IsPictureAt(means, picture, factor)) {
    facts.seen = Seen::Faded;
    facts.factor = factor;
  } else {
    facts.seen = Seen::Map;
  }
  return facts;
}

std::string EveryFrame(const std::string& folder) {
  std::string text = folder + ":";
  for (int n = 1; n <= kMostFrames; ++n) text += std::to_string(n) + (n < kMostFrames ? "," : "");
  return text;
}

Image ReadFrame(const std::string& folder, uint64_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06llu.png", static_cast<unsigned long long>(n));
  Image frame;
  std::string error;
  if (!plat::ReadPng(folder + name, &frame.rgb, &frame.width, &frame.height, &error)) ADD_FAILURE() << error;
  return frame;
}

size_t FirstOf(const std::vector<FrameFacts>& frames, Seen seen, size_t from = 0) {
  for (size_t i = from; i < frames.size(); ++i)
    if (frames[i].seen == seen) return i;
  return frames.size();
}

TEST_F(MatchTest, AMatchStartShowsTheLoadingPictureAnimatingAndFadingOutThenTheMap) {
  LinkContentMaps();
  MakeGame();
  ASSERT_TRUE(game->InitClock());
  std::vector<texpal::Palette> palettes;
  std::string error;
  ASSERT_TRUE(texpal::ReadFileFrom(folder->Path() + "/textures/LoadScreen.tex", &palettes, &error)) << error;
  ASSERT_FALSE(palettes.empty());
  const Means picture = PictureMeans(palettes[0]);

  setenv("HEXARM_CAPTURE", EveryFrame(captureDir).c_str(), 1);
  plat::ResetCapture();
  game->spectatorRequest = 1;
  MatchSettings settings = Practice(game->mapList.front().path);
  ASSERT_TRUE(game->StartMatch(settings, PumpMessagesWithLoadScreen));
  const uint64_t loadingFrames = plat::PresentedFrames();
  for (int i = 0; i < kMapFrames; ++i) {
    game->Update();
    game->Draw();
  }
  const uint64_t presented = plat::PresentedFrames();
  ASSERT_LE(presented, uint64_t{kMostFrames});

  std::vector<FrameFacts> frames;
  for (uint64_t n = 1; n <= presented; ++n) frames.push_back(Classify(ReadFrame(captureDir, n), picture));

  // The picture opens and stays while the match loads, never interrupted.
  const size_t shown = FirstOf(frames, Seen::Picture);
  ASSERT_LT(shown, frames.size());
  size_t lastShown = shown;
  while (lastShown + 1 < frames.size() && frames[lastShown + 1].seen == Seen::Picture) ++lastShown;
  for (size_t i = lastShown + 1; i < frames.size(); ++i) EXPECT_NE(frames[i].seen, Seen::Picture) << "frame " << i + 1;

  // It animates: while the caption rests (as it does in most frames) the mech turns and the
  // dots come and go.
  std::map<std::vector<uint8_t>, int> captions;
  for (size_t i = shown; i <= lastShown; ++i) ++captions[frames[i].caption];
  const auto resting = std::max_element(captions.begin(), captions.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
  std::set<std::vector<uint8_t>> dots, mechs;
  for (size_t i = shown; i <= lastShown; ++i)
    if (frames[i].caption == resting->first) {
      dots.insert(frames[i].dots);
      mechs.insert(frames[i].mech);
    }
  EXPECT_GE(dots.size(), 3u);
  EXPECT_GE(mechs.size(), 10u);

  // Then it fades: ever darker copies of the picture, down to black.
  size_t i = lastShown + 1;
  double factor = 1.0;
  int faded = 0;
  for (; i < loadingFrames && frames[i].seen == Seen::Faded; ++i, ++faded) {
    EXPECT_LT(frames[i].factor, factor) << "frame " << i + 1;
    factor = frames[i].factor;
  }
  EXPECT_GE(faded, 5);
  EXPECT_LT(factor, 0.3);
  ASSERT_LT(i, loadingFrames);
  EXPECT_EQ(frames[i].seen, Seen::Black) << "frame " << i + 1;
  for (size_t k = i; k < loadingFrames; ++k) EXPECT_EQ(frames[k].seen, Seen::Black) << "frame " << k + 1;

  // And the match draws its map with nothing of the screen left over it.
  for (size_t k = loadingFrames; k < frames.size(); ++k) EXPECT_EQ(frames[k].seen, Seen::Map) << "frame " << k + 1;
  EXPECT_EQ(IsLoadScreenIdle(), 1u);
}

}  // namespace
