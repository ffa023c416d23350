// Presentation: a page (or the desktop's part under a window) into the window's SDL
// streaming texture, shown scaled to the window; every presented frame advances the virtual
// clock and is offered to frame capture. The texture takes the window's own format, into which
// 15, 16 and 24-bit pages are expanded here (present_expand.h), so SDL converts nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/capture.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/win_types.h"

struct SDL_Window;

namespace plat::sdl {

// Shows view in the window: scaled to the whole client area, or unscaled at clientOffset in
// the client area. A null or vanished window (or no video output) shows nothing, but the
// frame is still counted and captured.
void PresentPage(HWND window, const PageView& view, bool scaleToWindow, POINT clientOffset = {});
// The window's client area as it lies on the desktop surface, presented unscaled.
void PresentDesktopToWindow(HWND window, const Surface& desktop);
// One frame shown in several windows: counted and captured once, for the first of them.
void PresentDesktopToWindows(const std::vector<HWND>& windows, const Surface& desktop);
// The top-level windows whose client areas meet a rectangle of the screen (all when nullptr),
// the top one first.
std::vector<HWND> WindowsUnder(const RECT* screenRect);
// A plain copy of source into the desktop at onDesktop, shown in the window straight from
// source when onDesktop is the window's whole client area on the desktop (the frame counted
// and captured as PresentDesktopToWindow counts it). Where the window's surface then holds the
// rows as they are, the desktop leaves that part to it (kHeld) and fetches it back before it
// is read or written; else the caller still copies into the desktop (kOnly). kNo: nothing done.
Display::Shown ShowDesktopPartFrom(HWND window, Surface& desktop, const RECT& onDesktop, const PageView& source);
// Before a window's native window goes: the desktop takes back the part its surface holds.
void ReleaseWindowPixels(SDL_Window* native);
// A frame that had nothing to show still advances the clock and the frame count.
void CountPresentedFrame();

// The page's rows into texture memory of the same format.
void CopyPageRows(const PageView& view, uint8_t* dst, long dstPitch);
// The SDL pixel format of a page format (0 for one SDL cannot show).
uint32_t SdlFormatOf(const PixelFormat& format);

// What the window shows now, as 8-bit RGB rows (tests check the texture format with it). False
// when the window has no renderer (nothing was presented yet, or no video output).
bool ReadWindowPixels(HWND window, std::vector<uint8_t>* rgb, int* width, int* height);

}  // namespace plat::sdl
