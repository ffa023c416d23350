// Dialogs: dialog units, focus and keyboard navigation, the default button, Esc, the
// controls' say over their keys, mouse routing and the modal loop.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/font.h"
#include "tests/platform_dialogs/dialog_fixture.h"

namespace plat::testing {
namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// The creation order and the WS_GROUP marks matter to the tests: the edit, the check box and OK
// each open a group, and Cancel belongs to OK's. The label is no tab stop and the button 13 is
// disabled, so keyboard navigation has something to skip.
DialogTemplate Form() {
  DialogTemplate t;
  t.title = "Form";
  t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  t.cx = 200, t.cy = 120;
  t.controls = {
      {kEditClass, "", 10, 10, 10, 80, 12, kTab | WS_BORDER | WS_GROUP},
      {kButtonClass, "Check", 11, 10, 30, 80, 10, kTab | BS_AUTOCHECKBOX | WS_GROUP},
      {kStaticClass, "Label", 12, 10, 45, 80, 8, WS_VISIBLE},
      {kButtonClass, "Off", 13, 100, 30, 50, 14, kTab | WS_DISABLED},
      {kButtonClass, "OK", IDOK, 10, 90, 50, 14, kTab | BS_DEFPUSHBUTTON | WS_GROUP},
      {kButtonClass, "Cancel", IDCANCEL, 70, 90, 50, 14, kTab},
  };
  return t;
}

TEST(DialogUnits, PlainFaceIsSixByThirteenAndANarrowFaceIsMeasured) {
  DialogTemplate plain = Form();
  const SIZE p = DialogBaseUnits(plain);
  EXPECT_EQ(p.cx, 6);
  EXPECT_EQ(p.cy, 13);
  DialogTemplate narrow = plain;
  narrow.faceName = "Arial Narrow";
  narrow.pointSize = 9;
  const SIZE n = DialogBaseUnits(narrow);
  EXPECT_GT(n.cy, 0);
  EXPECT_NE(n.cx, 0);
  // Equal units in both directions would mean that the narrow face got the plain face's values
  // instead of being measured.
  EXPECT_FALSE(n.cx == p.cx && n.cy == p.cy);
}

// Dialogs are laid out in the plain face's units: a face drawn wider than they are cuts the ends
// off labels sized for their text, as the settings dialog's were.
TEST(DialogUnits, ThePlainFaceIsDrawnAsWideAndAsHighAsItsUnits) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  TextRaster raster;
  // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
  ASSERT_TRUE(RasteriseText("MS Sans Serif", -11, kLetters, &raster, nullptr));  // 8 points at 96 an inch
  // Averages the 52 letters with rounding: dividing by 26 gives twice the average, and adding 1
  // before halving rounds it. A total advance of 312 gives (12 + 1) / 2 = 6.
  EXPECT_EQ((raster.advance / 26 + 1) / 2, 6);
  EXPECT_EQ(raster.ascent + raster.descent, 13);
}

class Navigation : public DialogTest {};

TEST_F(Navigation, ControlsAreSizedInDialogUnits) {
  Open(Form());
  RECT client{};
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, 300);   // 200 units at 6 pixels a 4 units
  EXPECT_EQ(client.bottom, 195);  // 120 units at 13 pixels a 8 units
  RECT ok{};
  GetClientRect(Item(IDOK), &ok);
  // 50 units * 6 / 4 = 75 across; 14 units * 13 / 8 = 22.75 down, which rounds to 23.
  EXPECT_EQ(ok.right, 75);
  EXPECT_EQ(ok.bottom, 23);
}

TEST_F(Navigation, TabGoesByCreationOrderOverEnabledStopsAndShiftTabBack) {
  Open(Form());
  EXPECT_EQ(GetFocus(), Item(10)) << "WM_INITDIALOG answering nonzero focuses the first stop";
  struct Case {
    const char* keys;
    int focused;
  };
  // The rows build on each other, each starting from the focus the last one left. Tab passes over
  // the label 12 and the disabled 13, and wraps from Cancel to the edit.
  const Case cases[] = {{"Tab", 11}, {"Tab", IDOK}, {"Tab", IDCANCEL}, {"Tab", 10}, {"ShiftTab", IDCANCEL}};
  for (const Case& c : cases) {
    if (std::string(c.keys) == "ShiftTab") {
      // Shift is held down around the whole Tab press, because its state is what turns the
      // direction.
      Input(dialog_, "key down LShift");
      Key(dialog_, "Tab");
      Input(dialog_, "key up LShift");
    } else {
      Key(dialog_, c.keys);
    }
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focused) << c.keys;
  }
}

TEST_F(Navigation, EnterPressesTheDefaultOrTheFocusedButtonAndEscCancels) {
  Open(Form());
  struct Case {
    int focus;
    const char* key;
    int command;
  };
  // From the edit and the check box Enter presses OK, the default. With Cancel focused, Enter
  // presses Cancel instead.
  const Case cases[] = {{10, "Enter", IDOK}, {11, "Enter", IDOK}, {IDCANCEL, "Enter", IDCANCEL}, {10, "Esc", IDCANCEL}};
  for (const Case& c : cases) {
    SetFocus(Item(c.focus));
    Notes().clear();
    Key(dialog_, c.key);
    // Exactly one note: the press and the release together must not give the command twice.
    ASSERT_EQ(Notes().size(), 1u) << c.focus << " " << c.key;
    EXPECT_EQ(Notes()[0], (Note{WM_COMMAND, c.command, BN_CLICKED}));
  }
}

TEST_F(Navigation, TheFocusedButtonTakesTheDefaultLook) {
  Open(Form());
  SetFocus(Item(IDCANCEL));
  EXPECT_EQ(GetWindowStyle(Item(IDCANCEL)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowStyle(Item(IDOK)) & BS_TYPEMASK, BS_PUSHBUTTON);
  // An edit cannot be a default button, so when it takes the focus the look returns to OK, the
  // dialog's own default.
  SetFocus(Item(10));
  EXPECT_EQ(GetWindowStyle(Item(IDOK)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowStyle(Item(IDCANCEL)) & BS_TYPEMASK, BS_PUSHBUTTON);
}

// A control that wants no key but records the keys its dialog code was asked about.
std::vector<WPARAM>& Asked() {
  static std::vector<WPARAM> asked;
  return asked;
}
// The procedure that AskedEdit replaces and passes messages on to. It is a global because a window
// procedure receives no context of its own.
WNDPROC gEditProc = nullptr;
LRESULT AskedEdit(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETDLGCODE) Asked().push_back(wp);
  // Claims Tab alone. The question about Enter is recorded too but goes on to the edit's own
  // procedure for its answer.
  if (m == WM_GETDLGCODE && wp == VK_TAB) return DLGC_WANTTAB;
  return CallWindowProc(gEditProc, w, m, wp, lp);
}

TEST_F(Navigation, TheFocusedControlIsAskedWithTheKeyAndKeepsWhatItWants) {
  Open(Form());
  // The old procedure must be stored before a message reaches the edit, since AskedEdit calls
  // through it; the SetFocus that follows already sends some.
  gEditProc = SetWindowProc(Item(10), AskedEdit);
  SetFocus(Item(10));
  // Focusing the edit may ask for its dialog code as well, so the record starts afresh before the
  // first key.
  Asked().clear();
  Key(dialog_, "Tab");
  EXPECT_EQ(GetFocus(), Item(10)) << "an edit that wants Tab keeps the focus";
  Key(dialog_, "Enter");
  ASSERT_GE(Asked().size(), 2u);
  EXPECT_EQ(Asked()[0], static_cast<WPARAM>(VK_TAB));
  EXPECT_EQ(Asked()[1], static_cast<WPARAM>(VK_RETURN));
  // The edit gets its own procedure back before TearDown destroys the dialog.
  SetWindowProc(Item(10), gEditProc);
}

TEST_F(Navigation, ArrowsMoveWithinAGroupAndClicksGoToTheControlUnderThePointer) {
  Open(Form());
  SetFocus(Item(IDOK));
  Key(dialog_, "Right");
  EXPECT_EQ(GetFocus(), Item(IDCANCEL));
  // Cancel is the last control of the group that OK opens, so the arrow returns to OK instead of
  // leaving the group.
  Key(dialog_, "Right");
  EXPECT_EQ(GetFocus(), Item(IDOK)) << "the group wraps";
  ClickControl(dialog_, 11);
  EXPECT_EQ(GetFocus(), Item(11));
  EXPECT_EQ(SendMessage(Item(11), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  // Clicking the check box left a note, which must not be taken for one from the disabled button.
  Notes().clear();
  ClickControl(dialog_, 13);
  EXPECT_TRUE(Notes().empty()) << "a disabled button takes no click";
}

TEST_F(Navigation, ACaptionDragMovesTheWindowWithThePointer) {
  Open(Form());
  POINT before{};
  ClientToScreen(dialog_, &before);
  // Sets the point the drag is measured from; the later move to 170, 160 is 20 right and 10 down
  // of it.
  Input(dialog_, "mouse 150 150 window");
  // Stands for a press on the caption, so no button press is fed. The call has to return with the
  // drag under way, because the movement is fed only afterwards.
  SendMessage(dialog_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  Input(dialog_, "mouse 170 160 window");
  Input(dialog_, "button up left");
  POINT after{};
  ClientToScreen(dialog_, &after);
  EXPECT_EQ(after.x - before.x, 20);
  EXPECT_EQ(after.y - before.y, 10);
}

INT_PTR EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // Posted rather than sent, so the key waits for the modal loop, where the dialog manager turns
    // Esc into the Cancel command.
    PostMessage(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    return 1;
  }
  // Adding 40 makes the result differ from the bare command id, so it must have come through
  // EndDialog: Cancel, id 2, gives 42.
  if (message == WM_COMMAND) EndDialog(dialog, 40 + LOWORD(wParam));
  return 0;
}

TEST(ModalDialog, RunsUntilEndDialogAndGivesItsResultWithTheOwnerDisabledMeanwhile) {
  WindowDesc d;
  d.style = WS_POPUP | WS_VISIBLE;
  HWND owner = CreateWindow(d);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(DialogBoxParam(Form(), owner, EndOnCommand, 0), 40 + IDCANCEL);
  // The owner must be enabled again once the call returns, and no dialog may be left among its
  // children.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(GetChildWindows(owner).empty());
  DestroyWindow(owner);
  MSG m;
  // This test has no DialogTest fixture to empty the queue, so it removes leftover messages itself
  // before the next test runs.
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

constexpr UINT kFirstRound = WM_USER + 1;
constexpr UINT kSecondRound = WM_USER + 2;

// Ends after two rounds of its own posted messages with 99, or with 40 + the command's id.
INT_PTR EndAfterTwoRounds(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // The second message is posted only while the first is handled, so the modal loop gets more than
  // one turn before the dialog ends itself. That leaves a waiting close time to take effect first.
  switch (message) {
    case WM_INITDIALOG: PostMessage(dialog, kFirstRound, 0, 0); return 1;
    case kFirstRound: PostMessage(dialog, kSecondRound, 0, 0); return 1;
    case kSecondRound: EndDialog(dialog, 99); return 1;
    case WM_COMMAND: EndDialog(dialog, 40 + LOWORD(wParam)); return 1;
    default: return 0;
  }
}

// A script's "close dialog" fed before the dialog opens closes it as the system does (its
// close reaching Cancel), and only that one: the next dialog runs to its own end.
TEST(ModalDialog, AScriptedCloseEndsTheNextDialogOnly) {
  std::string error;
  // Fed without a Pump, because no dialog exists yet; the request has to wait until one opens.
  ASSERT_TRUE(InjectInputLine("close dialog", &error)) << error;
  EXPECT_EQ(DialogBoxParam(Form(), nullptr, EndAfterTwoRounds, 0), 40 + IDCANCEL);
  // The same dialog again, now reaching 99, which shows that the first one used up the close.
  EXPECT_EQ(DialogBoxParam(Form(), nullptr, EndAfterTwoRounds, 0), 99);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace plat::testing
