// The controls' classic look, drawn with the drawing family's fills and text.
#include "platform/control_paint.h"

#include <map>
#include <mutex>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi_internal.h"
#include "platform/window.h"

namespace plat {

// Draws the controls' classic look from a fixed colour table and one-colour fills. Edges and focus
// dots are built from Fill, and Label draws through Text and then adds the key's underline. A
// control calls AskColours before drawing text, because that sets the text colour on the dc which
// Text and the underline then use. Text and TextSize put back the font they replace, but the
// colours AskColours sets stay on the dc.
COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(192, 192, 192);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(0, 0, 0);
    case COLOR_3DLIGHT: return RGB(223, 223, 223);
    default: return RGB(0, 0, 0);
  }
}

// Each index gets one brush, made at its first request and shared by later callers, so a caller
// must not delete it. A brush that could not be made stays null in the map and is tried again at
// the next call.
HBRUSH GetSysColorBrush(int index) {
  static std::mutex mutex;
  // Kept for the whole run, like the stock objects; never destroyed, so none is lost at exit.
  static auto* brushes = new std::map<int, HBRUSH>;
  std::lock_guard lock(mutex);
  HBRUSH& b = (*brushes)[index];
  if (b == nullptr) b = CreateSolidBrush(GetSysColor(index));
  return b;
}

namespace ui {

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// Right and bottom lie just outside the rectangle, hence the "- 1" on those strips. They are drawn
// last, so the bottom-left and top-right corner pixels take the second colour.
void Frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Nothing stops the sides from crossing: 3 pixels wide inset by 2 gives right < left. Frame
// ignores such a rectangle.
RECT Inset(RECT r, long by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void RaisedEdge(HDC dc, const RECT& r) {
  Frame(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  Frame(dc, Inset(r, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void SunkenEdge(HDC dc, const RECT& r) {
  Frame(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  Frame(dc, Inset(r, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

// Dots sit on every second pixel counted from r's own left and top, so a side 5 pixels long has
// dots at 0, 2 and 4.
void FocusRect(HDC dc, const RECT& r) {
  const COLORREF ink = RGB(0, 0, 0);
  for (long x = r.left; x < r.right; x += 2) {
    Fill(dc, RECT{x, r.top, x + 1, r.top + 1}, ink);
    Fill(dc, RECT{x, r.bottom - 1, x + 1, r.bottom}, ink);
  }
  for (long y = r.top; y < r.bottom; y += 2) {
    Fill(dc, RECT{r.left, y, r.left + 1, y + 1}, ink);
    Fill(dc, RECT{r.right - 1, y, r.right, y + 1}, ink);
  }
}

SIZE TextSize(HDC dc, HFONT font, std::string_view text) {
  HGDIOBJ old = SelectObject(dc, font);
  SIZE s{};
  GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &s);
  if (old) SelectObject(dc, old);
  return s;
}

// Rasterises an empty string just to learn the font's ascent and descent. An unknown font or a
// failed raster gives 13, so layouts built on this still get a usable height.
int LineHeight(HFONT font) {
  const FontObject* f = gdi::Font(font);
  if (f == nullptr) return 13;
  TextRaster raster;
  if (!RasteriseText(f->face, f->height, "", &raster, nullptr)) return 13;
  return raster.ascent + raster.descent;
}

COLORREF TextColour(HDC dc) {
  const DeviceContextImpl* c = gdi::Context(dc);
  return c ? c->textColour : 0;
}

void Text(HDC dc, HFONT font, const RECT& r, std::string_view text, Align align, bool vcentre) {
  if (text.empty()) return;
  HGDIOBJ old = SelectObject(dc, font);
  SIZE s{};
  GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &s);
  long x = r.left;
  // A 40-pixel text in a 100-pixel rectangle starts 30 in. A text wider than r gives a negative
  // offset and hangs over on both sides, as nothing here clips it.
  if (align == Align::Centre) x = r.left + (r.right - r.left - s.cx) / 2;
  if (align == Align::Right) x = r.right - s.cx;
  const long y = vcentre ? r.top + (r.bottom - r.top - s.cy) / 2 : r.top;
  // Transparent mode keeps the background the control has already painted behind the glyphs.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
  TextOut(dc, static_cast<int>(x), static_cast<int>(y), text.data(), static_cast<int>(text.size()));
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  if (old) SelectObject(dc, old);
}

std::string ShownLabel(std::string_view text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the mark keeps the next character whatever it is, so "A&&B &C" becomes "A&B C". A
    // "&" at the very end has nothing to mark and is shown.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

void Label(HDC dc, HFONT font, const RECT& r, std::string_view text, Align align, bool vcentre) {
  const std::string shown = ShownLabel(text);
  Text(dc, font, r, shown, align, vcentre);
  size_t key = std::string_view::npos;
  // Here i walks the marked text and at the shown one, where a "&" and its successor count as one
  // character. In "A&&&B" the pair takes shown index 1 and the key B is found at 2, its place in
  // "A&B". The first key wins; later marks are dropped from the text but get no line.
  for (size_t i = 0, at = 0; i + 1 < text.size(); ++i, ++at) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') key = at;
    ++i;
    if (key != std::string_view::npos) break;
  }
  if (key == std::string_view::npos) return;
  const SIZE all = TextSize(dc, font, shown);
  // Measuring the text before the key and up to its end gives the line's two ends: widths of 12
  // and 19 underline pixels 12 to 18 of the text.
  const SIZE before = TextSize(dc, font, std::string_view(shown).substr(0, key));
  const SIZE upTo = TextSize(dc, font, std::string_view(shown).substr(0, key + 1));
  // This repeats the placement in Text and must change with it, or the line drifts from its
  // letter.
  long x = r.left;
  if (align == Align::Centre) x = r.left + (r.right - r.left - all.cx) / 2;
  if (align == Align::Right) x = r.right - all.cx;
  const long top = vcentre ? r.top + (r.bottom - r.top - all.cy) / 2 : r.top;
  const long underline = top + all.cy - 1;
  Fill(dc, RECT{x + before.cx, underline, x + upTo.cx, underline + 1}, TextColour(dc));
}

HBRUSH AskColours(HWND control, HDC dc, UINT message) {
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  const bool enabled = IsWindowEnabled(control);
  // The defaults go in before the parent is asked, so whatever colours it sets on the dc replace
  // them and last into the control's drawing.
  SetTextColor(dc, GetSysColor(enabled ? (field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT) : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
  HBRUSH fallback = GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
  HWND parent = GetParent(control);
  if (parent == nullptr) return fallback;
  auto answer = SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  HBRUSH brush = reinterpret_cast<HBRUSH>(answer);
  // An answer that is no known brush, such as 0 from a parent that ignores the message, falls back
  // to the system brush. The caller owns neither brush.
  return gdi::Brush(brush) ? brush : fallback;
}

}  // namespace ui
}  // namespace plat
