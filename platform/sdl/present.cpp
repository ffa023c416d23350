// Presentation into SDL: one renderer and one streaming texture per SDL window.
#include "platform/sdl/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/sdl/display_internal.h"
#include "platform/sdl/present_expand.h"
#include "platform/sdl/present_renderer.h"
#include "platform/sdl/window_internal.h"
#include "platform/time.h"
#include "platform/window.h"

namespace plat::sdl {
namespace {

struct WindowOutput {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Uint32 pageFormat = 0;     // the format of the pages shown
  Uint32 textureFormat = 0;  // the window's own, or the pages' when they cannot expand into it
  int width = 0, height = 0;
  bool failed = false;    // no renderer could be made: stop trying for this window
  bool software = false;  // the renderer draws into the window's own surface
};

std::mutex g_outputsMutex;
std::map<SDL_Window*, WindowOutput> g_outputs;

// The desktop's part that a window's surface holds instead of the desktop (Surface::HoldShownPart):
// the window's surface rows are the very bytes the desktop would have, copied from the page shown.
struct HeldPart {
  Surface* desktop = nullptr;
  SDL_Window* native = nullptr;
  const uint8_t* rows = nullptr;  // the part's top-left pixel in the window's surface
  long pitch = 0;
};
HeldPart g_held;

// Copies the held part into the desktop (its fetch, called through Surface::FetchShownPart).
void FetchHeldPart(Surface& desktop) {
  const HeldPart held = g_held;
  g_held = HeldPart{};
  if (held.desktop != &desktop) return;
  const RECT& r = desktop.ShownPart();
  const int bytes = desktop.Format().BytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(r.right - r.left) * bytes;
  uint8_t* to = desktop.Pixels() + r.top * desktop.Pitch() + r.left * bytes;
  for (long y = 0; y < r.bottom - r.top; ++y) {
    uint8_t* row = to + y * desktop.Pitch();
    const uint8_t* from = held.rows + y * held.pitch;
    // A window's surface holds 32-bit rows: a desktop of another depth had its own expanded.
    if (Expands(desktop.Format().depth))
      ContractRow(reinterpret_cast<const uint32_t*>(from), row, static_cast<int>(r.right - r.left),
                  desktop.Format().depth);
    else
      std::memcpy(row, from, rowBytes);
  }
}

// Before anything else draws into the window or its surface goes: the desktop takes the part back.
void ReleaseHeldPart(SDL_Window* native) {
  if (g_held.desktop != nullptr && g_held.native == native) g_held.desktop->FetchShownPart();
}

// A change of a window may make SDL remake its surface (the renderer asks for it as soon as it
// hears of a new size), and the held part goes with the old one: the desktop takes it back as
// the event comes, before the renderer's own watch, which is added after this one.
int WatchHeldWindow(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT || g_held.desktop == nullptr) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MOVED: return 1;
    default: break;
  }
  if (SDL_GetWindowFromID(event->window.windowID) == g_held.native) ReleaseHeldPart(g_held.native);
  return 1;
}

// Where ShowInWindowSurface put the page's rows when it copied them as they are.
struct RowsShown {
  const uint8_t* rows = nullptr;
  long pitch = 0;
};

// A renderer for the window, which stays where it stood: an OpenGL renderer makes the native
// window anew, and X places the new one at the screen's corner.
SDL_Renderer* CreateRendererInPlace(SDL_Window* native) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(native, &x, &y);
  SDL_Renderer* renderer = CreateWindowRenderer(native);
  int nowX = 0, nowY = 0;
  SDL_GetWindowPosition(native, &nowX, &nowY);
  if (nowX != x || nowY != y) SDL_SetWindowPosition(native, x, y);
  return renderer;
}

// The window's own format when the renderer takes it as a texture and the page expands into
// it, so that SDL has nothing to convert; else the page's own format.
Uint32 TextureFormatFor(SDL_Window* native, SDL_Renderer* renderer, const PixelFormat& page) {
  const Uint32 pageFormat = SdlFormatOf(page);
  const Uint32 window = SDL_GetWindowPixelFormat(native);
  if (!Expands(page.depth) || (window != SDL_PIXELFORMAT_RGB888 && window != SDL_PIXELFORMAT_ARGB8888))
    return pageFormat;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return pageFormat;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == window) return window;
  }
  return pageFormat;
}

// The texture of a window, remade when the format or size changes; nullptr when the window
// cannot show anything (dummy drivers included).
WindowOutput* OutputFor(SDL_Window* native, const PixelFormat& page, int width, int height) {
  const Uint32 format = SdlFormatOf(page);
  WindowOutput& out = g_outputs[native];
  if ((out.renderer != nullptr || out.failed) && SDL_GetRenderer(native) != out.renderer) {
    // The SDL window went away and another took its address: its renderer went with it.
    out = WindowOutput{};
  }
  if (out.failed) return nullptr;
  if (out.renderer == nullptr) {
    // Every renderer is made here, so this watch comes before any renderer's.
    static const int watching = (SDL_AddEventWatch(WatchHeldWindow, nullptr), 1);
    (void)watching;
    out.renderer = SDL_GetRenderer(native);
    if (out.renderer == nullptr) out.renderer = CreateRendererInPlace(native);
    if (out.renderer == nullptr) {
      out.failed = true;
      return nullptr;
    }
    SDL_RendererInfo info;
    out.software = SDL_GetRendererInfo(out.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (out.texture == nullptr || out.pageFormat != format || out.width != width || out.height != height) {
    if (out.texture != nullptr) SDL_DestroyTexture(out.texture);
    out.textureFormat = TextureFormatFor(native, out.renderer, page);
    out.texture = SDL_CreateTexture(out.renderer, out.textureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    out.pageFormat = format;
    out.width = width;
    out.height = height;
    if (out.texture == nullptr) return nullptr;
    // The page is opaque: an alpha byte in the texture must not make SDL blend it.
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_NONE);
  }
  return &out;
}

// The page's rows into pixels of the given format: copied when it is the page's own, else
// expanded (see TextureFormatFor).
// True when every pixel can be had back from the rows written.
bool WriteRows(const PageView& part, Uint32 format, uint8_t* pixels, int pitch) {
  if (format == SdlFormatOf(part.format)) {
    CopyPageRows(part, pixels, pitch);
    return true;
  }
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  return ExpandPageRows(part, pixels, pitch, alpha ? WindowAlpha::kOpaque : WindowAlpha::kNone);
}

// A software renderer would only copy the texture into the window's surface: when that surface
// is the texture's size and takes the page's rows, they go there at once, one copy fewer.
// False when the texture must carry them (the renderer then scales or converts).
bool ShowInWindowSurface(SDL_Window* native, const WindowOutput& out, const PageView& part, const SDL_Rect& visible,
                         int width, int height, RowsShown* shown) {
  SDL_Surface* surface = SDL_GetWindowSurface(native);
  if (surface == nullptr || surface->w != width || surface->h != height) return false;
  const Uint32 format = surface->format->format;
  if (format != out.textureFormat || SDL_BYTESPERPIXEL(format) != 4) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* pixels = static_cast<uint8_t*>(surface->pixels) + visible.y * surface->pitch + visible.x * 4;
  const bool whole = WriteRows(part, format, pixels, surface->pitch);
  // A surface that needs locking may move its pixels; only one that does not keeps them put.
  // Expanded rows are held too when every pixel comes back from them as it was.
  if (whole && !SDL_MUSTLOCK(surface)) *shown = RowsShown{pixels, surface->pitch};
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_RenderPresent(out.renderer);
  return true;
}

// Shows the view; *shown (when not null) tells where the window's surface took its rows as
// they are, when it did.
void Show(HWND window, const PageView& view, bool scaleToWindow, POINT clientOffset, RowsShown* shown = nullptr) {
  SDL_Window* native = NativeWindow(window);
  const Uint32 format = SdlFormatOf(view.format);
  if (native == nullptr || format == 0) return;
  ReleaseHeldPart(native);
  RowsShown unused;
  if (shown == nullptr) shown = &unused;
  // Unscaled views land in a texture of the whole top-level client area, so a child window
  // or a partly visible window updates only its own part of it.
  int width = view.width, height = view.height;
  POINT at{0, 0};
  if (!scaleToWindow) {
    SDL_GetWindowSize(native, &width, &height);
    const POINT childOrigin = ClientOriginInTopLevel(window);
    at = POINT{clientOffset.x + childOrigin.x, clientOffset.y + childOrigin.y};
  }
  std::lock_guard<std::mutex> lock(g_outputsMutex);
  WindowOutput* out = OutputFor(native, view.format, width, height);
  if (out == nullptr) return;
  SDL_Rect area{static_cast<int>(at.x), static_cast<int>(at.y), view.width, view.height};
  SDL_Rect whole{0, 0, width, height};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&area, &whole, &visible)) return;
  PageView part = view;
  part.pixels += (visible.y - area.y) * view.pitch + (visible.x - area.x) * view.format.BytesPerPixel();
  part.width = visible.w;
  part.height = visible.h;
  if (out->software && ShowInWindowSurface(native, *out, part, visible, width, height, shown)) {
    // Only the whole view counts as held.
    if (part.width != view.width || part.height != view.height) *shown = RowsShown{};
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(out->texture, &visible, &pixels, &pitch) != 0) return;
  WriteRows(part, out->textureFormat, static_cast<uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(out->texture);
  // The texture (copied without blending) covers the whole output: clearing the output first
  // would only be written over.
  SDL_RenderCopy(out->renderer, out->texture, nullptr, nullptr);
  SDL_RenderPresent(out->renderer);
}

}  // namespace

uint32_t SdlFormatOf(const PixelFormat& format) {
  switch (format.depth) {
    case 15: return SDL_PIXELFORMAT_RGB555;
    case 16: return SDL_PIXELFORMAT_RGB565;
    case 24: return SDL_PIXELFORMAT_BGR24;  // bytes B, G, R in memory
    case 32: return SDL_PIXELFORMAT_RGB888;
    default: return 0;
  }
}

void CopyPageRows(const PageView& view, uint8_t* dst, long dstPitch) {
  // A page is drawn from its top down, so its last rows are the ones the cache still holds:
  // they are copied first, before the copy's own traffic pushes them out.
  constexpr size_t kChunkBytes = 64 * 1024;
  const size_t rowBytes = static_cast<size_t>(view.width) * view.format.BytesPerPixel();
  if (static_cast<long>(rowBytes) == view.pitch && view.pitch == dstPitch) {
    for (size_t end = rowBytes * view.height; end > 0;) {
      const size_t chunk = std::min(end, kChunkBytes);
      end -= chunk;
      std::memcpy(dst + end, view.pixels + end, chunk);
    }
    return;
  }
  for (int y = view.height - 1; y >= 0; --y) std::memcpy(dst + y * dstPitch, view.pixels + y * view.pitch, rowBytes);
}

void CountPresentedFrame() {
  VirtualClockFrame();
  CaptureFrame(PageView{});
}

void PresentPage(HWND window, const PageView& view, bool scaleToWindow, POINT clientOffset) {
  VirtualClockFrame();
  CaptureFrame(view);
  if (window != nullptr) Show(window, view, scaleToWindow, clientOffset);
}

namespace {

// The window's client area on the desktop surface, and where it lies in the client area.
bool DesktopRectOf(HWND window, const Surface& desktop, RECT* onDesktop, POINT* offset) {
  RECT client{};
  POINT origin{};
  if (window == nullptr || !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return false;
  *onDesktop = RECT{std::max(origin.x, 0L), std::max(origin.y, 0L),
                    std::min(origin.x + client.right, static_cast<long>(desktop.Width())),
                    std::min(origin.y + client.bottom, static_cast<long>(desktop.Height()))};
  *offset = POINT{onDesktop->left - origin.x, onDesktop->top - origin.y};
  return onDesktop->left < onDesktop->right && onDesktop->top < onDesktop->bottom;
}

bool DesktopViewOf(HWND window, const Surface& desktop, PageView* view, POINT* offset) {
  RECT onScreen;
  if (!DesktopRectOf(window, desktop, &onScreen, offset)) return false;
  const int bytes = desktop.Format().BytesPerPixel();
  *view = PageView{desktop.Pixels() + onScreen.top * desktop.Pitch() + onScreen.left * bytes, desktop.Pitch(),
                   static_cast<int>(onScreen.right - onScreen.left), static_cast<int>(onScreen.bottom - onScreen.top),
                   desktop.Format()};
  return true;
}

}  // namespace

Display::Shown ShowDesktopPartFrom(HWND window, Surface& desktop, const RECT& onDesktop, const PageView& source) {
  RECT area;
  POINT offset{};
  if (NativeWindow(window) == nullptr || !DesktopRectOf(window, desktop, &area, &offset) ||
      area.left != onDesktop.left || area.top != onDesktop.top || area.right != onDesktop.right ||
      area.bottom != onDesktop.bottom || source.width != area.right - area.left ||
      source.height != area.bottom - area.top)
    return Display::Shown::kNo;
  // The part held before is written over whole, in the desktop and in the window alike.
  if (g_held.desktop == &desktop && g_held.native == NativeWindow(window)) {
    const RECT& old = desktop.ShownPart();
    if (old.left >= area.left && old.top >= area.top && old.right <= area.right && old.bottom <= area.bottom) {
      desktop.DropShownPart();
      g_held = HeldPart{};
    }
  }
  desktop.FetchShownPart();
  VirtualClockFrame();
  CaptureFrame(source);
  RowsShown shown;
  Show(window, source, /*scaleToWindow=*/false, offset, &shown);
  if (shown.rows == nullptr) return Display::Shown::kOnly;
  g_held = HeldPart{&desktop, NativeWindow(window), shown.rows, shown.pitch};
  desktop.HoldShownPart(area, FetchHeldPart);
  return Display::Shown::kHeld;
}

void ReleaseWindowPixels(SDL_Window* native) { ReleaseHeldPart(native); }

void PresentDesktopToWindow(HWND window, const Surface& desktop) {
  PresentDesktopToWindows(std::vector<HWND>{window}, desktop);
}

void PresentDesktopToWindows(const std::vector<HWND>& windows, const Surface& desktop) {
  bool counted = false;
  for (HWND window : windows) {
    PageView view;
    POINT offset{};
    if (!DesktopViewOf(window, desktop, &view, &offset)) continue;
    if (!counted) {
      VirtualClockFrame();
      CaptureFrame(view);
      counted = true;
    }
    Show(window, view, /*scaleToWindow=*/false, offset);
  }
  if (!counted) CountPresentedFrame();
}

std::vector<HWND> WindowsUnder(const RECT* screenRect) {
  std::vector<HWND> under;
  for (HWND window : TopLevelWindows()) {
    RECT client{};
    POINT origin{};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) continue;
    const bool meets =
        screenRect == nullptr || (origin.x < screenRect->right && screenRect->left < origin.x + client.right &&
                                  origin.y < screenRect->bottom && screenRect->top < origin.y + client.bottom);
    if (meets) under.push_back(window);
  }
  return under;
}

bool ReadWindowPixels(HWND window, std::vector<uint8_t>* rgb, int* width, int* height) {
  SDL_Window* native = NativeWindow(window);
  if (native == nullptr) return false;
  // The renderer may remake the window's surface as it reads it.
  ReleaseHeldPart(native);
  std::lock_guard<std::mutex> lock(g_outputsMutex);
  auto it = g_outputs.find(native);
  if (it == g_outputs.end() || it->second.renderer == nullptr) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(it->second.renderer, &w, &h) != 0 || w < 1 || h < 1) return false;
  rgb->resize(static_cast<size_t>(w) * h * 3);
  if (SDL_RenderReadPixels(it->second.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb->data(), w * 3) != 0) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace plat::sdl

namespace plat {

bool ReadWindowDrawing(HWND window, std::vector<uint8_t>* rgb, int* width, int* height) {
  std::shared_ptr<Surface> desktop = sdl::DesktopSurface();
  PageView view;
  POINT offset{};
  if (!desktop || rgb == nullptr || !sdl::DesktopViewOf(window, *desktop, &view, &offset)) return false;
  ConvertToRgb(view, rgb);
  *width = view.width;
  *height = view.height;
  return true;
}

}  // namespace plat
