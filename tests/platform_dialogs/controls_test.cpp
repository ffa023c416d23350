// Controls: what each message does, notifications for what the user does and none for what
// code sets, prefix selection, trackbar ranges and ticks, the edit's limit and scrolling.
#include <gtest/gtest.h>

#include <string>

#include "platform/time.h"
#include "tests/platform_dialogs/dialog_fixture.h"

namespace plat::testing {
namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kCheck = 20, kPlainCheck = 21, kList = 22, kCombo = 23, kEdit = 24, kLog = 25, kTabs = 26, kTrack = 27,
              kPush = 28;

DialogTemplate Panel() {
  DialogTemplate t;
  t.title = "Panel";
  t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
  t.faceName = "MS Sans Serif";
  t.cx = 300, t.cy = 200;
  t.controls = {
      {kButtonClass, "Auto", kCheck, 5, 5, 60, 10, kTab | BS_AUTOCHECKBOX},
      {kButtonClass, "Plain", kPlainCheck, 5, 20, 60, 10, kTab | BS_CHECKBOX},
      {kListBoxClass, "", kList, 5, 35, 80, 40, kTab | WS_BORDER | LBS_NOTIFY},
      {kComboBoxClass, "", kCombo, 100, 5, 80, 60, kTab | CBS_DROPDOWNLIST},
      {kEditClass, "", kEdit, 100, 80, 80, 12, kTab | WS_BORDER},
      {kEditClass, "", kLog, 5, 100, 90, 30, kTab | ES_MULTILINE | ES_READONLY | WS_VSCROLL},
      {kButtonClass, "Push", kPush, 200, 5, 50, 14, kTab},
  };
  return t;
}

class Controls : public DialogTest {
protected:
  void SetUp() override {
    Open(Panel());
    // The tab control and the trackbar are not in the template, so they are made here as children
    // of the open dialog. Their ids let Item and the recorded notes treat them like the others.
    tabs_ = CreateControl(kTabControlClass, "Tabs", WS_VISIBLE, 200, 150, 200, 100, dialog_, kTabs);
    track_ =
        CreateControl(kTrackbarClass, "", WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, 200, 280, 200, 25, dialog_, kTrack);
    // Neither list has a sort style, so the indices follow this order: Alpha 0, Beta 1, Bravo 2,
    // Charlie 3. The tests below rely on them.
    for (const char* name : {"Alpha", "Beta", "Bravo", "Charlie"}) {
      SendMessage(Item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    for (const char* name : {"Main", "Video", "Audio"}) {
      TCITEM item;
      item.pszText = name;
      // Index 99 lies beyond the last tab, so each item is appended and the tabs keep the order of
      // the names.
      SendMessage(tabs_, TCM_INSERTITEM, 99, reinterpret_cast<LPARAM>(&item));
    }
    Pump(dialog_);
    // Filling the controls is not part of a test, so notes from it are dropped.
    Notes().clear();
  }
  HWND tabs_ = nullptr, track_ = nullptr;
};

TEST_F(Controls, SettingValuesFromCodeSendsNoNotification) {
  struct Case {
    int id;
    UINT set;
    WPARAM wParam;
    LPARAM lParam;
    UINT get;
    LRESULT expected;
  };
  // Besides plain settings the table has the edges: list index 9 does not exist and clears the
  // selection, -1 clears the combo on purpose, and position 500 is held at the trackbar's initial
  // maximum of 100.
  const Case cases[] = {
      {kCheck, BM_SETCHECK, BST_CHECKED, 0, BM_GETCHECK, BST_CHECKED},
      {kPlainCheck, BM_SETCHECK, BST_CHECKED, 0, BM_GETCHECK, BST_CHECKED},
      {kList, LB_SETCURSEL, 2, 0, LB_GETCURSEL, 2},
      {kList, LB_SETCURSEL, 9, 0, LB_GETCURSEL, -1},
      {kCombo, CB_SETCURSEL, 3, 0, CB_GETCURSEL, 3},
      {kCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0, CB_GETCURSEL, -1},
      {kTabs, TCM_SETCURSEL, 2, 0, TCM_GETCURSEL, 2},
      {kTrack, TBM_SETPOS, 1, 70, TBM_GETPOS, 70},
      {kTrack, TBM_SETPOS, 1, 500, TBM_GETPOS, 100},
  };
  for (const Case& c : cases) {
    HWND w = Item(c.id);
    SendMessage(w, c.set, c.wParam, c.lParam);
    // A posted notification would arrive only now, so the queue is run before the notes are
    // judged.
    Pump(dialog_);
    EXPECT_EQ(SendMessage(w, c.get, 0, 0), c.expected) << c.id << " " << c.set;
  }
  SetWindowText(Item(kEdit), "x");
  SendMessage(Item(kEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("text"));
  EXPECT_TRUE(Notes().empty());
}

TEST_F(Controls, UserActionsNotifyTheDialog) {
  struct Case {
    int focus;
    const char* input;  // key names, or "click"
    Note expected;
  };
  const Case cases[] = {
      {kCheck, "Space", {WM_COMMAND, kCheck, BN_CLICKED}},
      {kPlainCheck, "Space", {WM_COMMAND, kPlainCheck, BN_CLICKED}},
      {kPush, "Space", {WM_COMMAND, kPush, BN_CLICKED}},
      {kList, "Down", {WM_COMMAND, kList, LBN_SELCHANGE}},
      {kCombo, "Down", {WM_COMMAND, kCombo, CBN_SELENDOK}},
      {kEdit, "A", {WM_COMMAND, kEdit, EN_CHANGE}},
      {kTabs, "Right", {WM_NOTIFY, kTabs, static_cast<int>(TCN_SELCHANGING)}},
      {kTrack, "Right", {WM_HSCROLL, kTrack, TB_LINEDOWN}},
  };
  for (const Case& c : cases) {
    SetFocus(Item(c.focus));
    // Cleared after the focus moves, because a focus change can bring notifications of its own and
    // the first note is the one compared.
    Notes().clear();
    // The edit is given a character through a text line; the other controls respond to key
    // presses.
    if (std::string(c.input) == "A")
      Input(dialog_, "text A");
    else
      Key(dialog_, c.input);
    ASSERT_FALSE(Notes().empty()) << c.focus;
    // Compares the first note alone, since one action may send several: a tab change, for
    // instance, is announced before it is made.
    EXPECT_EQ(Notes()[0], c.expected) << c.focus;
  }
  EXPECT_EQ(SendMessage(Item(kCheck), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED)) << "auto checks itself";
  // A BS_CHECKBOX reports the click but leaves its mark to the dialog, and the recording procedure
  // does not set it.
  EXPECT_EQ(SendMessage(Item(kPlainCheck), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  // The recording procedure answers 0 to the announcement, which permits the change, so the
  // selection went from tab 0 to tab 1.
  EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(track_, TBM_GETPOS, 0, 0), 1);
}

// Two clicks at the same point with no pause between them count as a double click, and its
// notification must be the last to arrive. The emptiness check guards the call to back().
TEST_F(Controls, ADoubleClickInTheListIsTold) {
  ClickControl(dialog_, kList);
  ClickControl(dialog_, kList);
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes().back(), (Note{WM_COMMAND, kList, LBN_DBLCLK}));
}

TEST_F(Controls, TypedPrefixSelectsInTheDropDownList) {
  struct Case {
    const char* typed;
    int selected;
  };
  // Typed quickly, characters make a prefix; the same letter again steps through its items.
  const Case cases[] = {{"b", 1}, {"bb", 2}, {"br", 2}, {"c", 3}, {"x", 0}, {"B", 1}};
  for (const Case& c : cases) {
    SendMessage(Item(kCombo), CB_SETCURSEL, 0, 0);
    SetFocus(Item(kCombo));
    Input(dialog_, std::string("text ") + c.typed);
    EXPECT_EQ(SendMessage(Item(kCombo), CB_GETCURSEL, 0, 0), c.selected) << c.typed;
    Input(dialog_, "focus lost");
    Sleep(1100);  // the prefix ends when typing pauses
    Pump(dialog_);
  }
}

TEST_F(Controls, TheDroppedListChoosesByClickAndTellsTheEndOfTheChoice) {
  ClickControl(dialog_, kCombo);
  EXPECT_EQ(SendMessage(Item(kCombo), CB_GETDROPPEDSTATE, 0, 0), 1);
  RECT r{};
  // Read after the list has dropped, because the client area then includes the rows; measured
  // earlier, the bottom edge would be that of the closed box.
  GetClientRect(Item(kCombo), &r);
  POINT p{r.right / 2, r.bottom - 5};  // the last row shown
  // Click expects coordinates of the dialog's client area, so the point goes from the combo to the
  // screen and from there to the dialog.
  ClientToScreen(Item(kCombo), &p);
  ScreenToClient(dialog_, &p);
  // Drops the notes from opening the list, so the comparison below covers the choice alone, in its
  // exact order.
  Notes().clear();
  Click(dialog_, static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_EQ(SendMessage(Item(kCombo), CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(SendMessage(Item(kCombo), CB_GETCURSEL, 0, 0), 3);
  const std::vector<Note> expected = {
      {WM_COMMAND, kCombo, CBN_SELENDOK}, {WM_COMMAND, kCombo, CBN_SELCHANGE}, {WM_COMMAND, kCombo, CBN_CLOSEUP}};
  EXPECT_EQ(Notes(), expected);
  char text[32] = {};
  // The return value is the text length without the terminator, 7 for "Charlie".
  EXPECT_EQ(SendMessage(Item(kCombo), CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_STREQ(text, "Charlie");
}

TEST_F(Controls, TrackbarRangesTicksAndKeys) {
  struct Case {
    long min, max, frequency;
    long ticks;
    long start, afterPageDown, afterEnd;
  };
  // Ticks are range / frequency + 1, so 50 to 300 by 10 gives 26; a frequency of 0 leaves the two
  // end ticks. PageDown moves a fifth of the range but at least 1: 250 / 5 takes 100 to 150, and 4
  // / 5 would be 0, so 2 goes to 3. The step from 2000 ends on the maximum.
  const Case cases[] = {
      {50, 300, 10, 26, 100, 150, 300},
      {0, 4, 1, 5, 2, 3, 4},
      {0, 2500, 0, 2, 2000, 2500, 2500},
      {-10000, 10000, 10000, 3, 0, 4000, 10000},
  };
  for (const Case& c : cases) {
    SendMessage(track_, TBM_SETRANGEMIN, 0, c.min);
    SendMessage(track_, TBM_SETRANGEMAX, 1, c.max);
    SendMessage(track_, TBM_SETTICFREQ, static_cast<WPARAM>(c.frequency), 0);
    // Set after the range, because a position outside the current range would be clamped.
    SendMessage(track_, TBM_SETPOS, 1, c.start);
    EXPECT_EQ(SendMessage(track_, TBM_GETNUMTICS, 0, 0), c.ticks) << c.min << ".." << c.max;
    EXPECT_EQ(SendMessage(track_, TBM_GETPOS, 0, 0), c.start);
    SetFocus(track_);
    Key(dialog_, "PageDown");
    EXPECT_EQ(SendMessage(track_, TBM_GETPOS, 0, 0), c.afterPageDown) << c.min << ".." << c.max;
    Key(dialog_, "End");
    EXPECT_EQ(SendMessage(track_, TBM_GETPOS, 0, 0), c.afterEnd);
  }
  // Both limits travel as 16-bit halves of one value, so -5 comes back right only if the halves
  // are read as signed. The position was 10000 after the last row and is pulled down to 5.
  SendMessage(track_, TBM_SETRANGE, 1, MAKELPARAM(-5, 5));
  EXPECT_EQ(SendMessage(track_, TBM_GETRANGEMIN, 0, 0), -5);
  EXPECT_EQ(SendMessage(track_, TBM_GETRANGEMAX, 0, 0), 5);
  EXPECT_EQ(SendMessage(track_, TBM_GETPOS, 0, 0), 5) << "the position stays inside a new range";
}

TEST_F(Controls, TheEditKeepsItsLimitAndTheLogScrollsToItsEnd) {
  HWND log = Item(kLog);
  struct Case {
    size_t limit;
    const char* added;
    const char* text;
  };
  // A limit of 5 cuts the insertion, 8 just fits it, and 0 means no such small limit. The last
  // row's setting stays in force for the lines added below.
  const Case cases[] = {{5, "abcdefgh", "abcde"}, {8, "abcdefgh", "abcdefgh"}, {0, "abcdefgh", "abcdefgh"}};
  for (const Case& c : cases) {
    SendMessage(log, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    SendMessage(log, EM_LIMITTEXT, c.limit, 0);
    // From 0 to -1 selects the whole text, so the replacement stands for all of it.
    SendMessage(log, EM_SETSEL, 0, -1);
    SendMessage(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.added));
    EXPECT_EQ(GetWindowText(log), c.text) << c.limit;
  }
  SendMessage(log, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  for (int i = 0; i < 20; ++i) {
    const std::string line = "line " + std::to_string(i) + "\r\n";
    const auto end = static_cast<WPARAM>(GetWindowText(log).size());
    // Starting at the text's length leaves an empty selection at the end, so the replacement
    // appends. EM_REPLACESEL works here although the edit is read-only.
    SendMessage(log, EM_SETSEL, end, -1);
    SendMessage(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  const LRESULT lines = SendMessage(log, EM_GETLINECOUNT, 0, 0);
  const LRESULT first = SendMessage(log, EM_GETFIRSTVISIBLELINE, 0, 0);
  // Twenty lines that each end in a line break, plus the empty line after the last break.
  EXPECT_EQ(lines, 21);
  // Nothing asked the edit to scroll; appending at the caret must have moved the first visible
  // line down.
  EXPECT_GT(first, 0);
  EXPECT_LT(first, lines) << "the caret's line, the last, is shown";
  SetFocus(log);
  Input(dialog_, "text x");
  EXPECT_EQ(SendMessage(log, EM_GETLINECOUNT, 0, 0), lines) << "a read-only edit takes no typing";
}

}  // namespace
}  // namespace plat::testing
