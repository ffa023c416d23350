/*
 * Creates, arranges and switches controls of the pregame dialog and runs the modal list of display
 * modes. CreateTabsAndSliders makes the tab control and the sliders in code, and ShowPage shows
 * one page's share of these sliders and of PregameControls(). A choice in the mode list ends in
 * ChooseMode, which updates the Video page and the settings DEVICE, BPP, REFRESH, WIDTH and HEIGHT
 * together. Modes are read through Pregame().game, which therefore has to be set before they are
 * asked for.
 */
#include "pregame/pregame_controls.h"

#include <algorithm>
#include <vector>

#include "base/registry_settings.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/region.h"
#include "platform/time.h"
#include "pregame/mode_lists.h"
#include "pregame/mode_texts.h"
#include "pregame/pregame_state.h"
#include "pregame/pregame_template.h"
#include "pregame/pregame_video.h"
#include "pregame/skin_shape.h"

namespace {

constexpr int kTitleButtonWidth = 16, kTitleButtonHeight = 14;
constexpr int kModeListId = 1047;
constexpr size_t kModeEntryBytes = 100;

// Keeps focus and BM_SETSTYLE, by which a dialog marks its default button, away from the button's
// own procedure. Everything else goes on to the procedure InstallTitleButtons saved.
LRESULT MinimizeButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETSTYLE) return 1;
  if (message == WM_SETFOCUS) return 0;
  return plat::CallWindowProc(Pregame().minimizeProc, window, message, wParam, lParam);
}

LRESULT CloseButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETSTYLE) return 1;
  if (message == WM_SETFOCUS) return 0;
  return plat::CallWindowProc(Pregame().closeProc, window, message, wParam, lParam);
}

void ResizeTitleButton(HWND dialog, int id, int rise) {
  HWND button = plat::GetDlgItem(dialog, id);
  RECT r{};
  plat::GetWindowRect(button, &r);
  POINT p{r.left, r.top};
  // GetWindowRect gives screen coordinates, but a child window is moved in its parent's client
  // coordinates.
  plat::ScreenToClient(dialog, &p);
  plat::MoveWindow(button, static_cast<int>(p.x), static_cast<int>(p.y) - rise, kTitleButtonWidth, kTitleButtonHeight,
                   true);
}

struct Slider {
  int id;
  int x, y, w, h;
  int minimum, maximum, ticks, start;
  PregamePage page;
};

HWND Make(HWND dialog, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  return plat::CreateControl(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog, id);
}

// ShowPage takes a slider's page from here. An id without a case counts as Audio, so a new slider
// for another page needs a case here as well as a place in kSliderIds.
PregamePage SliderPage(int id) {
  switch (id) {
    case kGammaSliderId:
    case kResolutionSliderId: return PregamePage::Video;
    case kMouseSliderId: return PregamePage::Controls;
    default: return PregamePage::Audio;
  }
}

constexpr int kSliderIds[] = {kGammaSliderId,   kResolutionSliderId, kMouseSliderId,
                              kEffectsSliderId, kMusicSliderId,      kBalanceSliderId};

void Show(HWND dialog, int id, bool on) { plat::ShowWindow(plat::GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

VELDRAKON& Engine() { return Pregame().game->engine; }

}  // namespace

void InstallTitleButtons(HWND dialog) {
  ResizeTitleButton(dialog, 1061, 0);
  ResizeTitleButton(dialog, 1062, 1);
  auto& s = Pregame();
  s.minimizeProc = plat::SetWindowProc(plat::GetDlgItem(dialog, 1061), MinimizeButtonProc);
  s.closeProc = plat::SetWindowProc(plat::GetDlgItem(dialog, 1062), CloseButtonProc);
}

int CountResolutionsOf(unsigned device) { return CountResolutions(DeviceModes(Engine(), device)); }

void CreateTabsAndSliders(HWND dialog, int sizes) {
  Make(dialog, kTabControlClass, "Tab Control", 0, 173, 250, 370, 403, kTabControlId);
  const char* tabs[] = {"Main", "Video", "Audio", "Controls"};
  for (int i = 0; i < 4; ++i) {
    TCITEM item;
    item.pszText = tabs[i];
    plat::SendDlgItemMessage(dialog, kTabControlId, TCM_INSERTITEM, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(&item));
  }
  // The resolution slider counts from 0: 5 sizes give the range 0 to 4 and the start 2. With no
  // sizes, max keeps the upper end at 0 instead of -1.
  const Slider sliders[] = {
      {kGammaSliderId, 368, 290, 130, 15, 50, 300, 10, static_cast<int>(GAMMA), PregamePage::Video},
      {kMouseSliderId, 352, 515, 140, 15, 0, 4, 1, 2, PregamePage::Controls},
      {kResolutionSliderId, 393, 490, 103, 25, 0, std::max(sizes - 1, 0), 0, sizes / 2, PregamePage::Video},
      // Both volume sliders start where their variables stand.
      {kEffectsSliderId, 219, 577, 100, 15, 0, 2500, 0, static_cast<int>(SFXVOL), PregamePage::Audio},
      {kMusicSliderId, 394, 577, 100, 15, 0, 2500, 0, static_cast<int>(MUSICVOL), PregamePage::Audio},
      {kBalanceSliderId, 204, 483, 160, 15, -10000, 10000, 10000, 0, PregamePage::Audio},
  };
  for (const auto& s : sliders) {
    Make(dialog, kTrackbarClass, "", TBS_AUTOTICKS, s.x, s.y, s.w, s.h, s.id);
    // SetSlider gets only the id, so the trackbar has to exist by now.
    SetSlider(s.id, s.minimum, s.maximum, s.start);
    plat::SendDlgItemMessage(dialog, s.id, TBM_SETTICFREQ, static_cast<WPARAM>(s.ticks), 0);
  }
}

// Hides the controls of all pages before showing one, so nothing of the previous page is left;
// controls marked PregamePage::All are not hidden. The page number is compared with the
// PregamePage values, so the caller has to count pages as that enumeration does.
void ShowPage(HWND dialog, int page) {
  for (const auto& c : PregameControls())
    if (c.page != PregamePage::All) Show(dialog, c.control.id, false);
  for (int id : kSliderIds) Show(dialog, id, false);
  for (const auto& c : PregameControls())
    if (static_cast<int>(c.page) == page) Show(dialog, c.control.id, true);
  for (int id : kSliderIds)
    if (static_cast<int>(SliderPage(id)) == page) Show(dialog, id, true);
}

void EnableMusicVolume(bool on) {
  for (int id : {1117, 1131, 1132, kMusicSliderId}) Enable(id, on);
}

void EnableEffectsVolume(bool on) {
  for (int id : {1116, 1129, 1130, kEffectsSliderId}) Enable(id, on);
}

void SetWindowShape(const Bitmap& skin, uint32_t key, HWND window) {
  HRGN region = SkinRegion(skin, key);
  const int w = static_cast<int>(skin.Width()), h = static_cast<int>(skin.Height());
  // Centres the window: a screen 1024 wide and a skin 600 wide give 512 - 300 = 212.
  const int x = plat::GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2;
  const int y = plat::GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2;
  plat::SetWindowPos(window, plat::ZOrder::Keep, x, y, w, h, 0);
  plat::Sleep(0);
  plat::SetForegroundWindow(window);
  plat::UpdateWindow(window);
  // By the Win32 rule the window owns the region from here on, so it is not deleted.
  plat::SetWindowRgn(window, region, true);
}

// Moves the dialog's direct children as one block, so that the top left corner of their common
// bounds lands on (x, y) in client coordinates. Their sizes and the distances between them stay
// the same.
void LayoutControls(HWND dialog, int x, int y) {
  struct Walk {
    HWND dialog;
    std::vector<std::pair<HWND, RECT>> children;
  } walk{dialog, {}};
  // The rectangles are gathered before anything moves, because the common corner is known only
  // when all of them have been seen.
  plat::EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) {
        auto* w = reinterpret_cast<Walk*>(param);
        RECT r{};
        // The enumeration also reaches children of children. Those move along with their parents,
        // so listing them here would shift them twice.
        if (plat::GetParent(child) == w->dialog && plat::GetWindowRect(child, &r)) w->children.emplace_back(child, r);
        return true;
      },
      reinterpret_cast<LPARAM>(&walk));
  // Starts beyond ordinary screen coordinates, so that the first child's position replaces it.
  POINT corner{99999, 99999};
  for (const auto& [child, r] : walk.children) {
    corner.x = std::min(corner.x, r.left);
    corner.y = std::min(corner.y, r.top);
  }
  plat::ScreenToClient(dialog, &corner);
  for (const auto& [child, r] : walk.children) {
    POINT p{r.left, r.top};
    plat::ScreenToClient(dialog, &p);
    // With the corner at (10, 20) and the target (5, 5), a child at (30, 50) goes to (25, 35).
    plat::MoveWindow(child, static_cast<int>(p.x - corner.x + x), static_cast<int>(p.y - corner.y + y),
                     static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), true);
  }
}

void RunDisplayModesDialog(HWND owner) {
  plat::DialogTemplate t;
  t.title = "Supported Display Modes";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 336;
  t.cy = 173;
  t.faceName = "MS Sans Serif";
  t.controls = {
      {kListBoxClass, "", kModeListId, 7, 7, 322, 140, WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, 0, 0},
      {kButtonClass, "&Select", 1001, 7, 148, 64, 18, WS_VISIBLE | WS_TABSTOP, 0, 0},
      {kButtonClass, "&Cancel", 1002, 266, 148, 63, 18, WS_VISIBLE | WS_TABSTOP, 0, 0},
  };
  // Being modal, this returns only once the dialog has ended, when a choice is already in the
  // settings.
  plat::DialogBoxParam(t, owner, DisplayModesDlgProc, 0);
}

namespace {

void ChooseMode(HWND window) {
  const auto index = static_cast<long>(plat::SendDlgItemMessage(window, kModeListId, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers -1 when nothing is selected; the settings then stay as they are.
  if (index < 0) return;
  // The list runs through all devices in one sequence, so each device's mode count is taken off
  // until the rest fits. With 3 and 5 modes, index 4 leaves 4 - 3 = 1, which is mode 1 of device
  // 1.
  long m = index;
  long d = 0;
  const long devices = Engine().GetNumDevices();
  while (d < devices && m >= Engine().GetNumModes(static_cast<unsigned>(d)))
    m -= Engine().GetNumModes(static_cast<unsigned>(d++));
  if (d >= devices) return;
  const auto dev = static_cast<unsigned>(d), mode = static_cast<unsigned>(m);
  const auto w = static_cast<uint32_t>(Engine().GetModeWidth(dev, mode));
  const auto h = static_cast<uint32_t>(Engine().GetModeHeight(dev, mode));
  const auto b = static_cast<uint32_t>(Engine().GetModeBitDepth(dev, mode));
  const auto r = static_cast<uint32_t>(Engine().GetModeRefreshRate(dev, mode));
  SelectEntry(kAdapterListId, static_cast<int>(d));
  // Each setting is assigned after the call that updates its control, so the value of the chosen
  // mode is the last one written.
  DEVICE = dev;
  // The refresh choices depend on device and size, so they are filled before SelectRefresh picks
  // one.
  FillRefreshChoices(dev, w, h);
  SelectDepth(b);
  BPP = b;
  SelectRefresh(r);
  REFRESH = r;
  ShowResolution(dev, w, h);
  WIDTH = w;
  HEIGHT = h;
}

void FillModeList(HWND window) {
  // ChooseMode counts entries in this same order, device by device. The list box therefore has no
  // LBS_SORT style, which would break the count.
  for (long d = 0; d < Engine().GetNumDevices(); ++d) {
    char device[256] = {};
    Engine().GetDeviceDesc(static_cast<unsigned>(d), device);
    for (long m = 0; m < Engine().GetNumModes(static_cast<unsigned>(d)); ++m) {
      char mode[256] = {};
      Engine().GetModeDesc(static_cast<unsigned>(d), static_cast<unsigned>(m), mode);
      // Longer texts are cut to 99 characters; that does not affect the choice, which goes by
      // position and not by text.
      char entry[kModeEntryBytes];
      ModeEntryText(device, mode, entry, sizeof entry);
      plat::SendDlgItemMessage(window, kModeListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
  }
}

}  // namespace

INT_PTR DisplayModesDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: FillModeList(window); return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      // A double click on an entry does the same as the Select button.
      if ((id == kModeListId && code == LBN_DBLCLK) || id == 1001) {
        // The selection has to be read before EndDialog, while the list box still exists.
        ChooseMode(window);
        plat::EndDialog(window, 0);
      } else if (id == 1002 || id == IDCANCEL) {
        plat::EndDialog(window, 0);
      }
      return 0;
    }
    case WM_CLOSE:
    case WM_DESTROY: plat::EndDialog(window, 0); return 0;
    default: return 0;
  }
}
