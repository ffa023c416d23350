// The per-thread queue: posting from other threads, sending, peeking, quitting and painting.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/thread.h"
#include "tests/platform_window/window_fixture.h"

namespace plat::testing {
namespace {

// Checks the order and the delivery of messages on the queue of the thread that made the window.
// The fixture's window records whatever reaches its procedure in Received(), so a test can tell a
// message that was only taken off the queue from one that was dispatched or sent. Posted messages
// come out in posting order, with a pending quit and a pending paint held back behind them. SetUp
// empties both the queue and the record, which is why exact counts can be expected.
class MessageQueueTest : public WindowTest {};

constexpr UINT kEngineLogMessage = 1072;
constexpr UINT kUnsupportedDepthMessage = 1073;
constexpr UINT kGameLogMessage = 1905;

TEST_F(MessageQueueTest, PostsFromAnotherThreadArriveInOrder) {
  constexpr int kCount = 500;
  Thread poster([&] {
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(PostMessage(window_, WM_USER + 1, static_cast<WPARAM>(i), 0));
  });
  std::vector<WPARAM> seen;
  MSG m;
  while (seen.size() < kCount) {
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      // PeekMessage does not wait, so the loop gives the posting thread a chance to run.
      std::this_thread::yield();
      continue;
    }
    // Anything else on the queue is skipped, so that stray messages do not count towards the 500.
    if (m.message != WM_USER + 1) continue;
    EXPECT_EQ(m.hwnd, window_);
    seen.push_back(m.wParam);
  }
  poster.Join();
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], static_cast<WPARAM>(i));
}

TEST_F(MessageQueueTest, TheGamesOwnNumbersPassUntouched) {
  static const char kText[] = "log line\r\n";
  const UINT numbers[] = {kEngineLogMessage, kUnsupportedDepthMessage, kGameLogMessage};
  for (UINT n : numbers) PostMessage(window_, n, 2, reinterpret_cast<LPARAM>(kText));
  MSG m;
  for (UINT n : numbers) {
    // The range n to n picks out one number. The dispatch that follows makes RecordingProc append
    // it, so back() is the message just handled.
    ASSERT_TRUE(PeekMessage(&m, nullptr, n, n, PM_REMOVE));
    DispatchMessage(&m);
    ASSERT_FALSE(Received().empty());
    EXPECT_EQ(Received().back().message, n);
    EXPECT_EQ(Received().back().wParam, 2u);
    EXPECT_EQ(Received().back().lParam, reinterpret_cast<LPARAM>(kText));
  }
}

TEST_F(MessageQueueTest, QuitComesAfterThePostedMessagesAndOnlyOnce) {
  PostMessage(window_, WM_USER, 1, 0);
  // Posted between two messages, the quit still comes out third, with its exit code 3 in wParam.
  PostQuitMessage(3);
  PostMessage(window_, WM_USER, 2, 0);
  std::vector<MSG> got = TakeAll();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].wParam, 1u);
  EXPECT_EQ(got[1].wParam, 2u);
  EXPECT_EQ(got[2].message, WM_QUIT);
  EXPECT_EQ(got[2].wParam, 3u);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

// The game's F12: the procedure posts the quit while a key is dispatched, and the pump sees it.
LRESULT QuitOnF12(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_KEYDOWN && wp == VK_F12) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(w, message, wp, lp);
}

TEST_F(MessageQueueTest, QuitPostedByAProcedureEndsThePump) {
  SetWindowProc(window_, QuitOnF12);
  Inject("key down F12");
  MSG m;
  bool quit = false;
  // The bound turns a quit that never arrives into a failed check instead of an endless loop.
  for (int i = 0; i < 100 && !quit; ++i) {
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quit = true;
        break;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  EXPECT_TRUE(quit);
  // The break leaves m as the quit message, so its exit code can still be read here.
  EXPECT_EQ(m.wParam, 0u);
}

TEST_F(MessageQueueTest, GetMessageWaitsForAnotherThreadAndStopsAtQuit) {
  std::atomic<bool> go{false};
  Thread poster([&] {
    while (!go) std::this_thread::yield();
    PostMessage(window_, WM_USER + 7, 0, 0);
  });
  // The post may land before or during the wait in GetMessage, and the loop below accepts both.
  go = true;
  MSG m;
  do {
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  } while (m.message != WM_USER + 7);
  PostQuitMessage(9);
  // GetMessage returns zero for WM_QUIT but still fills in m, which the checks below rely on.
  while (GetMessage(&m, nullptr, 0, 0)) {
  }
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 9u);
}

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  WindowDesc d;
  d.title = "other";
  d.proc = RecordingProc;
  HWND other = CreateWindow(d);
  ASSERT_NE(other, nullptr);
  // Clears what creating the second window queued, so the peeks below meet the two posted
  // messages.
  TakeAll();
  PostMessage(other, WM_USER + 1, 0, 0);
  PostMessage(window_, WM_USER + 2, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, window_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // The peek above left this message in place. The range now takes it ahead of the older one for
  // the other window, and the next peek finds nothing more for window_.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(m.hwnd, window_);
  EXPECT_FALSE(PeekMessage(&m, window_, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, other);
  DestroyWindow(other);
}

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOnce) {
  SendMessage(window_, WM_USER + 3, 4, 5);
  ASSERT_EQ(Received().size(), 1u);
  EXPECT_EQ(Received()[0].message, WM_USER + 3u);
  EXPECT_EQ(Received()[0].lParam, 5);
}

TEST_F(MessageQueueTest, AGoneWindowIsRefusedNotTouched) {
  PostMessage(window_, WM_USER + 4, 0, 0);
  HWND gone = window_;
  ASSERT_TRUE(DestroyWindow(gone));
  // Destroying the window itself reaches the procedure, so the record is emptied to show only what
  // comes later.
  Received().clear();
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
  // Filled with known values so that a refused call can be seen to leave it alone.
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetClientRect(gone, &r));
  EXPECT_EQ(r.left, 1);
  // The message posted before the window went is taken but reaches no procedure.
  for (const MSG& m : TakeAll()) DispatchMessage(&m);
  EXPECT_TRUE(Received().empty());
  // Nor can the stale handle come to name a newer window.
  for (int i = 0; i < 4; ++i) {
    WindowDesc d;
    HWND fresh = CreateWindow(d);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, gone);
    DestroyWindow(fresh);
  }
  EXPECT_FALSE(IsWindow(gone));
}

TEST_F(MessageQueueTest, PaintComesOncePerInvalidationAfterPostedMessages) {
  PostMessage(window_, WM_USER, 0, 0);
  InvalidateWindow(window_);
  std::vector<MSG> got = TakeAll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_USER);
  EXPECT_EQ(got[1].message, WM_PAINT);
  // The WM_PAINT was taken but not dispatched, and even so it does not come back.
  EXPECT_TRUE(TakeAll().empty());
}

// Lives on the test's stack. Its address travels through createParam to RefuseCreation, which
// writes the findings into it.
struct CreateProbe {
  bool sawCreate = false;
  void* param = nullptr;
};

// Answering WM_CREATE with -1 makes CreateWindow give up and return null.
LRESULT RefuseCreation(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
    auto* probe = static_cast<CreateProbe*>(cs->lpCreateParams);
    probe->sawCreate = true;
    probe->param = cs->lpCreateParams;
    return -1;
  }
  return DefWindowProc(w, message, wp, lp);
}

TEST_F(MessageQueueTest, CreateCarriesItsParameterAndMayRefuse) {
  CreateProbe probe;
  WindowDesc d;
  d.proc = RefuseCreation;
  d.createParam = &probe;
  EXPECT_EQ(CreateWindow(d), nullptr);
  EXPECT_TRUE(probe.sawCreate);
  EXPECT_EQ(probe.param, &probe);
}

TEST_F(MessageQueueTest, CloseThroughTheDefaultProcedureDestroysWithDestroyMessage) {
  // RecordingProc records a message before passing it on, so WM_CLOSE stands ahead of the
  // WM_DESTROY that the default procedure causes while handling it.
  SendMessage(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  ASSERT_GE(Received().size(), 2u);
  EXPECT_EQ(Received()[0].message, WM_CLOSE);
  EXPECT_EQ(Received()[1].message, WM_DESTROY);
}

}  // namespace
}  // namespace plat::testing
