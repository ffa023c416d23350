/*
 * Turns the dialog's messages into changes of the global settings and keeps the engine drawing its
 * sample meanwhile. RunPregameDialog puts the game into the shared Pregame() state, and
 * PregameDlgProc then hands messages to the handlers. Open prepares the controls, reads the stored
 * settings over them and lays out the skin. Handlers write values such as GAMMA or SFXVOL straight
 * to the globals. Starting, exiting and closing the window save the settings and go through
 * ClosePregameDialog, which stops the sample and passes the key bindings to the game's input.
 */
#include "pregame/pregame_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log_line.h"
#include "base/registry_settings.h"
#include "engine/veldrakon.h"
#include "game/game.h"
#include "platform/audio_play_file.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/time.h"
#include "platform/timer.h"
#include "pregame/default_bindings.h"
#include "pregame/key_capture.h"
#include "pregame/mode_texts.h"
#include "pregame/pregame_controls.h"
#include "pregame/pregame_state.h"
#include "pregame/pregame_template.h"
#include "pregame/pregame_video.h"
#include "pregame/registry_store.h"
#include "pregame/settings_defaults.h"
#include "pregame/skin_shape.h"

namespace {

constexpr long kAllLayers = -2;
constexpr int kSampleIdealWidth = 320, kSampleIdealHeight = 240;
constexpr int kTestIdealWidth = 512, kTestIdealHeight = 384;
constexpr uint32_t kDisplayTestMs = 5000;
constexpr uint32_t kAnimationStepMs = 25;
constexpr int kWhiteBrush = 0;
constexpr int kLightGreyBrush = 1;
// Entry 8 is 45 channels, as entry i of the list stands for (i + 1) * 5.
constexpr int kDefaultChannelEntry = 8;
constexpr uint32_t kChannelStep = 5;

VELDRAKON& Engine() { return Pregame().game->engine; }

void ShowUnboundKeysBox(HWND dialog) {
  plat::MessageBox(dialog, kUnboundKeysText, kUnboundKeysTitle, MB_OK | MB_ICONWARNING);
}

void PaintSampleBorder() {
  const auto& s = Pregame();
  if (s.sampleShown && !s.closing && Engine().IsDeviceActive())
    Engine().BltRenderBorder(reinterpret_cast<HBRUSH>(plat::GetStockObject(kWhiteBrush)));
}

void PresentSampleRender() {
  const auto& s = Pregame();
  if (s.sampleShown && !s.closing && Engine().IsDeviceActive()) Engine().Blt(0UL);
}

// Called by the timer and by DisplayTest's loop, it sets its own pace from the tick count. The
// first call only notes the time. The cameras move on even when another page hides the sample;
// only the drawing is skipped.
void AnimateSampleRender() {
  auto& s = Pregame();
  const uint32_t now = plat::TickCount();
  if (!s.stepTaken) {
    s.stepTaken = true;
    s.lastStepMs = now;
  }
  // A step needs more than 25 ms, and the unsigned difference stays right when the tick count
  // wraps past zero.
  if (now - s.lastStepMs <= kAnimationStepMs) return;
  s.cameras[0] -= 1;
  s.cameras[1] -= 1;
  s.cameras[2] += 2;
  s.cameras[3] += 2;
  Engine().SetCameraPos(0L, s.cameras[0], s.cameras[1]);
  Engine().SetCameraPos(1L, s.cameras[2], s.cameras[3]);
  PresentSampleRender();
  PaintSampleBorder();
  s.lastStepMs = now;
}

// The frame control's place in client coordinates, one pixel higher at the top. LayoutControls
// moves the frame, so this must be taken again after each layout.
RECT SampleRect(HWND dialog) {
  RECT r{};
  plat::GetWindowRect(plat::GetDlgItem(dialog, kSampleFrameId), &r);
  r.top -= 1;
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  plat::ScreenToClient(dialog, &a);
  plat::ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// Runs at opening and after a display change, since the choice of skin depends on the screen's
// width. If the picture fails to load, the window shape is not set, but the controls are still
// laid out.
void LoadSkinAndLayout(HWND dialog) {
  auto& s = Pregame();
  LogLine("Loading clip image from disk");
  const SkinChoice choice = ChooseSkin(plat::GetSystemMetrics(SM_CXSCREEN));
  if (s.skin.Load(choice.file)) {
    LogLine(("...Successfully loaded " + std::string(choice.file) + " from disk\r\n").c_str());
    LogLine("Clipping to image data");
    SetWindowShape(s.skin, kSkinKeyColour, dialog);
    LogLine("...SUCCESS");
  }
  LayoutControls(dialog, choice.originX, choice.originY);
  s.sample = SampleRect(dialog);
  Engine().ChangeRenderAttr(kSampleIdealWidth, kSampleIdealHeight, &s.sample, 0, 1);
  PaintSampleBorder();
}

// Copies the settings globals into the controls and the sample. The lists and sliders must exist
// already, so Open passes it to ReadRegistrySettings after making them.
class DialogApplier : public RegistryApplier {
public:
  void ApplyControls() override {
    ShowKeyBindings(std::span<const uint8_t, kKeyBindingCount>(KEY_BINDINGS));
    SetCheck(1091, MOUSE_DINPUT != 0);
    SetCheck(1092, MOUSE_DINPUT == 0);
    plat::SendDlgItemMessage(Pregame().dialog, kMouseSliderId, TBM_SETPOS, 1, static_cast<LPARAM>(MOUSE_SPEED));
  }
  void ApplyVideo() override {
    SelectEntry(kAdapterListId, static_cast<int>(DEVICE));
    FillRefreshChoices(DEVICE, WIDTH, HEIGHT);
    FillDepthChoices(DEVICE);
    ShowResolution(DEVICE, WIDTH, HEIGHT);
    SelectDepth(BPP);
    if (REFRESH) {
      // A rate missing from the refilled list leaves the selection as it is; a REFRESH of 0 takes
      // the first entry.
      const int found = FindEntryWithPrefix(Entries(kRefreshListId), REFRESH);
      if (found >= 0) SelectEntry(kRefreshListId, found);
    } else {
      SelectEntry(kRefreshListId, 0);
    }
    SelectEntry(kSizingListId, static_cast<int>(ASPECT));
    ApplyRenderSizing(ASPECT);
    SelectEntry(kDitherListId, static_cast<int>(DITHERLEVEL));
    ApplyDither(DITHERLEVEL);
    SelectEntry(kFilterListId, static_cast<int>(FILTERMETHOD));
    ApplyFilter(FILTERMETHOD);
    plat::SendDlgItemMessage(Pregame().dialog, kGammaSliderId, TBM_SETPOS, 1, static_cast<LPARAM>(GAMMA));
    SetText(kGammaTextId, std::to_string(GAMMA) + "%");
    ApplyGamma(GAMMA);
    SetCheck(1007, ANTIALIAS != 0);
    SetCheck(1027, WINDOWED != 0);
    EnableFullScreenGroup(WINDOWED != 0);
  }
  void ApplySound() override {
    SelectEntry(kSoundDeviceListId, static_cast<int>(SDEVICE));
    // 45 channels give 45 / 5 - 1 = entry 8. Fewer than 5 give -1, which clears the selection.
    SelectEntry(kChannelListId, static_cast<int>(CHANNELS / kChannelStep) - 1);
    const HWND d = Pregame().dialog;
    plat::SendDlgItemMessage(d, kBalanceSliderId, TBM_SETPOS, 1, BALANCE);
    plat::SendDlgItemMessage(d, kMusicSliderId, TBM_SETPOS, 1, static_cast<LPARAM>(MUSICVOL));
    plat::SendDlgItemMessage(d, kEffectsSliderId, TBM_SETPOS, 1, static_cast<LPARAM>(SFXVOL));
    SetCheck(1115, REVERSESTEREO != 0);
    SetCheck(1119, DISABLEMUSIC != 0);
    SetCheck(1099, DISABLESFX != 0);
    EnableMusicVolume(DISABLEMUSIC == 0);
    EnableEffectsVolume(DISABLESFX == 0);
  }
};

void FillSoundLists() {
  auto& sound = Pregame().game->sound;
  sound.EnumerateDevices();
  std::vector<std::string> devices;
  for (int32_t i = 0; i < sound.GetDeviceCount(); ++i) {
    char name[256] = {};
    sound.GetDeviceName(static_cast<uint32_t>(i), name, sizeof name);
    devices.emplace_back(name);
  }
  FillList(kSoundDeviceListId, devices);
  SelectEntry(kSoundDeviceListId, 0);
  std::vector<std::string> channels;
  // Makes 20 entries, 5 to 100. OnListChosen reads the count back from the entry's text with
  // LeadingNumber, so ChannelText must keep the number first.
  for (uint32_t c = kChannelStep; c <= 100; c += kChannelStep) channels.push_back(ChannelText(c));
  FillList(kChannelListId, channels);
  SelectEntry(kChannelListId, kDefaultChannelEntry);
}

// OnListChosen stores the entry's index itself in ASPECT, FILTERMETHOD and DITHERLEVEL, so the
// order of these texts fixes the meaning of stored values.
void FillRenderLists() {
  FillList(kSizingListId, {"Stretch To Screen", "Maintain Aspect Ratio"});
  SelectEntry(kSizingListId, 1);
  FillList(kFilterListId, {"(None)", "Bilinear", "Bicubic", "Bicubic 2"});
  SelectEntry(kFilterListId, 0);
  FillList(kDitherListId, {"0 Levels (no dithering)", "1 Level", "2 Levels", "3 Levels", "4 Levels"});
  SelectEntry(kDitherListId, 0);
}

// The dialog handle goes into the state before any control is touched, because the control helpers
// send through it. The registry is read once the lists, tabs and sliders can take its values.
void Open(HWND dialog) {
  auto& s = Pregame();
  s.dialog = dialog;
  SetDialogDefaults();
  s.quit = 0;
  s.closing = 0;
  // With -1 here, the SelectPregameTab call at the end does not return early for page 0.
  s.page = -1;
  s.rememberedTab = 0;
  s.sampleShown = 0;
  SetCheck(1119, true);
  plat::SetWindowText(dialog, "Hexarm - Pregame");
  InstallTitleButtons(dialog);
  FillSoundLists();
  plat::SetWindowPos(plat::GetDlgItem(dialog, 1027), plat::ZOrder::Top, 0, 0, 0, 0,
                     plat::kMoveNoMove | plat::kMoveNoSize);
  InstallKeyCapture(dialog);
  // The interval of 0 asks for the fastest timer; AnimateSampleRender holds the steps to
  // kAnimationStepMs.
  plat::SetTimer(dialog, 0, 0);
  s.sample = SampleRect(dialog);
  Engine().ActivateDevice(dialog, 0, -1, kSampleIdealWidth, kSampleIdealHeight, &s.sample, 1, 1);
  CreateTabsAndSliders(dialog, CountResolutionsOf(0));
  FillRenderLists();
  OpenVideoPage();
  SetCheck(1027, true);
  SetCheck(1092, true);
  ShowKeyBindings(kDefaultBindings1);
  DialogApplier applier;
  ReadRegistrySettings(&applier);
  LoadSkinAndLayout(dialog);
  SelectPregameTab(dialog, 0);
}

// Shows the sample for 5 seconds in the mode nearest the chosen settings, then returns it to the
// dialog and asks whether it was seen. Answering No only brings advice; the settings stay as they
// are.
void DisplayTest(HWND dialog) {
  auto& s = Pregame();
  if (plat::MessageBox(dialog,
                       "VELDRAKON will temporarialy switch your computers display mode for 5 seconds, to display a "
                       "sample render.  If your computer hangs, you may need to press the \"reset\" button.",
                       "Changing Display", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  // While this is set, WM_DISPLAYCHANGE does not reload the skin and layout, as the mode switch
  // here is temporary.
  s.displayTest = 1;
  const long mode = Engine().FindNearestMode(DEVICE, static_cast<int>(WIDTH), static_cast<int>(HEIGHT),
                                             static_cast<int>(BPP), static_cast<int>(REFRESH));
  Engine().ActivateDevice(dialog, DEVICE, static_cast<int>(mode), kTestIdealWidth, kTestIdealHeight, nullptr, 1, 1);
  const uint32_t start = plat::TickCount();
  // The yield lets a clock that moves only with the program's own waits reach the end too.
  while (plat::TickCount() - start < kDisplayTestMs) {
    // The loop keeps the dialog's posted messages and its timer waiting, so it steps the animation
    // itself, at most about 192 times at 26 ms or more each.
    AnimateSampleRender();
    plat::Sleep(0);
  }
  Engine().ActivateDevice(dialog, 0, -1, kSampleIdealWidth, kSampleIdealHeight, &s.sample, 1, 1);
  plat::UpdateWindow(dialog);
  PaintSampleBorder();
  s.displayTest = 0;
  if (plat::MessageBox(dialog, "Did you see the sample render?", "Set Active?", MB_YESNO | MB_ICONQUESTION) == IDNO)
    plat::MessageBox(dialog,
                     "The rendering mode may be too high for your monitor to display properly.  Try lowering the "
                     "display mode, bit depth, or monitor refresh to resolve this problem.",
                     "Problem", MB_OK | MB_ICONWARNING);
}

// With a key still unbound the dialog stays open and goes to tab 3. Setting the tab control's
// selection sends no change notification, so the page and rememberedTab are set here as well.
void StartGame(HWND dialog) {
  if (!AllKeysBound()) {
    plat::SendDlgItemMessage(dialog, kTabControlId, TCM_SETCURSEL, 3, 0);
    SelectPregameTab(dialog, 3);
    Pregame().rememberedTab = 3;
    ShowUnboundKeysBox(dialog);
    return;
  }
  WriteRegistrySettings();
  ClosePregameDialog(dialog, 0);
}

void ExitProgram(HWND dialog) {
  Pregame().quit = 1;
  WriteRegistrySettings();
  ClosePregameDialog(dialog, 0);
  plat::PostQuitMessage(0);
}

// The sizing, dither and filter choices are dropped while no device is active, and their globals
// keep the old values. An index of -1 means that nothing is selected.
void OnListChosen(int id) {
  const int index = SelectedEntry(id);
  const bool active = Engine().IsDeviceActive() != 0;
  switch (id) {
    case kSizingListId:
      if (!active) return;
      ASPECT = static_cast<uint32_t>(std::max(index, 0));
      ApplyRenderSizing(ASPECT);
      PaintSampleBorder();
      return;
    case kDitherListId:
      if (!active) return;
      DITHERLEVEL = static_cast<uint32_t>(std::clamp(index, 0, 8));
      ApplyDither(DITHERLEVEL);
      return;
    case kFilterListId:
      if (!active) return;
      ApplyFilter(static_cast<uint32_t>(index));
      FILTERMETHOD = static_cast<uint32_t>(std::max(index, 0));
      return;
    case kChannelListId: CHANNELS = LeadingNumber(EntryText(id, index)); return;
    case kSoundDeviceListId: SDEVICE = static_cast<uint32_t>(std::max(index, 0)); return;
    case kRefreshListId: REFRESH = LeadingNumber(EntryText(id, index)); return;
    case kDepthListId: BPP = Pregame().indexToDepth[static_cast<size_t>(std::clamp(index, 0, 3))]; return;
    case kAdapterListId: OnAdapterChosen(); return;
    default: return;
  }
}

void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case 1001: StartGame(dialog); return;
    case 1002:
    case 1062: ExitProgram(dialog); return;
    case 1061: plat::ShowWindow(dialog, SW_MINIMIZE); return;
    case 1007: ANTIALIAS = Checked(1007); return;
    case 1027:
      WINDOWED = Checked(1027);
      EnableFullScreenGroup(WINDOWED != 0);
      return;
    case 1045: RunDisplayModesDialog(dialog); return;
    case 1046: DisplayTest(dialog); return;
    case 1091:
    case 1092:
      // The two boxes act as one choice: exactly one stays checked, and 1091 stands for
      // DirectInput.
      SetCheck(1091, id == 1091);
      SetCheck(1092, id == 1092);
      MOUSE_DINPUT = id == 1091;
      return;
    case 1094: ShowKeyBindings(kDefaultBindings1); return;
    case 1095: ShowKeyBindings(kDefaultBindings2); return;
    case 1099:
      DISABLESFX = Checked(1099);
      EnableEffectsVolume(DISABLESFX == 0);
      return;
    case 1115: REVERSESTEREO = Checked(1115); return;
    case 1119:
      DISABLEMUSIC = Checked(1119);
      EnableMusicVolume(DISABLEMUSIC == 0);
      return;
    default:
      if (code == CBN_SELENDOK) OnListChosen(id);
      return;
  }
}

// Tab 3 can't be left while a key is unbound. The tab control has already moved by then, so its
// selection is put back; the page itself has not been switched yet.
void OnPageChange(HWND dialog) {
  auto& s = Pregame();
  const auto tab = static_cast<int32_t>(plat::SendDlgItemMessage(dialog, kTabControlId, TCM_GETCURSEL, 0, 0));
  if (tab == s.rememberedTab) return;
  if (s.rememberedTab == 3 && !AllKeysBound()) {
    plat::SendDlgItemMessage(dialog, kTabControlId, TCM_SETCURSEL, 3, 0);
    ShowUnboundKeysBox(dialog);
    return;
  }
  SelectPregameTab(dialog, tab);
  s.rememberedTab = tab;
}

void OnSlider(int id) {
  const int p = SliderPosition(id);
  switch (id) {
    case kGammaSliderId:
      SetText(kGammaTextId, std::to_string(p) + "%");
      // Unlike the render list choices, the gamma is stored even with no active device; only
      // applying it is skipped.
      if (Engine().IsDeviceActive()) ApplyGamma(static_cast<uint32_t>(p));
      GAMMA = static_cast<uint32_t>(p);
      return;
    case kResolutionSliderId: OnResolutionSlider(); return;
    case kMouseSliderId: MOUSE_SPEED = static_cast<uint32_t>(p); return;
    case kEffectsSliderId: SFXVOL = static_cast<uint32_t>(p); return;
    case kMusicSliderId: MUSICVOL = static_cast<uint32_t>(p); return;
    case kBalanceSliderId: BALANCE = p; return;
    default: return;
  }
}

void Paint(HWND dialog) {
  plat::PAINTSTRUCT paint;
  HDC dc = plat::BeginPaint(dialog, &paint);
  plat::FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(plat::GetStockObject(kLightGreyBrush)));
  Pregame().skin.Draw(dc);
  plat::EndPaint(dialog, &paint);
  PaintSampleBorder();
}

}  // namespace

// Does nothing for the page already shown, so the Audio page's sound plays once per visit. The tab
// control and rememberedTab are left to the caller.
void SelectPregameTab(HWND dialog, int page) {
  auto& s = Pregame();
  if (page == s.page) return;
  s.page = static_cast<int8_t>(page);
  ShowPage(dialog, page);
  s.sampleShown = page == static_cast<int>(PregamePage::Video);
  if (page == static_cast<int>(PregamePage::Audio)) plat::PlaySoundFile("Sounds//Lightning.wav");
}

void ClosePregameDialog(HWND dialog, INT_PTR result) {
  auto& s = Pregame();
  Engine().DeactivateDevice();
  Engine().SetDbgWnd(LogWindow);
  Engine().UnloadAllTexturePalettes();
  Engine().RemoveLayer(kAllLayers, 0);
  LogLine("Binding Direct Input keys");
  auto& input = s.game->input;
  input.SetBindings(std::span<const uint8_t, kKeyBindingCount>(KEY_BINDINGS));
  // The speed goes through a signed byte: 0 to 127 pass unchanged, while 200 would arrive as
  // 4294967240.
  input.SetMouseSpeed(static_cast<uint32_t>(static_cast<int8_t>(MOUSE_SPEED)));
  input.directInputMouse = MOUSE_DINPUT;
  plat::PurgeSoundFile();
  // Set before EndDialog so that the WM_DESTROY that follows doesn't close a second time.
  s.closing = 1;
  plat::KillTimer(dialog, 0);
  plat::EndDialog(dialog, result);
}

INT_PTR PregameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& s = Pregame();
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return 0;
    case WM_COMMAND: OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY:
      // The notification's code isn't looked at; OnPageChange returns at once when the tab is the
      // same.
      if (reinterpret_cast<const NMHDR*>(lParam)->idFrom == kTabControlId) OnPageChange(dialog);
      return 0;
    case WM_HSCROLL: OnSlider(plat::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))); return 0;
    case WM_TIMER: AnimateSampleRender(); return 0;
    // Nonzero tells the dialog manager that the painting is done, so it adds no default handling.
    case WM_PAINT: Paint(dialog); return 1;
    case WM_LBUTTONDOWN:
      // Lets the player drag the window by its bare surface, as though a title bar had been
      // pressed.
      plat::ReleaseCapture();
      plat::SendMessage(dialog, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      // WM_DESTROY also follows the dialog's own close, so the settings are saved again then, but
      // the closing flag blocks a second ClosePregameDialog.
      WriteRegistrySettings();
      if (!s.closing) ClosePregameDialog(dialog, 0);
      if (message == WM_DESTROY) RemoveKeyCapture();
      return 0;
    case WM_DISPLAYCHANGE:
      if (!s.displayTest) LoadSkinAndLayout(dialog);
      return 0;
    default: return 0;
  }
}

// The game must be in the state before the dialog opens, since Engine() reads it there. The answer
// comes from the quit flag, not from the result given to EndDialog.
int RunPregameDialog(Game& game) {
  Pregame().game = &game;
  RegisterPregameBitmaps();
  plat::DialogBoxParam(PregameTemplate(), nullptr, PregameDlgProc, 0);
  return Pregame().quit;
}
