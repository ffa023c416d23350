// Drawing, a GDI subset: device contexts on surfaces, windows and metafiles; brushes, fonts,
// rectangle fills, text, stretched 32-bit pixel blocks, and the metafile recorder.
// Handles are checked on every call: a stale or foreign handle fails the call, never crashes.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/region.h"
#include "platform/win_types.h"

namespace plat {

struct BrushObject;
struct FontObject;
struct MetafileObject;

}  // namespace plat

using HGDIOBJ = void*;  // any brush, font or region handle
using HBRUSH = plat::BrushObject*;
using HFONT = plat::FontObject*;
using HENHMETAFILE = plat::MetafileObject*;

// Stock objects, by their well-known numbers.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int SYSTEM_FONT = 13;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment flags.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Stretch modes; every mode samples the nearest pixel here.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Mapping modes; only MM_TEXT (one unit a pixel, y down) is offered.
constexpr int MM_TEXT = 1;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr int GDI_ERROR = -1;

namespace plat {

// Device contexts. A window's draws into its client area on the desktop (platform/display.h)
// and is shown when released, unless a full-screen display holds the window (its pages are
// what the window shows then); a surface's comes from Surface::GetDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Painting a window: the window's context over its whole client area; BeginPaint also marks
// the window as painted.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = 0;
  RECT rcPaint{};
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
bool EndPaint(HWND window, const PAINTSTRUCT* paint);
// Whether the handle is a live device context.
bool IsDeviceContext(HDC dc);

HGDIOBJ GetStockObject(int which);
HBRUSH CreateSolidBrush(COLORREF colour);
// A font by face name and pixel height: "Times New Roman" is the serif face, every other name
// the sans face. A positive height is the character cell (ascent plus descent), a negative one
// the em height, 0 a default of 16. A font whose files cannot be found still gives a handle
// (the error is written once to stderr) and text drawn with it is skipped.
HFONT CreateFont(int height, std::string_view faceName);
// Brushes, fonts and regions. Stock objects are not deleted. False for an object that is
// selected into a device context, is unknown or already gone.
bool DeleteObject(HGDIOBJ object);
// Selects a brush or a font; returns the one it replaces (nullptr on failure). Regions are
// selected with SelectClipRgn.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Fills with a brush (the hollow brush fills nothing); false for a bad brush or context.
bool FillRect(HDC dc, const RECT* rect, HBRUSH brush);

COLORREF SetTextColor(HDC dc, COLORREF colour);  // returns the previous colour
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);          // TRANSPARENT or OPAQUE; returns the previous, 0 on failure
UINT SetTextAlign(HDC dc, UINT align);    // returns the previous, GDI_ERROR on failure
int SetStretchBltMode(HDC dc, int mode);  // returns the previous, 0 on failure
int SetMapMode(HDC dc, int mode);         // returns the previous, 0 on failure
// Limits drawing to the region (copied), in the context's coordinates; nullptr removes it.
// Returns the kind of the resulting clip region, RGN_ERROR on failure.
int SelectClipRgn(HDC dc, HRGN region);

// Draws text with the selected font and colour at (x, y), placed by the text alignment.
bool TextOut(HDC dc, int x, int y, const char* text, int length);
bool GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size);

// A block of 32-bit pixels (0x00RRGGBB words): height above 0 is stored bottom-up, below 0
// top-down. Only BI_RGB at 32 bits per pixel is drawn.
struct BitmapInfo {
  long width = 0;
  long height = 0;
  WORD bitCount = 32;
};
// Stretches the source rectangle of the block onto the destination rectangle; returns the
// number of lines drawn, 0 on failure.
int StretchDIBits(HDC dc, int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BitmapInfo& info);

// The metafile recorder: a context that records the calls above instead of drawing. Closing
// gives a metafile whose frame is the bounding box of everything recorded (fills with the
// hollow brush count, which is how a caller fixes the frame); playing it scales that frame
// onto a rectangle of another context.
HDC CreateEnhMetaFile();
HENHMETAFILE CloseEnhMetaFile(HDC dc);
bool PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
bool DeleteEnhMetaFile(HENHMETAFILE metafile);

}  // namespace plat
