// The keyboard and mouse devices: acquiring, losing input with the focus, the mouse buffer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "tests/platform_window/window_fixture.h"

namespace plat::testing {
namespace {

// Adds nothing to the window fixture. The keyboard tests create their own device, so each starts
// unacquired.
class DevicesTest : public WindowTest {};

TEST_F(DevicesTest, KeyboardReadsNeedAcquiring) {
  KeyboardDevice keyboard;
  uint8_t state[kKeyboardStateSize];
  EXPECT_EQ(keyboard.GetState(state), InputResult::NotAcquired);
  ASSERT_EQ(keyboard.Acquire(), InputResult::Ok);
  EXPECT_EQ(keyboard.GetState(state), InputResult::Ok);
  keyboard.Unacquire();
  EXPECT_EQ(keyboard.GetState(state), InputResult::NotAcquired);
}

TEST_F(DevicesTest, KeyboardInputIsLostWithEveryFocusChangeUntilAcquiredAgain) {
  KeyboardDevice keyboard;
  uint8_t state[kKeyboardStateSize];
  ASSERT_EQ(keyboard.Acquire(), InputResult::Ok);
  // Both directions of a focus change cost the device its input. The keyboard can be acquired
  // again at once even after the loss, unlike the mouse set up further down.
  for (const char* change : {"focus lost", "focus gained"}) {
    SCOPED_TRACE(change);
    Inject(change);
    EXPECT_EQ(keyboard.GetState(state), InputResult::InputLost);
    // Reading does not clear the lost condition. The second read must give the same answer as the
    // first, and only Acquire ends it.
    EXPECT_EQ(keyboard.GetState(state), InputResult::InputLost);  // until acquired again
    EXPECT_FALSE(keyboard.Acquired());
    ASSERT_EQ(keyboard.Acquire(), InputResult::Ok);
    Inject("key down W");
    ASSERT_EQ(keyboard.GetState(state), InputResult::Ok);
    // The state array is indexed by scan code, and 17 is the W key.
    EXPECT_EQ(state[17], kKeyHeld);
    // Releasing W lets the next pass begin with the key up, so its held state comes from its own
    // key press.
    Inject("key up W");
  }
}

// The last two fields are left at zero because ExpectRecords compares only object and value with
// the expected record.
MouseRecord Record(MouseObject o, int32_t v) { return MouseRecord{o, v, 0, 0}; }

// The count goes in as the room available and comes back as the number of records delivered. The
// vector is then cut to that number, so callers can check its size directly.
std::vector<MouseRecord> ReadAll(MouseDevice& mouse, InputResult* result, size_t capacity = 16) {
  std::vector<MouseRecord> records(capacity);
  size_t count = records.size();
  *result = mouse.GetData(records.data(), &count);
  records.resize(count);
  return records;
}

// Sequence numbers have no fixed expected value but must rise strictly from one record to the
// next. A size mismatch returns from this helper only, and the calling test carries on.
void ExpectRecords(const std::vector<MouseRecord>& got, const std::vector<MouseRecord>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].object, want[i].object) << i;
    EXPECT_EQ(got[i].value, want[i].value) << i;
    if (i > 0) {
      EXPECT_GT(got[i].sequence, got[i - 1].sequence);
    }
  }
}

class MouseTest : public WindowTest {
protected:
  // The base set-up runs first because window_ is used right after it. Level and buffer size are
  // set before any test acquires the device, and the pointer is put at 100,100 so that later
  // positions turn into known relative motion.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_EQ(mouse_.SetCooperativeLevel(window_, true, true), InputResult::Ok);
    ASSERT_EQ(mouse_.SetBufferSize(8), InputResult::Ok);
    Inject("mouse 100 100 window");
  }
  MouseDevice mouse_;
};

TEST_F(MouseTest, MotionWheelAndButtonsAreBufferedInOrder) {
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  Inject("mouse 103 100 window");
  Inject("mouse 101 105 window");
  Inject("wheel 1");
  Inject("button down left");
  Inject("button up left");
  Inject("button down x1");
  InputResult r;
  // Positions become differences: 100 to 103 is 3, 103 to 101 is -2, and y 100 to 105 is 5. An
  // axis that does not move gives no record, while a move on both axes gives two. One wheel notch
  // is 120, and a button gives 0x80 when pressed and 0 when released.
  ExpectRecords(ReadAll(mouse_, &r), {Record(MouseObject::X, 3), Record(MouseObject::X, -2), Record(MouseObject::Y, 5),
                                      Record(MouseObject::Wheel, 120), Record(MouseObject::Button0, 0x80),
                                      Record(MouseObject::Button0, 0), Record(MouseObject::Button3, 0x80)});
  EXPECT_EQ(r, InputResult::Ok);
  MouseState s;
  ASSERT_EQ(mouse_.GetState(&s), InputResult::Ok);
  // Motion adds up over the moves, 3 - 2 = 1, and draining the buffer beforehand does not use it
  // up.
  EXPECT_EQ(s.x, 1);
  EXPECT_EQ(s.y, 5);
  EXPECT_EQ(s.z, 120);
  EXPECT_EQ(s.buttons[0], 0);
  EXPECT_EQ(s.buttons[3], 0x80);
  // The state's motion is since the last state read.
  ASSERT_EQ(mouse_.GetState(&s), InputResult::Ok);
  EXPECT_EQ(s.x, 0);
  // Reading resets motion but not buttons, so x1 still shows as held.
  EXPECT_EQ(s.buttons[3], 0x80);
  Inject("button up x1");
}

TEST_F(MouseTest, TheBufferHoldsEightRecordsAndReportsTheOverflow) {
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  for (int i = 1; i <= 10; ++i) Inject("mouse " + std::to_string(100 + i) + " 100 window");
  InputResult r;
  std::vector<MouseRecord> got = ReadAll(mouse_, &r);
  // Ten one-step moves meet a buffer of eight. The overflow code still counts as success and comes
  // with the eight records. The read empties the buffer and clears the condition, so the next one
  // returns Ok with nothing.
  EXPECT_EQ(r, InputResult::BufferOverflow);
  EXPECT_TRUE(Succeeded(r));
  ExpectRecords(got, std::vector<MouseRecord>(8, Record(MouseObject::X, 1)));
  got = ReadAll(mouse_, &r);
  EXPECT_EQ(r, InputResult::Ok);
  EXPECT_TRUE(got.empty());
}

TEST_F(MouseTest, ASmallReadLeavesTheRestForTheNext) {
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  Inject("mouse 110 120 window");
  InputResult r;
  // The single move makes two records, X 10 and Y 20. With room for one, the first read must leave
  // Y queued.
  ExpectRecords(ReadAll(mouse_, &r, 1), {Record(MouseObject::X, 10)});
  ExpectRecords(ReadAll(mouse_, &r, 1), {Record(MouseObject::Y, 20)});
}

TEST_F(MouseTest, NothingIsRecordedWhileNotAcquired) {
  Inject("mouse 150 150 window");
  InputResult r;
  ReadAll(mouse_, &r);
  EXPECT_EQ(r, InputResult::NotAcquired);
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  // The jump to 150,150 happened before Acquire and must not turn up afterwards as motion of 50.
  EXPECT_TRUE(ReadAll(mouse_, &r).empty());
}

TEST_F(MouseTest, ExclusiveCaptureFollowsAcquireAndTheFocus) {
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  EXPECT_TRUE(mouse_.Captured());
  mouse_.Unacquire();
  EXPECT_FALSE(mouse_.Captured());
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);

  Inject("focus lost");
  EXPECT_FALSE(mouse_.Captured());  // let go at once, not at the next read
  MouseState s;
  EXPECT_EQ(mouse_.GetState(&s), InputResult::InputLost);
  // Without the focus this device cannot be acquired, and the refused attempt leaves it in the
  // lost state instead of plain NotAcquired.
  EXPECT_EQ(mouse_.Acquire(), InputResult::OtherAppHasPriority);
  EXPECT_EQ(mouse_.GetState(&s), InputResult::InputLost);

  Inject("focus gained");
  ASSERT_EQ(mouse_.Acquire(), InputResult::Ok);
  EXPECT_TRUE(mouse_.Captured());
  EXPECT_EQ(mouse_.GetState(&s), InputResult::Ok);
}

TEST_F(MouseTest, AForegroundDeviceNeedsALiveWindow) {
  MouseDevice other;
  EXPECT_EQ(other.SetCooperativeLevel(nullptr, true, true), InputResult::InvalidParam);
  // The handle is kept in a local so that the destroyed window's value can still be passed in
  // below.
  HWND gone = window_;
  DestroyWindow(gone);
  EXPECT_EQ(other.SetCooperativeLevel(gone, true, true), InputResult::InvalidParam);
  // mouse_ was tied to this window in SetUp, so its Acquire is refused once the window is gone.
  EXPECT_EQ(mouse_.Acquire(), InputResult::OtherAppHasPriority);
}

}  // namespace
}  // namespace plat::testing
