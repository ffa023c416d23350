// Coordinate conversions and layer cameras and clips, with the render geometry set directly.
#include <gtest/gtest.h>

#include <climits>

#include "engine/veldrakon.h"
#include "log_file.h"
#include "tests/fixtures/vk_engine_access.h"

namespace {

// The constructor takes a plain char*, hence the cast; with enumeration switched off the engine
// lists just one primary device, so these tests don't depend on the displays of the machine.
char* Options() { return const_cast<char*>("Do not verify quality, Do not enumerate device"); }

class Coordinates : public ::testing::Test {
protected:
  // The folder is entered before the engine is built because the constructor opens its log in the
  // working directory.
  void SetUp() override {
    EnterTestFolder();
    engine = std::make_unique<VELDRAKON>(Options());
    // An ideal area of 1024x768 on a 512x384 render area makes both scalers 0.5, and (10, 20) is
    // the render area's corner on the screen.
    VkEngineAccess::SetGeometry(*engine, 1024, 768, 512, 384, 10, 20);
  }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(Coordinates, ConversionsWithoutALayer) {
  struct Case {
    const char* name;
    void (VELDRAKON::*convert)(long*, long*);
    long x, y, wantX, wantY;
  };
  // Screen to render takes off the origin and divides by the scaler: (522 - 10) / 0.5 = 1024.
  // Ideal to render multiplies and cuts toward zero: -3 * 0.5 = -1.5 becomes -1. Going back gives
  // -1 / 0.5 = -2, so a round trip can lose a unit.
  const Case cases[] = {
      {"screen origin", &VELDRAKON::ScreenToRender, 10, 20, 0, 0},
      {"screen corner", &VELDRAKON::ScreenToRender, 522, 404, 1024, 768},
      {"ideal corner to screen", &VELDRAKON::RenderToScreen, 1024, 768, 522, 404},
      {"ideal to render", &VELDRAKON::IdealToRender, 1000, -3, 500, -1},
      {"render to ideal", &VELDRAKON::RenderToIdeal, 500, -1, 1000, -2},
  };
  for (const Case& c : cases) {
    long x = c.x, y = c.y;
    ((*engine).*c.convert)(&x, &y);
    EXPECT_EQ(x, c.wantX) << c.name;
    EXPECT_EQ(y, c.wantY) << c.name;
  }
  long x = 7;
  engine->IdealToRender(&x, nullptr);  // a NULL output is skipped
  EXPECT_EQ(x, 3);
}

// World y grows upward while screen y grows downward. A point at the camera lands on the bottom
// row of the render area: 384 - 1 = 383 in render coordinates, and 20 + 383 = 403 on the screen.
TEST_F(Coordinates, WorldConversionsPutTheCameraAtTheBottomLeft) {
  ASSERT_EQ(engine->CreateLayers(2), 0);
  ASSERT_EQ(engine->SetCameraPos(1, 100.0, 50.0), 0);
  long x = 100, y = 50;
  // Layer -1 stands for the topmost layer, here layer 1, whose camera was just set.
  EXPECT_EQ(engine->WorldToScreen(-1, &x, &y), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20 + 384 - 1);
  EXPECT_EQ(engine->ScreenToWorld(1, &x, &y), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  x = 100, y = 50;
  EXPECT_EQ(engine->WorldToRender(1, &x, &y), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 383);
  EXPECT_EQ(engine->RenderToWorld(1, &x, &y), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(Coordinates, InvalidLayersZeroTheOutputs) {
  struct Case {
    long layers, layer;
  };
  // A single-point conversion needs one definite layer, so -2, which other calls take as all
  // layers, is refused here. With no layers created, -1 has no top layer to name and fails too.
  const Case cases[] = {{2, -2}, {0, -1}, {2, 2}, {2, -5}};
  for (const Case& c : cases) {
    engine->CreateLayers(c.layers);
    // The loop variable can be deduced only while the four conversions share one signature. The
    // outputs start at 9, so the zeros checked below must have been written by the failing call.
    for (auto convert :
         {&VELDRAKON::WorldToScreen, &VELDRAKON::ScreenToWorld, &VELDRAKON::WorldToRender, &VELDRAKON::RenderToWorld}) {
      long x = 9, y = 9;
      EXPECT_EQ(((*engine).*convert)(c.layer, &x, &y), -2) << c.layer;
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
    }
  }
  engine->CreateLayers(2);
  long x = 0, y = 0;
  engine->WorldToScreen(2, &x, &y);
  EXPECT_STREQ(engine->GetLastError(), "\n(ERROR) WorldToScreen() was passed an invalid layer (2.)");
}

// With a scaler of zero the division gives an infinity: 5 / 0 goes to LONG_MAX and -5 / 0 to
// LONG_MIN. Casting such a double straight to long is undefined in C++, so the value has to be
// limited before the cast.
TEST_F(Coordinates, ZeroAndHugeScalersNeverTrap) {
  VkEngineAccess::SetScalers(*engine, 0.0, 0.0);
  EXPECT_EQ(engine->GetVirtualScreenWidth(), 0);
  EXPECT_EQ(engine->GetVirtualScreenHeight(), 0);
  long x = 5, y = -5;
  engine->RenderToIdeal(&x, &y);
  EXPECT_EQ(x, LONG_MAX);
  EXPECT_EQ(y, LONG_MIN);
  VkEngineAccess::SetScalers(*engine, 1e300, 1e300);
  x = 5, y = -5;
  engine->IdealToRender(&x, &y);
  EXPECT_EQ(x, LONG_MAX);
  EXPECT_EQ(y, LONG_MIN);
  // Usable scalers are put back first: the virtual width is then 512 / 0.5 = 1024 again.
  VkEngineAccess::SetGeometry(*engine, 1024, 768, 512, 384, 0, 0);
  EXPECT_EQ(engine->GetVirtualScreenWidth(), 1024);
  EXPECT_EQ(engine->GetVirtualScreenHeight(), 768);
  // A screenshot request with zero sizes returns 0, and the count handed in still holds 7
  // afterwards.
  unsigned long written = 7;
  EXPECT_EQ(engine->GetScreenShot("shot.bmp", 0, 0), 0);
  EXPECT_EQ(engine->GetScreenShot(nullptr, 0, written, 0), 0);
  EXPECT_EQ(written, 7u);
}

// Coordinates and cameras near the ends of the long range saturate; adding the origin or taking
// a difference never overflows on the way.
TEST_F(Coordinates, ExtremeCoordinatesAndCamerasSaturate) {
  engine->CreateLayers(1);
  struct Case {
    const char* name;
    double scale, cameraX, cameraY;
    long (VELDRAKON::*convert)(long, long*, long*);
    void (VELDRAKON::*plain)(long*, long*);
    long x, y, wantX, wantY;
  };
  // World y is flipped, so the lowest screen or render y ends at LONG_MAX. For the far camera, x
  // is (0 + 1e300) * 0.5, far above the range. LONG_MIN minus the origin of 10 would overflow in
  // long arithmetic, so that difference has to be taken in a wider type.
  const Case cases[] = {
      {"huge scalers to screen", 1e300, 0, 0, nullptr, &VELDRAKON::RenderToScreen, 5, 5, LONG_MAX, LONG_MAX},
      {"lowest screen point to render", 0.5, 0, 0, nullptr, &VELDRAKON::ScreenToRender, LONG_MIN, LONG_MIN, LONG_MIN,
       LONG_MIN},
      {"far camera to screen", 0.5, -1e300, 1e300, &VELDRAKON::WorldToScreen, nullptr, 0, 0, LONG_MAX, LONG_MAX},
      {"lowest screen point to world", 0.5, 0, 0, &VELDRAKON::ScreenToWorld, nullptr, LONG_MIN, LONG_MIN, LONG_MIN,
       LONG_MAX},
      {"lowest render point to world", 0.5, 0, 0, &VELDRAKON::RenderToWorld, nullptr, 0, LONG_MIN, 0, LONG_MAX},
  };
  for (const Case& c : cases) {
    VkEngineAccess::SetScalers(*engine, c.scale, c.scale);
    engine->SetCameraPos(0, c.cameraX, c.cameraY);
    long x = c.x, y = c.y;
    // A row sets exactly one of the two pointers: the world conversions take a layer and return a
    // status, the plain ones do neither.
    if (c.convert)
      ASSERT_EQ(((*engine).*c.convert)(0, &x, &y), 0) << c.name;
    else
      ((*engine).*c.plain)(&x, &y);
    EXPECT_EQ(x, c.wantX) << c.name;
    EXPECT_EQ(y, c.wantY) << c.name;
  }
}

class Layers : public ::testing::Test {
protected:
  void SetUp() override {
    EnterTestFolder();
    engine = std::make_unique<VELDRAKON>(Options());
    // Render and ideal size are equal and the origin is zero, so the scalers are 1 and the
    // expected numbers below are plain pixels.
    VkEngineAccess::SetGeometry(*engine, 1024, 768, 1024, 768, 0, 0);
  }
  std::unique_ptr<VELDRAKON> engine;
};

TEST_F(Layers, InsertingOnTopStartsItsCameraAtTheTopOfTheIdealArea) {
  ASSERT_EQ(engine->CreateLayers(3), 0);
  // Inserting at -1 adds above the present top, as layer 3. Its camera starts at y = 768 - 1 =
  // 767, whereas layers made by CreateLayers start at 0.
  ASSERT_EQ(engine->InsertLayer(-1), 0);
  EXPECT_EQ(engine->GetNumLayers(), 4);
  for (long layer = 0; layer < 4; ++layer) {
    double x = -1, y = -1;
    ASSERT_EQ(engine->GetCameraPos(layer, &x, &y), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, layer == 3 ? 767.0 : 0.0) << layer;
  }
  EXPECT_EQ(engine->InsertLayer(6), -2);
  EXPECT_EQ(engine->InsertLayer(-2), -2);
}

// A count no vector can hold is a failed allocation like any other, not an exception thrown
// through the engine's status-code interface.
TEST_F(Layers, ACountBeyondAnyAllocationFailsAsOutOfMemory) {
  // Two layers exist beforehand to show that a failed CreateLayers leaves none of them; the call
  // after the failure shows that the engine can still create layers.
  ASSERT_EQ(engine->CreateLayers(2), 0);
  EXPECT_EQ(engine->CreateLayers(LONG_MAX), -5);
  EXPECT_EQ(engine->GetNumLayers(), 0);
  // The number in the text is LONG_MAX for a 64-bit long.
  EXPECT_STREQ(engine->GetLastError(),
               "\n(ERROR) [EXCEPTION] Out of memory: could not create 9223372036854775807 layers.");
  EXPECT_EQ(engine->CreateLayers(1), 0);
  EXPECT_EQ(engine->GetNumLayers(), 1);
}

// The position is stored as double, and the float and long overloads drop the fraction: -3.2 reads
// as -3, where rounding down would give -4.
TEST_F(Layers, CameraReadsTruncateTowardZero) {
  engine->CreateLayers(1);
  engine->SetCameraPos(0, 10.7, -3.2);
  float fx = 0, fy = 0;
  long lx = 0, ly = 0;
  engine->GetCameraPos(0, &fx, &fy);
  engine->GetCameraPos(0, &lx, &ly);
  EXPECT_EQ(fx, 10.0f);
  EXPECT_EQ(fy, -3.0f);
  EXPECT_EQ(lx, 10);
  EXPECT_EQ(ly, -3);
  // Layer -2 means all layers, which have no single position to read, but setting one position for
  // all of them works.
  EXPECT_EQ(engine->GetCameraPos(-2, &lx, &ly), -2);
  EXPECT_EQ(engine->SetCameraPos(-2, 1, 2), 0);
}

TEST_F(Layers, ClipInsetsThatMeetLeaveOneRow) {
  engine->CreateLayers(2);
  struct Case {
    float top, left, bottom, right;
    RECT view;
  };
  // The four numbers are insets from the edges. With 500 from the top and 500 from the bottom, the
  // bottom edge would be 768 - 500 = 268, above the top, so it moves to 501. A negative inset
  // counts as 0. A top of 800 lies outside the area and is pulled up to 667, one row above the
  // bottom edge at 668.
  const Case cases[] = {
      {500, 0, 500, 0, {0, 500, 1024, 501}},
      {0, 0, 0, 0, {0, 0, 1024, 768}},
      {-5, 10, 20, 2000, {10, 0, 11, 748}},
      {800, 0, 100, 0, {0, 667, 1024, 668}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine->ClipLayer(0, c.top, c.left, c.bottom, c.right), 0);
    const RECT v = VkEngineAccess::Layer(*engine, 0).view;
    EXPECT_EQ(v.left, c.view.left) << c.top;
    EXPECT_EQ(v.top, c.view.top) << c.top;
    EXPECT_EQ(v.right, c.view.right) << c.top;
    EXPECT_EQ(v.bottom, c.view.bottom) << c.top;
  }
  EXPECT_EQ(engine->ClipLayer(2, 0, 0, 0, 0), -2);
  EXPECT_EQ(engine->ClipLayer(-3, 0, 0, 0, 0), -2);
}

TEST_F(Layers, SwapRemoveAndEnable) {
  engine->CreateLayers(3);
  engine->SetCameraPos(0, 1.0, 0.0);
  engine->SetCameraPos(2, 3.0, 0.0);
  // Here -1 is layer 2, so its camera x of 3.0 arrives at layer 0; the camera moves with its
  // layer.
  EXPECT_EQ(engine->SwapLayers(-1, 0), 0);
  double x = 0;
  engine->GetCameraPos(0, &x, nullptr);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(engine->SwapLayers(1, 1), -4);
  EXPECT_EQ(engine->SwapLayers(3, 0), -2);
  EXPECT_STREQ(engine->GetLastError(), "\n(ERROR) SwapLayers() failed: the first layer given (3) is invalid.");

  // Asked about -2, IsLayerEnabled answers 1 as soon as one layer is enabled: layer 1 alone is
  // enough although layer 0 stays off.
  EXPECT_EQ(engine->DisableLayer(-2), 0);
  EXPECT_EQ(engine->IsLayerEnabled(-2), 0);
  EXPECT_EQ(engine->EnableLayer(1), 0);
  EXPECT_EQ(engine->IsLayerEnabled(-2), 1);
  EXPECT_EQ(engine->IsLayerEnabled(0), 0);

  EXPECT_EQ(engine->RemoveLayer(0, 0), 0);
  EXPECT_EQ(engine->GetNumLayers(), 2);
  EXPECT_EQ(engine->IsLayerEnabled(0), 1);  // the old layer 1 moved down
  EXPECT_EQ(engine->RemoveLayer(-2, 0), 0);
  EXPECT_EQ(engine->GetNumLayers(), 0);
  // With no layers left the query answers a plain 0, while removing or disabling reports the
  // invalid layer with -2.
  EXPECT_EQ(engine->IsLayerEnabled(-2), 0);
  EXPECT_EQ(engine->RemoveLayer(-1, 0), -2);
  EXPECT_EQ(engine->DisableLayer(-2), -2);
  EXPECT_EQ(engine->CreateLayers(-1), -4);
}

}  // namespace
