// The controls' look: system colours, 3D edges, focus rectangles, text in a rectangle, and the
// colour question each control asks its parent before it paints.
#pragma once
#include <string>
#include <string_view>

#include "platform/gdi.h"
#include "platform/win_types.h"

namespace plat::ui {

void Fill(HDC dc, const RECT& r, COLORREF colour);
// A frame one pixel wide: top and left in one colour, bottom and right in the other.
void Frame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
// The two-pixel 3D edges: a raised one (buttons, thumbs) and a sunken one (fields, boxes).
void RaisedEdge(HDC dc, const RECT& r);
void SunkenEdge(HDC dc, const RECT& r);
// The dotted focus rectangle.
void FocusRect(HDC dc, const RECT& r);
RECT Inset(RECT r, long by);

enum class Align { Left, Centre, Right };
// Text in the dc's text colour, placed in r by align and centred vertically (or from the top).
// A label's "&" marks the next character as its key, drawn underlined ("&&" is one "&").
void Text(HDC dc, HFONT font, const RECT& r, std::string_view text, Align align, bool vcentre = true);
void Label(HDC dc, HFONT font, const RECT& r, std::string_view text, Align align, bool vcentre = true);
// A label's text as shown, without its key marks.
std::string ShownLabel(std::string_view text);
SIZE TextSize(HDC dc, HFONT font, std::string_view text);
// The font's line height in pixels.
int LineHeight(HFONT font);
COLORREF TextColour(HDC dc);

// Sends WM_CTLCOLOR... to the control's parent with the dc set to the default colours first,
// and returns the brush to paint the background with (the default one when the parent gives
// none).
HBRUSH AskColours(HWND control, HDC dc, UINT message);

}  // namespace plat::ui
