// Dialogs from templates: their window, controls and font, the dialog's default handling and
// the modal loop.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/bitmap.h"
#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog_internal.h"
#include "platform/font.h"
#include "platform/input_script.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat {
namespace ui {
namespace {

// Owns the state of each dialog from MakeDialog until WM_DESTROY. The states are held by pointer,
// so a DialogState* stays valid while other dialogs come and go, and dies when its own entry is
// erased.
std::map<HWND, std::unique_ptr<DialogState>>& Dialogs() {
  static std::map<HWND, std::unique_ptr<DialogState>> dialogs;
  return dialogs;
}

// What a dialog answers when its procedure leaves a message.
LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // DialogWindowProc has already turned away windows without a state before it comes here, so the
  // cases below use d without a check.
  DialogState* d = DialogOf(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(dialog, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, AskColours(dialog, reinterpret_cast<HDC>(wParam), WM_CTLCOLORDLG));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn here, but the BeginPaint and EndPaint pair marks the area as painted;
      // without it WM_PAINT would keep coming.
      if (BeginPaint(dialog, &ps)) EndPaint(dialog, &ps);
      return 0;
    }
    case WM_CLOSE:
      // Closing does not destroy the dialog. It becomes the same command as a click on Cancel, and
      // the dialog procedure decides what follows. The control in lParam is null when the template
      // has no Cancel button.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case DM_GETDEFID: return MAKELPARAM(d->defaultId, DC_HASDEFID);
    case DM_SETDEFID:
      d->defaultId = static_cast<int>(wParam);
      UpdateDefaultLook(dialog);
      return 1;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Only a child is remembered. If the dialog itself has the focus, the earlier child stays
        // in lastFocus for the next activation.
        if (IsInside(dialog, GetFocus()) && GetFocus() != dialog) d->lastFocus = GetFocus();
      } else if (IsWindow(d->lastFocus) && IsInside(dialog, d->lastFocus)) {
        SetFocus(d->lastFocus);
      }
      return 0;
    case WM_SETFOCUS:
      // Focus that lands on the dialog itself is passed on to the child that had it last, since
      // RouteKey treats a focused dialog as having no focused control.
      if (IsWindow(d->lastFocus) && IsInside(dialog, d->lastFocus) && d->lastFocus != dialog) SetFocus(d->lastFocus);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) BeginCaptionDrag(dialog);
      return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return 0;  // the control's own default colours
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// The ranges rely on the message numbers being contiguous: keys run from WM_KEYDOWN to WM_SYSCHAR,
// and the mouse range takes in the wheel. Paint and timer messages fall outside, so a disabled
// owner still repaints during a modal loop.
bool IsInputMessage(UINT m) {
  return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || (m >= WM_MOUSEMOVE && m <= WM_XBUTTONUP) || m == WM_NCLBUTTONDOWN ||
         m == WM_NCLBUTTONDBLCLK;
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_XBUTTONUP; }

// Input is offered to the controls first, then the message goes to the dialog procedure, and what
// that leaves goes to DialogDefault. A mouse or key message taken by a control therefore never
// reaches the procedure.
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* d = DialogOf(dialog);
  if (d == nullptr) return DefWindowProc(dialog, message, wParam, lParam);
  if (IsMouseMessage(message) && RouteMouse(dialog, message, wParam, lParam)) return 0;
  if (IsKeyMessage(message)) {
    MSG m;
    m.hwnd = dialog, m.message = message, m.wParam = wParam, m.lParam = lParam;
    if (RouteKey(dialog, m)) return 0;
  }
  INT_PTR answer = d->proc ? d->proc(dialog, message, wParam, lParam) : 0;
  if (message == WM_DESTROY) {
    // Erasing the entry frees the state d points at, so the font and the bitmap list are copied
    // out first. The procedure has already seen WM_DESTROY by now and could still use them.
    HFONT font = d->font;
    const std::vector<void*> bitmaps = d->bitmaps;
    Dialogs().erase(dialog);
    DeleteObject(font);
    for (void* b : bitmaps) DeleteObject(b);
    return 0;
  }
  // The colour questions answer with the brush itself.
  if (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC && answer != 0) return answer;
  // Nonzero only means "handled", so the sender gets 0. WM_INITDIALOG is the exception, because
  // MakeDialog reads its answer to decide about the focus.
  if (answer != 0) return message == WM_INITDIALOG ? answer : 0;
  return DialogDefault(dialog, message, wParam, lParam);
}

// The product is formed in double, so it cannot overflow int, and halves round away from zero: 7 *
// 6 / 4 is 10.5 and gives 11. div must not be zero.
int MulDivRound(int value, int mul, int div) {
  return static_cast<int>(std::lround(static_cast<double>(value) * mul / div));
}

constexpr int kPointsPerInch = 72;
constexpr int kPixelsPerInch = 96;

// A negative font height asks for the em height instead of the cell height. 8 points give 8 * 96 /
// 72 = 10.67, hence -11; sizes below 1 count as 1, so the height is never zero.
int EmPixels(int pointSize) { return -MulDivRound(std::max(pointSize, 1), kPixelsPerInch, kPointsPerInch); }

std::string FaceOf(const DialogTemplate& t) { return (t.style & DS_SETFONT) ? t.faceName : "MS Sans Serif"; }

// Edges are scaled, not sizes, so controls that touch in dialog units also touch in pixels. With a
// base width of 6, x = 1 and cx = 1 give edges 2 and 3, a width of 1, although one unit alone
// would round to 2.
RECT PixelsOf(SIZE base, int x, int y, int cx, int cy) {
  return RECT{MulDivRound(x, base.cx, 4), MulDivRound(y, base.cy, 8), MulDivRound(x + cx, base.cx, 4),
              MulDivRound(y + cy, base.cy, 8)};
}

void PlaceDialog(const DialogTemplate& t, SIZE base, HWND owner, WindowDesc* desc) {
  const RECT r = PixelsOf(base, t.x, t.y, t.cx, t.cy);
  desc->width = r.right - r.left;
  desc->height = r.bottom - r.top;
  // Centring is on the screen, not on the owner, and ignores the template's x and y. Otherwise
  // these count from the owner's client area, or from the screen's corner without an owner.
  if (t.style & DS_CENTER) {
    desc->x = (GetSystemMetrics(SM_CXSCREEN) - desc->width) / 2;
    desc->y = (GetSystemMetrics(SM_CYSCREEN) - desc->height) / 2;
    return;
  }
  POINT origin{r.left, r.top};
  if (owner) ClientToScreen(owner, &origin);
  desc->x = origin.x;
  desc->y = origin.y;
}

void MakeControls(HWND dialog, const DialogTemplate& t, SIZE base) {
  for (const DialogControl& c : t.controls) {
    const RECT r = PixelsOf(base, c.x, c.y, c.cx, c.cy);
    HWND control =
        CreateControl(c.className, c.text, c.style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog, c.id);
    // An unknown class costs only that control; the rest of the dialog is still made.
    if (control == nullptr) continue;
    if (c.exStyle) SetWindowExStyle(control, c.exStyle);
    if (c.bitmapId == 0) continue;
    HBITMAP bitmap = LoadBitmap(c.bitmapId);
    // The dialog keeps the handle so that its WM_DESTROY handling deletes the bitmap.
    if (bitmap) DialogOf(dialog)->bitmaps.push_back(bitmap);
    const bool isStatic = ClassProc(c.className) == StaticProc;
    SendMessage(control, isStatic ? STM_SETIMAGE : BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  }
}

// IDOK is the answer even if no such control exists; PressDefault then sends the command with a
// null control.
int FirstDefaultButton(HWND dialog) {
  for (HWND c : GetChildWindows(dialog)) {
    if (GetWindowProc(c) == ButtonProc && (GetWindowStyle(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return GetDlgCtrlID(c);
  }
  return IDOK;
}

HWND MakeDialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
  auto state = std::make_unique<DialogState>();
  state->proc = proc;
  state->modal = modal;
  state->baseUnits = DialogBaseUnits(t);
  const int em = (t.style & DS_SETFONT) ? EmPixels(t.pointSize) : EmPixels(8);
  state->font = CreateFont(em, FaceOf(t));
  WindowDesc desc;
  desc.title = t.title;
  // The window starts hidden, so it is not seen before its controls exist and WM_INITDIALOG has
  // run. CreateDialogParam and DialogBoxParam show it afterwards.
  desc.style = t.style & ~WS_VISIBLE;
  desc.exStyle = t.exStyle;
  desc.proc = DialogWindowProc;
  // A skinned dialog (a pop-up without a frame) takes its shape from the region it is given.
  desc.shapeable = !(t.style & (WS_CAPTION | WS_CHILD));
  PlaceDialog(t, state->baseUnits, owner, &desc);
  HFONT font = state->font;
  // Until the state is attached (after WM_CREATE) the window answers as a plain one.
  HWND dialog = CreateWindow(desc);
  // No state was attached, so the WM_DESTROY cleanup cannot free the font and it is done here.
  if (dialog == nullptr) {
    DeleteObject(font);
    return nullptr;
  }
  // From here DialogWindowProc finds the state, which must come before the controls, since
  // MakeControls stores their bitmaps in it.
  Dialogs()[dialog] = std::move(state);
  MakeControls(dialog, t, DialogOf(dialog)->baseUnits);
  DialogOf(dialog)->defaultId = FirstDefaultButton(dialog);
  HWND first = GetNextDlgTabItem(dialog, nullptr, false);
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) != 0 && IsWindow(first))
    SetFocus(first);
  // The procedure may have destroyed the dialog during WM_INITDIALOG, and that counts as a failure
  // to make it.
  if (!IsWindow(dialog)) return nullptr;
  UpdateDefaultLook(dialog);
  if (t.style & DS_SETFOREGROUND) SetForegroundWindow(dialog);
  return dialog;
}

}  // namespace

DialogState* DialogOf(HWND window) {
  auto it = Dialogs().find(window);
  return it == Dialogs().end() || !IsWindow(window) ? nullptr : it->second.get();
}

bool IsInside(HWND dialog, HWND window) {
  for (HWND w = window; w; w = GetParent(w))
    if (w == dialog) return true;
  return false;
}

}  // namespace ui

SIZE DialogBaseUnits(const DialogTemplate& t) {
  constexpr SIZE kPlainFaceUnits{6, 13};
  if (!(t.style & DS_SETFONT)) return kPlainFaceUnits;
  // Measured from the letters the dialog draws: the 8-point dialog face's make 6 x 13.
  TextRaster raster;
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (!RasteriseText(ui::FaceOf(t), ui::EmPixels(t.pointSize), kLetters, &raster, nullptr)) return kPlainFaceUnits;
  // The text has 52 letters, so advance / 26 is twice the average width, and adding 1 before
  // halving rounds it. An advance of 312 gives (12 + 1) / 2 = 6; 338 gives (13 + 1) / 2 = 7.
  return SIZE{(raster.advance / 26 + 1) / 2, raster.ascent + raster.descent};
}

bool MapDialogRect(HWND dialog, RECT* rect) {
  const ui::DialogState* d = ui::DialogOf(dialog);
  if (d == nullptr || rect == nullptr) return false;
  *rect = ui::PixelsOf(d->baseUnits, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return true;
}

bool IsDialog(HWND window) { return ui::DialogOf(window) != nullptr; }

HWND CreateDialogParam(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dialog = ui::MakeDialog(t, owner, proc, param, false);
  if (dialog && (t.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

INT_PTR DialogBoxParam(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dialog = ui::MakeDialog(t, owner, proc, param, true);
  if (dialog == nullptr) return -1;
  // Remembered so that an owner that was already disabled is left so at the end.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, false);
  ui::DialogState* d = ui::DialogOf(dialog);
  // EndDialog may have been called during WM_INITDIALOG. Then the dialog is never shown and the
  // loop does not run.
  if (!d->ended) {
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
  }
  MSG msg;
  // DialogOf is tested first because d dangles once the dialog has been destroyed from within a
  // handler.
  while (ui::DialogOf(dialog) && !d->ended) {
    if (TakeScriptDialogClose()) PostMessage(dialog, WM_CLOSE, 0, 0);
    // GetMessage has taken WM_QUIT off the queue, so it is posted again with its exit code for the
    // caller's loop to see.
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Input for a disabled window (the owner) goes nowhere while the dialog runs.
    HWND top = msg.hwnd;
    while (top && GetParent(top)) top = GetParent(top);
    // A control's own style does not show that its window is disabled, so the topmost parent is
    // asked. Only input is dropped; other messages for the owner go through.
    if (top && ui::IsInputMessage(msg.message) && !IsWindowEnabled(top)) continue;
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The result is read before DestroyWindow frees the state. A dialog that was destroyed without
  // EndDialog gives 0.
  const INT_PTR result = ui::DialogOf(dialog) ? d->result : 0;
  // The owner is enabled before the dialog goes away, so that it can take the activation.
  if (ownerWasEnabled) EnableWindow(owner, true);
  DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

// For a modal dialog this only sets the flag that DialogBoxParam's loop tests, so the handler runs
// on to its end with the window intact. A modeless one is hidden but stays alive until somebody
// destroys it.
bool EndDialog(HWND dialog, INT_PTR result) {
  ui::DialogState* d = ui::DialogOf(dialog);
  if (d == nullptr) return false;
  d->ended = true;
  d->result = result;
  if (!d->modal) ShowWindow(dialog, SW_HIDE);
  return true;
}

bool IsDialogMessage(HWND dialog, MSG* msg) {
  if (msg == nullptr || !ui::DialogOf(dialog) || !ui::IsInside(dialog, msg->hwnd)) return false;
  if (!ui::IsKeyMessage(msg->message)) return false;
  return ui::RouteKey(dialog, *msg);
}

// Looks at direct children only; when ids repeat, the first one wins.
HWND GetDlgItem(HWND dialog, int id) {
  for (HWND c : GetChildWindows(dialog))
    if (GetDlgCtrlID(c) == id) return c;
  return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  // A missing control gives 0, which cannot be told from a control that answers 0.
  return c ? SendMessage(c, message, wParam, lParam) : 0;
}

}  // namespace plat
