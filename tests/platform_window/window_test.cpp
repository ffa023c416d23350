// Window geometry, styles, stacking, the cursor, the screen size and the message box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/message_box.h"
#include "tests/platform_window/window_fixture.h"

namespace plat::testing {
namespace {

// Checks where windows lie, how they stack and what they own, mostly by changing a window and
// reading the result back. The fixture puts a 640 by 480 client area at screen position (100, 50),
// and the expected coordinates follow from those numbers. The procedure's record shows which
// changes are told to the window. Cursor clipping, the cursor's show count and the region hooks
// are not tied to the test's window, so the tests that change them put them back.
class WindowGeometryTest : public WindowTest {};

TEST_F(WindowGeometryTest, CreatedWithTitleSizeAndPosition) {
  EXPECT_EQ(GetWindowText(window_), "Hexarm");
  RECT client;
  ASSERT_TRUE(GetClientRect(window_, &client));
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  POINT p{10, 20};
  ASSERT_TRUE(ClientToScreen(window_, &p));
  // The client area starts at the window's own position with no frame added: 100 + 10 = 110 and 50
  // + 20 = 70.
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 70);
  ASSERT_TRUE(ScreenToClient(window_, &p));
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(GetActiveWindow(), window_);
}

TEST_F(WindowGeometryTest, MovingAndSizingTellTheProcedure) {
  ASSERT_TRUE(SetWindowPos(window_, ZOrder::Keep, 5, 6, 800, 600, 0));
  RECT client;
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  POINT origin;
  ClientToScreen(window_, &origin);
  EXPECT_EQ(origin.x, 5);
  EXPECT_EQ(origin.y, 6);
  ASSERT_FALSE(Received().empty());
  // WM_SIZE is the last message the procedure gets from a combined move and resize, with the new
  // client size in lParam.
  EXPECT_EQ(Received().back().message, WM_SIZE);
  EXPECT_EQ(Received().back().lParam, MAKELPARAM(800, 600));
  // Only the position: no size message.
  Received().clear();
  // kMoveNoSize makes the zero width and height count for nothing, so the client area stays 800
  // wide.
  SetWindowPos(window_, ZOrder::Keep, 50, 60, 0, 0, kMoveNoSize);
  for (const MSG& m : Received()) EXPECT_NE(m.message, WM_SIZE);
  GetClientRect(window_, &client);
  EXPECT_EQ(client.right, 800);
}

TEST_F(WindowGeometryTest, StyleAndTopMostAreKeptForRestoring) {
  DWORD saved = GetWindowStyle(window_);
  EXPECT_TRUE(saved & WS_CAPTION);
  EXPECT_TRUE(saved & WS_VISIBLE);
  ASSERT_TRUE(SetWindowStyle(window_, WS_POPUP));
  // Visibility is masked out, because only the rest of the style must equal what was set.
  EXPECT_EQ(GetWindowStyle(window_) & ~WS_VISIBLE, WS_POPUP);
  SetWindowPos(window_, ZOrder::TopMost, 0, 0, 1024, 768, kMoveShow);
  EXPECT_TRUE(IsTopMost(window_));
  SetWindowStyle(window_, saved);
  // The two flags leave position and size alone, so this call changes only the stacking.
  SetWindowPos(window_, ZOrder::NotTopMost, 0, 0, 0, 0, kMoveNoMove | kMoveNoSize);
  EXPECT_FALSE(IsTopMost(window_));
  EXPECT_EQ(GetWindowStyle(window_), saved);
}

TEST_F(WindowGeometryTest, TopMostWindowsStayAboveOthers) {
  WindowDesc d;
  d.title = "tool";
  d.style = WS_POPUP | WS_VISIBLE;
  d.exStyle = WS_EX_TOPMOST;
  HWND tool = CreateWindow(d);
  ASSERT_NE(tool, nullptr);
  // Activating the ordinary window must not lift it over the topmost one. The list runs from front
  // to back.
  SetActiveWindow(window_);
  std::vector<HWND> order = TopLevelWindows();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], tool);
  EXPECT_EQ(order[1], window_);
  DestroyWindow(tool);
}

TEST_F(WindowGeometryTest, ChildrenLieInTheirParentsClientArea) {
  WindowDesc d;
  d.style = WS_CHILD | WS_VISIBLE;
  d.parent = window_;
  d.x = 30;
  d.y = 40;
  d.width = 320;
  d.height = 240;
  HWND child = CreateWindow(d);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), window_);
  POINT p;
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 100 + 30);
  EXPECT_EQ(p.y, 50 + 40);
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 320);
  // Destroying the parent takes the child with it.
  DestroyWindow(window_);
  // The fixture's TearDown tests IsWindow first, so the parent can be destroyed here.
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowGeometryTest, WindowProcedureCanBeSwappedAndRestored) {
  WNDPROC old = SetWindowProc(window_, DefWindowProc);
  EXPECT_EQ(old, &RecordingProc);
  SendMessage(window_, WM_USER, 0, 0);
  // With DefWindowProc set directly, the message bypasses RecordingProc and leaves no record.
  EXPECT_TRUE(Received().empty());
  SetWindowProc(window_, old);
  SendMessage(window_, WM_USER, 0, 0);
  EXPECT_EQ(Received().size(), 1u);
}

struct FakeRegion {
  int* destroyed;
};

TEST_F(WindowGeometryTest, TheWindowOwnsItsRegion) {
  // The hooks' lambdas capture nothing, so the counters must be static. They keep their values
  // between runs and are therefore reset by hand.
  static int applied;
  static int destroyed;
  applied = destroyed = 0;
  WindowRegionHooks hooks;
  hooks.apply = [](HWND, void*) { ++applied; };
  hooks.destroy = [](void* r) {
    ++destroyed;
    delete static_cast<FakeRegion*>(r);
  };
  SetWindowRegionHooks(hooks);
  // Allocated with new because the window takes ownership and the destroy hook deletes it.
  auto* first = new FakeRegion{&destroyed};
  auto* second = new FakeRegion{&destroyed};
  SetWindowRegion(window_, first, false);
  EXPECT_EQ(GetWindowRegion(window_), first);
  SetWindowRegion(window_, second, false);  // the first is freed
  EXPECT_EQ(destroyed, 1);
  DestroyWindow(window_);  // and the second with the window
  EXPECT_EQ(destroyed, 2);
  // One apply for each region set; destroying the window adds none.
  EXPECT_EQ(applied, 2);
  // The hooks are reset only after the window is gone, since the destroy hook had to free the
  // second region.
  SetWindowRegionHooks(WindowRegionHooks{});
}

TEST_F(WindowGeometryTest, CursorPositionWarpAndConfinement) {
  ASSERT_TRUE(SetCursorPos(300, 200));
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 300);
  EXPECT_EQ(p.y, 200);
  // Headless, the warp is told to the window as a move in client coordinates.
  std::vector<MSG> got = TakeInput();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().message, WM_MOUSEMOVE);
  // Screen (300, 200) less the window's position (100, 50) gives client (200, 150).
  EXPECT_EQ(got.back().lParam, MAKELPARAM(200, 150));

  RECT clip{100, 50, 740, 530};
  ClipCursor(&clip);
  SetCursorPos(2000, -10);
  GetCursorPos(&p);
  // The right edge is exclusive, so 2000 is held to 740 - 1 = 739. The top edge is inclusive, so
  // -10 becomes 50.
  EXPECT_EQ(p.x, 739);
  EXPECT_EQ(p.y, 50);
  RECT r;
  GetClipCursor(&r);
  EXPECT_EQ(r.right, 740);
  // A null rectangle lifts the confinement, and the next position is kept as given.
  ClipCursor(nullptr);
  SetCursorPos(2000, 5);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 2000);
}

TEST_F(WindowGeometryTest, ShowCountStartsAtOne) {
  // Each call returns the new count, so it runs 1, 0, -1, 0, 1 and ends where it began.
  EXPECT_EQ(ShowCursor(false), 0);
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(ShowCursor(true), 0);
  EXPECT_EQ(ShowCursor(true), 1);
}

TEST_F(WindowGeometryTest, ScreenSizeIsKnownHeadless) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

TEST(MessageBoxTest, HeadlessBoxWritesItsTextAndAnswersItsFirstButton) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a real box would wait for a click
  struct Case {
    UINT type;
    int answer;
  };
  // The icon flag in the first case does not affect the answer.
  const Case cases[] = {{MB_OK | MB_ICONERROR, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO, IDYES}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "Failed to create the keyboard.", "ERROR", c.type), c.answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Failed to create the keyboard.\n");
  }
}

}  // namespace
}  // namespace plat::testing
