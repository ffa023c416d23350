// The trackbar: a thumb on a channel over a range of positions, ticks below; keys, the wheel,
// clicks beside the thumb and dragging it tell the parent by WM_HSCROLL.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/control_paint.h"
#include "platform/control_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::ui {
namespace {

// Converts between positions and pixels for a thumb on a channel and reports the user's moves to
// the parent. Layout derives the geometry from the client size for both Paint and Mouse, so the
// thumb is hit where it is drawn. Keys, wheel notches and clicks beside the thumb go through Step,
// while a drag goes through PosAt; both end in MoveTo, which clamps and repaints. TB_ENDTRACK
// closes a gesture once it is finished. TBM_SETPOS and the range messages move the thumb without
// telling the parent.
constexpr int kMarginPixels = 8;
constexpr int kThumbWidthPixels = 11;
constexpr int kMaxThumbHeightPixels = 21;
constexpr int kTickPixels = 3;
constexpr long kDefaultMax = 100;
constexpr long kPageFraction = 5;

// The position stays between min and the larger of min and max, even when the range is given
// backwards. Thumb drags and key presses each keep a flag, so a release that began elsewhere sends
// nothing.
struct TrackState : ControlState {
  long min = 0, max = kDefaultMax, pos = 0;
  long ticFrequency = 1, line = 1, page = kDefaultMax / kPageFraction;
  bool dragging = false;
  long grab = 0;  // the pointer's distance from the thumb's centre while dragging
  bool keyHeld = false;
};

bool AutoTicks(HWND t) { return GetWindowStyle(t) & TBS_AUTOTICKS; }

struct Geometry {
  long left, right, thumbTop, thumbBottom;
};

// With ticks and a client height of 30, tickRoom is 4 and the thumb is 22 clamped to 21, from y =
// 2 to 23, with ticks below it from 24. The right end is kept at least one pixel beyond the left,
// so the span is never zero.
Geometry Layout(HWND t) {
  RECT r{};
  GetClientRect(t, &r);
  const long tickRoom = AutoTicks(t) ? kTickPixels + 1 : 0;
  const long thumb = std::clamp<long>(r.bottom - 4 - tickRoom, 4, kMaxThumbHeightPixels);
  const long top = std::max<long>(2, (r.bottom - tickRoom - thumb) / 2);
  return Geometry{kMarginPixels, std::max<long>(r.right - kMarginPixels, kMarginPixels + 1), top, top + thumb};
}

// In a client 216 wide the span runs from 8 to 208, so position 25 of 0 to 100 lands at x = 58. An
// empty range puts the thumb at the left end and avoids a division by zero.
long XOf(const Geometry& g, const TrackState& s, long pos) {
  if (s.max <= s.min) return g.left;
  return g.left + (pos - s.min) * (g.right - g.left) / (s.max - s.min);
}

// Inverse of XOf, rounding to the nearest position by adding half the span: with the same numbers
// x = 59 gives (51 * 100 + 100) / 200 = 26. A pointer beyond either end yields min or max.
long PosAt(const Geometry& g, const TrackState& s, long x) {
  if (s.max <= s.min || g.right <= g.left) return s.min;
  const long span = g.right - g.left;
  const long offset = std::clamp(x - g.left, 0L, span);
  return s.min + (offset * (s.max - s.min) + span / 2) / span;
}

// Rounds up so that a last, shorter gap counts too: a range of 100 with ticks every 30 has 5, at
// 0, 30, 60, 90 and 100. Without automatic ticks the two ends count, or one for an empty range.
long NumTicks(HWND t, const TrackState& s) {
  const long range = s.max - s.min;
  if (!AutoTicks(t) || s.ticFrequency <= 0 || range <= 0) return range > 0 ? 2 : 1;
  return (range + s.ticFrequency - 1) / s.ticFrequency + 1;
}

void Paint(HWND t, HDC dc, const RECT& r) {
  const auto* s = State<TrackState>(t);
  if (s == nullptr) return;
  FillRect(dc, &r, AskColours(t, dc, WM_CTLCOLORSTATIC));
  const Geometry g = Layout(t);
  const long mid = (g.thumbTop + g.thumbBottom) / 2;
  // The channel reaches half a thumb past both ends, so the thumb stays over it at min and max.
  const RECT channel{g.left - kThumbWidthPixels / 2, mid - 2, g.right + kThumbWidthPixels / 2 + 1, mid + 2};
  Fill(dc, Inset(channel, 1), GetSysColor(COLOR_WINDOW));
  SunkenEdge(dc, channel);
  if (AutoTicks(t)) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const auto tick = [&](long pos) {
      const long x = XOf(g, *s, pos);
      Fill(dc, RECT{x, g.thumbBottom + 1, x + 1, g.thumbBottom + 1 + kTickPixels}, ink);
    };
    // A frequency of 0 or less would keep this loop from ending. The end ticks are drawn
    // separately, since max need not be a multiple of the frequency.
    if (s->ticFrequency > 0)
      for (long p = s->min; p < s->max; p += s->ticFrequency) tick(p);
    tick(s->min);
    tick(s->max);
  }
  const long x = XOf(g, *s, s->pos);
  const RECT thumb{x - kThumbWidthPixels / 2, g.thumbTop, x + kThumbWidthPixels / 2 + 1, g.thumbBottom};
  Fill(dc, thumb, GetSysColor(COLOR_BTNFACE));
  RaisedEdge(dc, thumb);
  if (Focused(t)) FocusRect(dc, r);
}

void Tell(HWND t, WORD code, long pos) {
  HWND parent = GetParent(t);
  // The position travels in a 16-bit word, so a parent with a wider range should ask TBM_GETPOS.
  if (parent) SendMessage(parent, WM_HSCROLL, MAKEWPARAM(code, static_cast<int>(pos)), reinterpret_cast<LPARAM>(t));
}

void MoveTo(HWND t, TrackState* s, long pos) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  pos = std::clamp(pos, s->min, std::max(s->min, s->max));
  if (pos == s->pos) return;
  s->pos = pos;
  InvalidateWindow(t);
}

void Step(HWND t, TrackState* s, WORD code) {
  switch (code) {
    case TB_LINEUP: MoveTo(t, s, s->pos - s->line); break;
    case TB_LINEDOWN: MoveTo(t, s, s->pos + s->line); break;
    case TB_PAGEUP: MoveTo(t, s, s->pos - s->page); break;
    case TB_PAGEDOWN: MoveTo(t, s, s->pos + s->page); break;
    case TB_TOP: MoveTo(t, s, s->min); break;
    case TB_BOTTOM: MoveTo(t, s, s->max); break;
    default: return;
  }
  // Sent after the move, so TBM_GETPOS already answers with the new position, and also when the
  // thumb was at its end and did not move. The 0 is no position; the parent has to ask for it.
  Tell(t, code, 0);
}

// Keys that do not move the thumb give -1, which callers must test before narrowing to WORD.
int KeyCode(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    default: return -1;
  }
}

LRESULT Mouse(HWND t, TrackState* s, UINT message, LPARAM at) {
  const Geometry g = Layout(t);
  const long x = GET_X_LPARAM(at);
  switch (message) {
    case WM_LBUTTONDOWN: {
      SetFocus(t);
      const long thumb = XOf(g, *s, s->pos);
      if (x >= thumb - kThumbWidthPixels / 2 && x <= thumb + kThumbWidthPixels / 2) {
        s->dragging = true;
        // Keeps the thumb from jumping to the pointer. Pressed at 61 with the centre at 58, grab
        // is 3; moving to 71 then places the centre by x = 68.
        s->grab = x - thumb;
        SetCapture(t);
      } else {
        Step(t, s, x < thumb ? TB_PAGEUP : TB_PAGEDOWN);
        Tell(t, TB_ENDTRACK, 0);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging) {
        const long before = s->pos;
        MoveTo(t, s, PosAt(g, *s, x - s->grab));
        // Pointer moves too small to change the position are not reported.
        if (s->pos != before) Tell(t, TB_THUMBTRACK, s->pos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (!s->dragging) return 0;
      // Cleared before the capture is released, so the drag is already over when WM_CAPTURECHANGED
      // arrives.
      s->dragging = false;
      ReleaseCapture();
      Tell(t, TB_THUMBPOSITION, s->pos);
      Tell(t, TB_ENDTRACK, 0);
      return 0;
    default: return 0;
  }
}

// TBM_SETRANGE packs both ends as signed 16-bit words.
long Signed16(uintptr_t word) { return static_cast<int16_t>(word & 0xFFFF); }

}  // namespace

LRESULT TrackbarProc(HWND t, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = State<TrackState>(t);
  if (message == WM_CREATE) {
    KeepState(t, std::make_unique<TrackState>());
    return 0;
  }
  if (s == nullptr) return DefWindowProc(t, message, wParam, lParam);
  const auto setRange = [&](long min, long max) {
    s->min = min, s->max = max;
    // A new range resets the page to a fifth of it, at least 1 (a range of 3 would give 0), so
    // TBM_SETPAGESIZE must come after the range.
    s->page = std::max<long>(1, (s->max - s->min) / kPageFraction);
    s->pos = std::clamp(s->pos, s->min, std::max(s->min, s->max));
    // For the range messages, wParam is the redraw flag.
    if (wParam) InvalidateWindow(t);
    return 0;
  };
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: PaintWith(t, Paint); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return Mouse(t, s, message, lParam);
    case WM_CAPTURECHANGED: s->dragging = false; return 0;
    case WM_MOUSEWHEEL: {
      // Whole notches count; a smaller delta divides to 0 and does nothing. Turning the wheel up
      // lowers the position, and several notches in one message share a single TB_ENDTRACK.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      for (int i = 0; i < std::abs(notches); ++i) Step(t, s, notches > 0 ? TB_LINEUP : TB_LINEDOWN);
      if (notches != 0) Tell(t, TB_ENDTRACK, 0);
      return 0;
    }
    case WM_KEYDOWN:
      if (KeyCode(wParam) < 0) return 0;
      // A held key repeats WM_KEYDOWN and steps each time, while TB_ENDTRACK waits for the
      // release.
      s->keyHeld = true;
      Step(t, s, static_cast<WORD>(KeyCode(wParam)));
      return 0;
    case WM_KEYUP:
      if (KeyCode(wParam) >= 0 && s->keyHeld) Tell(t, TB_ENDTRACK, 0);
      s->keyHeld = false;
      return 0;
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS: MoveTo(t, s, static_cast<long>(lParam)); return 0;
    case TBM_SETRANGE:
      // The low word is min and the high word max; 0xFFFB reads as -5.
      return setRange(Signed16(static_cast<uintptr_t>(lParam)), Signed16(static_cast<uintptr_t>(lParam) >> 16));
    case TBM_SETRANGEMIN: return setRange(static_cast<long>(lParam), s->max);
    case TBM_SETRANGEMAX: return setRange(s->min, static_cast<long>(lParam));
    case TBM_SETTICFREQ:
      s->ticFrequency = static_cast<long>(wParam);
      InvalidateWindow(t);
      return 0;
    case TBM_GETNUMTICS: return NumTicks(t, *s);
    // The size messages return the value they replace.
    case TBM_SETPAGESIZE: return std::exchange(s->page, static_cast<long>(lParam));
    case TBM_SETLINESIZE: return std::exchange(s->line, static_cast<long>(lParam));
    default: return ControlDefault(t, message, wParam, lParam);
  }
}

}  // namespace plat::ui
