// Statics: labels (left, centred, right), the white frame and pictures.
#include <memory>

#include "platform/bitmap.h"
#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Shows a label, a white frame or a picture, chosen from the style's type bits at each paint.
// StaticProc creates the state on WM_CREATE, and messages that find no state go to DefWindowProc.
// STM_SETIMAGE stores the bitmap handle and returns the previous one; neither is deleted here, so
// bitmaps stay the sender's to free.
struct StaticState : ControlState {
  HBITMAP image = nullptr;
};

DWORD Type(HWND s) { return GetWindowStyle(s) & SS_TYPEMASK; }

void Paint(HWND c, HDC dc, const RECT& r) {
  const auto* s = State<StaticState>(c);
  if (s == nullptr) return;
  switch (Type(c)) {
    case SS_WHITEFRAME: Frame(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    case SS_BITMAP:
      if (s->image) DrawBitmap(dc, 0, 0, s->image);
      return;
    default: {
      // AskColours runs before the fill and also sets the text colour that Label draws with.
      FillRect(dc, &r, AskColours(c, dc, WM_CTLCOLORSTATIC));
      const Align align = Type(c) == SS_CENTER ? Align::Centre : Type(c) == SS_RIGHT ? Align::Right : Align::Left;
      Label(dc, s->font, r, GetWindowText(c), align, /*vcentre=*/false);
      return;
    }
  }
}

// A picture takes its bitmap's size, as the controls it stands for do.
LRESULT SetImage(HWND c, StaticState* s, HBITMAP image) {
  HBITMAP old = s->image;
  s->image = image;
  SIZE size{};
  // The client rectangle starts at 0,0, so right and bottom are its width and height. A matching
  // size skips the resize, and a null or unreadable bitmap leaves the window as it is.
  if (image && GetBitmapSize(image, &size)) {
    RECT r{};
    GetClientRect(c, &r);
    if (r.right != size.cx || r.bottom != size.cy)
      SetWindowPos(c, ZOrder::Keep, 0, 0, static_cast<int>(size.cx), static_cast<int>(size.cy), kMoveNoMove);
  }
  InvalidateWindow(c);
  return reinterpret_cast<LRESULT>(old);
}

}  // namespace

LRESULT StaticProc(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<StaticState>(c);
  if (message == WM_CREATE) {
    KeepState(c, std::make_unique<StaticState>());
    return 0;
  }
  if (s == nullptr) return DefWindowProc(c, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Lets the mouse through to the window beneath, so a label does not block clicks.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: PaintWith(c, Paint); return 0;
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case STM_SETIMAGE: return SetImage(c, s, reinterpret_cast<HBITMAP>(lParam));
    default: return ControlDefault(c, message, wParam, lParam);
  }
}

}  // namespace plat::ui
