#include "pregame/pregame_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/registry_settings.h"
#include "game/game.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "pregame/pregame_state.h"
#include "pregame/pregame_template.h"
#include "pregame/registry_store.h"
#include "settings_fixture.h"

namespace {

constexpr char kControl[] = "Software\\Hexarm\\Control";
constexpr char kVideo[] = "Software\\Hexarm\\Video";
constexpr char kSound[] = "Software\\Hexarm\\Aurivolant";

class PregameDialog : public pregame_testing::SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    saved_ = Pregame().lastAdapter;
    game_ = std::make_unique<Game>();
  }
  void TearDown() override {
    if (plat::IsWindow(dialog_)) plat::DestroyWindow(dialog_);
    Drain();
    auto& s = Pregame();
    s.lastAdapter = saved_;
    s.game = nullptr;
    s.dialog = nullptr;
    s.stepTaken = false;
    s.cameras = {};
    s.skin.Free();
    game_.reset();
    SettingsTest::TearDown();
  }
  void Open() {
    Pregame().game = game_.get();
    RegisterPregameBitmaps();
    dialog_ = plat::CreateDialogParam(PregameTemplate(), nullptr, PregameDlgProc, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  void Command(int id) { plat::SendMessage(dialog_, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  // Runs the queue dry; true when a quit message was in it.
  static bool Drain() {
    bool quit = false;
    MSG m;
    while (plat::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT)
        quit = true;
      else
        plat::DispatchMessage(&m);
    }
    return quit;
  }
  LRESULT Item(int id, UINT message) { return plat::SendDlgItemMessage(dialog_, id, message, 0, 0); }

  std::unique_ptr<Game> game_;
  HWND dialog_ = nullptr;
  int32_t saved_ = -1;
};

TEST_F(PregameDialog, AFirstStartThenExitStoresTheDefaultsAndPostsQuit) {
  Open();
  EXPECT_EQ(plat::GetWindowText(dialog_), "Hexarm - Pregame");
  // The volume sliders stand where the variables do (8000, beyond their end).
  EXPECT_EQ(Item(kEffectsSliderId, TBM_GETPOS), 2500);
  EXPECT_EQ(Item(kMusicSliderId, TBM_GETPOS), 2500);
  Command(1002);
  EXPECT_EQ(Pregame().quit, 1);
  EXPECT_EQ(Stored(kSound, "SFXVOL"), 8000u);  // the first write stores the defaults as they are
  plat::DestroyWindow(dialog_);
  EXPECT_TRUE(Drain());

  struct Case {
    const char* path;
    const char* name;
    uint32_t value;
  };
  const Case kCases[] = {
      {kSound, "SFXVOL", 2500},      {kSound, "MUSICVOL", 2500}, {kSound, "CHANNELS", 45},
      {kSound, "DISABLEMUSIC", 1},   {kVideo, "WINDOWED", 1},    {kVideo, "GAMMA", 100},
      {kVideo, "WIDTH", 640},        {kVideo, "HEIGHT", 480},    {kControl, "MOUSE_SPEED", 2},
      {kControl, "MOUSE_DINPUT", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(Stored(c.path, c.name), c.value) << c.name;
  const char* kBindings[] = {"KEY_UP",     "KEY_DOWN",   "KEY_LEFT",  "KEY_RIGHT",  "KEY_EQUIP",
                             "KEY_NEXTW",  "KEY_PREVW",  "KEY_TALK",  "KEY_TAUNT1", "KEY_TAUNT2",
                             "KEY_TAUNT3", "KEY_TAUNT4", "KEY_SCORES"};
  const uint32_t kCodes[] = {17, 31, 30, 32, 18, 42, 29, 20, 59, 60, 61, 62, 15};
  for (int i = 0; i < kKeyBindingCount; ++i) EXPECT_EQ(Stored(kControl, kBindings[i]), kCodes[i]) << kBindings[i];
}

TEST_F(PregameDialog, StartWithAnUnboundKeyShowsTheControlsPageAndWritesNothing) {
  Open();
  KEY_BINDINGS[0] = 0;
  plat::SetWindowText(plat::GetDlgItem(dialog_, 1071), "");
  testing::internal::CaptureStderr();
  Command(1001);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(kUnboundKeysTitle), std::string::npos) << said;
  EXPECT_NE(said.find("You have not not finished binding all of your keys."), std::string::npos) << said;
  EXPECT_EQ(Item(kTabControlId, TCM_GETCURSEL), 3);
  EXPECT_EQ(Pregame().page, 3);
  EXPECT_EQ(Pregame().closing, 0u);
  EXPECT_EQ(Stored(kVideo, "WIDTH"), std::nullopt);
}

// The test display offers only 1024 x 768 at each depth, with the hardware's default rate.
TEST_F(PregameDialog, ADisplayWithout640By480LeavesNoSizeOrRateUnset) {
  if (game_->engine.GetNumModes(0) < 1 || game_->engine.GetModeWidth(0, 0) != 1024)
    GTEST_SKIP() << "needs the dummy display of 1024 x 768";
  Open();
  EXPECT_EQ(WIDTH, 640u);
  EXPECT_EQ(HEIGHT, 480u);
  EXPECT_EQ(REFRESH, 0u);  // no rate listed for a size the display lacks
  EXPECT_EQ(BPP, 32u);
  EXPECT_EQ(plat::GetWindowText(plat::GetDlgItem(dialog_, kResolutionTextId)), "640 by 480 pixels");
  plat::SendDlgItemMessage(dialog_, kResolutionSliderId, TBM_SETPOS, 1, 0);
  plat::SendMessage(dialog_, WM_HSCROLL, TB_ENDTRACK,
                    reinterpret_cast<LPARAM>(plat::GetDlgItem(dialog_, kResolutionSliderId)));
  EXPECT_EQ(WIDTH, 1024u);
  EXPECT_EQ(HEIGHT, 768u);
  EXPECT_EQ(REFRESH, 0u);
  EXPECT_TRUE(BPP == 15 || BPP == 16 || BPP == 24 || BPP == 32) << BPP;
  EXPECT_EQ(Item(kRefreshListId, CB_GETCOUNT), 1);  // "Hardware Default"
  EXPECT_EQ(Item(kRefreshListId, CB_GETCURSEL), 0);
}

// The width of a control's text in the font the control draws it with.
long TextWidth(HWND control, const std::string& text) {
  HDC dc = plat::GetDC(control);
  plat::SelectObject(dc, reinterpret_cast<HGDIOBJ>(plat::SendMessage(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  plat::GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
  plat::ReleaseDC(control, dc);
  return size.cx;
}

// Labels and check boxes are sized for the text of the dialog face's bitmap letters; the face
// that draws them may cut off no more than part of a letter ("Filtering:" and "Equipment", a
// few pixels wider in any scalable face). A face a sixth wider cut most of the Controls page.
TEST_F(PregameDialog, LabelsAndCheckBoxesShowTheirText) {
  Open();
  constexpr long kCheckBoxAndGap = 17;  // the box and the gap before its text
  constexpr long kMostCut = 5;
  int measured = 0;
  for (const PregameControl& c : PregameControls()) {
    const plat::DialogControl& k = c.control;
    const bool label = k.className == kStaticClass && (k.style & SS_TYPEMASK) <= SS_RIGHT;
    const DWORD button = k.style & BS_TYPEMASK;
    const bool check = k.className == kButtonClass && (button == BS_CHECKBOX || button == BS_AUTOCHECKBOX);
    if (k.text.empty() || !(label || check)) continue;
    HWND control = plat::GetDlgItem(dialog_, k.id);
    ASSERT_NE(control, nullptr) << k.text;
    RECT client{};
    plat::GetClientRect(control, &client);
    std::string shown;
    for (char ch : k.text)
      if (ch != '&') shown += ch;  // the mnemonic's mark is not drawn
    const long room = client.right - (check ? kCheckBoxAndGap : 0);
    EXPECT_LE(TextWidth(control, shown), room + kMostCut) << shown;
    ++measured;
  }
  EXPECT_GT(measured, 30);
}

TEST_F(PregameDialog, StoredValuesShowOnTheirPages) {
  struct Case {
    uint32_t gamma;
    const char* shown;
  };
  const Case kCases[] = {{20, "100%"}, {400, "100%"}, {300, "300%"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.gamma);
    WriteRegistrySettings();
    StoreDword(kVideo, "GAMMA", c.gamma);
    StoreDword(kSound, "SFXVOL", 1200);
    StoreDword(kSound, "CHANNELS", 100);
    Open();
    EXPECT_EQ(plat::GetWindowText(plat::GetDlgItem(dialog_, kGammaTextId)), c.shown);
    EXPECT_EQ(Item(kEffectsSliderId, TBM_GETPOS), 1200);
    EXPECT_EQ(Item(kChannelListId, CB_GETCURSEL), 19);
    plat::DestroyWindow(dialog_);
    Drain();
  }
}

}  // namespace
