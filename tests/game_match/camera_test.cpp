#include "game/camera.h"

#include <gtest/gtest.h>

#include "base/frame_clock.h"
#include "engine/veldrakon.h"

namespace {

// An engine whose layer 1 is a 2520 x 1890 main layer and layer 0 a drifting backdrop.
class CameraTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(engine.CreateLayers(2), kVkOk);
    ASSERT_EQ(engine.SetTileMapProperties(1, 56, 42, 45, 45, 0), kVkOk);
    MapLayerRecord backdrop;
    backdrop.driftX = 10;
    backdrop.cameraX = 5;
    backdrop.cameraY = 5;
    MapLayerRecord main;
    main.mainLayer = 1;
    camera.AddLayer(backdrop);
    camera.AddLayer(main);
    GameSpeedPercent = 100;
    FrameRate = 60;
    CameraOnTarget = CameraMoving = CameraSkipArrival = 0;
  }
  WorldPoint LayerCamera(long layer) {
    WorldPoint p;
    engine.GetCameraPos(layer, &p.x, &p.y);
    return p;
  }

  VELDRAKON engine{const_cast<char*>("Do not verify quality")};
  Camera camera;
};

TEST_F(CameraTest, TheViewStaysInsideTheMapWhenClamped) {
  struct Case {
    WorldPoint target;
    bool clamp;
    WorldPoint origin;
  };
  const Case kCases[] = {
      {{100, 100}, true, {0, 0}},
      {{100, 100}, false, {-412, -284}},
      {{2500, 1880}, true, {2520 - 1024, 1890 - 768}},
      {{1260, 945}, true, {748, 561}},
  };
  for (const Case& c : kCases) {
    camera.Reset(0, 0);
    if (!c.clamp) camera.flags = 0;
    camera.Follow(c.target, engine, 1);
    EXPECT_EQ(camera.viewOrigin.x, c.origin.x) << c.target.x;
    EXPECT_EQ(camera.viewOrigin.y, c.origin.y) << c.target.y;
    EXPECT_EQ(LayerCamera(1).x, c.origin.x);
    EXPECT_EQ(LayerCamera(1).y, c.origin.y);
    EXPECT_EQ(CameraOnTarget, 1u);
  }
}

// A backdrop drifts by a tenth of its drift each frame and moves against the view by a fifth.
TEST_F(CameraTest, BackdropsDriftAndFollowTheViewByAFifth) {
  camera.Reset(0, 0);
  camera.flags = 0;
  camera.Follow({1000, 1000}, engine, 1);
  // The record keeps the exact position; the engine's camera takes whole pixels of it.
  EXPECT_FLOAT_EQ(camera.layers[0].cameraX, 5 + 1 + 488 * 0.2f);
  EXPECT_FLOAT_EQ(camera.layers[0].cameraY, 5 + 616 * 0.2f);
  EXPECT_EQ(LayerCamera(0).x, 103);
  EXPECT_EQ(LayerCamera(0).y, 128);
  camera.Follow({1000, 1000}, engine, 1);  // the view stands still: only the drift moves it
  EXPECT_FLOAT_EQ(camera.layers[0].cameraX, 5 + 2 + 488 * 0.2f);
  EXPECT_FLOAT_EQ(camera.layers[0].cameraY, 5 + 616 * 0.2f);
}

TEST_F(CameraTest, EasingMovesAtTheFollowSpeedAndArrivesWithinOnePixel) {
  camera.Reset(1000, 900);
  camera.flags = kCameraEase;
  camera.Follow({2000, 900}, engine, 1);  // clamped to 2520 - 512 = 2008 first
  EXPECT_FLOAT_EQ(camera.position.x, 1000 + 15 * 100 / 60.0f);
  EXPECT_EQ(CameraMoving, 1u);
  EXPECT_EQ(CameraOnTarget, 0u);

  camera.Reset(1000, 900);
  camera.flags = kCameraEase;
  camera.Follow({1115, 900}, engine, 1);  // half the full-speed distance: half the speed
  EXPECT_FLOAT_EQ(camera.position.x, 1000 + 7.5f * 100 / 60.0f);

  const struct {
    uint32_t skip;
    uint32_t onTarget;
  } kArrivals[] = {{0, 1}, {1, 0}};
  for (const auto& a : kArrivals) {
    camera.Reset(1000, 900);
    camera.flags = kCameraEase;
    CameraSkipArrival = a.skip;
    camera.Follow({1000.5f, 900}, engine, 1);
    EXPECT_EQ(camera.position.x, 1000.5f);
    EXPECT_EQ(CameraOnTarget, a.onTarget);
    EXPECT_EQ(CameraSkipArrival, 0u);
  }
}

}  // namespace
