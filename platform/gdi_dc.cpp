// Device contexts: on surfaces and windows, their state, rectangle fills and clipping.
#include <algorithm>
#include <utility>

#include "platform/gdi_internal.h"
#include "platform/sdl/display_internal.h"
#include "platform/sdl/present.h"
#include "platform/window.h"

namespace plat {
namespace {

// Fills rectangles on surfaces and windows and keeps each device context's colours, modes and
// clip. Calls that take a context handle resolve it through gdi::Context and fail on a dead one.
// FillRect passes its rectangle to DrawableParts, which cuts it and shifts it to surface
// coordinates, and FillSpan and PutPixel write the result; on a recording context it stores a
// replayable call instead. A window's context from GetDC or BeginPaint must go back through
// ReleaseDC or EndPaint, which present the drawing and free the context.
bool IntersectRect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Right and bottom edges are exclusive, so rectangles that merely touch share nothing. In that
  // case out stays unwritten.
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

// A parent paints over its children's places, so they paint again after it.
void InvalidateShownChildren(HWND window) {
  for (HWND child : GetChildWindows(window)) {
    // A hidden child is skipped together with everything below it.
    if (!IsWindowVisible(child)) continue;
    InvalidateWindow(child);
    InvalidateShownChildren(child);
  }
}

}  // namespace

namespace gdi {

HDC NewContext(std::unique_ptr<DeviceContextImpl> dc) {
  dc->font = gdi::SystemFont();
  dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The counts keep DeleteObject from freeing a selected object. DestroyDC and SelectObject take
  // them back.
  ++dc->font->selections;
  ++dc->brush->selections;
  DeviceContextImpl* raw = dc.release();
  RegisterContext(raw);
  return raw;
}

// The context borrows the surface without owning it, so the surface must outlive the context.
HDC CreateSurfaceDC(Surface* surface) {
  auto dc = std::make_unique<DeviceContextImpl>();
  dc->surface = surface;
  dc->bounds = RECT{0, 0, surface->Width(), surface->Height()};
  return NewContext(std::move(dc));
}

void DestroyDC(HDC hdc) {
  DeviceContextImpl* dc = Context(hdc);
  if (dc == nullptr) return;
  // The handle leaves the live set before the memory goes, so a second release finds no context
  // and fails.
  ForgetContext(dc);
  if (dc->brush != nullptr) --dc->brush->selections;
  if (dc->font != nullptr) --dc->font->selections;
  delete dc;
}

// With origin (100, 50) and bounds {0, 0, 640, 480}, the rectangle {-5, 0, 20, 10} is cut to {0,
// 0, 20, 10} and comes out as {100, 50, 120, 60}. An empty result means there is nothing to draw.
std::vector<RECT> DrawableParts(const DeviceContextImpl& dc, const RECT& r) {
  std::vector<RECT> parts;
  RECT inBounds;
  if (dc.surface == nullptr || !IntersectRect(r, dc.bounds, &inBounds)) return parts;
  if (dc.clip) {
    parts = dc.clip->Intersect(Region(inBounds)).Rects();
  } else {
    parts.push_back(inBounds);
  }
  const RECT surfaceArea{0, 0, dc.surface->Width(), dc.surface->Height()};
  std::vector<RECT> out;
  for (RECT p : parts) {
    p = RECT{p.left + dc.origin.x, p.top + dc.origin.y, p.right + dc.origin.x, p.bottom + dc.origin.y};
    RECT cut;
    // The second cut is needed because a window may reach past the desktop's edge, and PutPixel
    // checks no bounds.
    if (IntersectRect(p, surfaceArea, &cut)) out.push_back(cut);
  }
  return out;
}

void PutPixel(Surface& surface, long x, long y, uint32_t pixel) {
  const int bytes = surface.Format().BytesPerPixel();
  uint8_t* p = surface.Pixels() + y * surface.Pitch() + x * bytes;
  // The lowest byte goes first: a two-byte pixel 0xF800 is stored as 00 F8.
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(pixel >> (8 * i));
}

void FillSpan(Surface& surface, long y, long x0, long x1, uint32_t pixel) {
  for (long x = x0; x < x1; ++x) PutPixel(surface, x, y, pixel);
}

// A COLORREF holds red in its low byte, so 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
uint32_t PackColourRef(const PixelFormat& format, COLORREF c) {
  return PackColour(format, static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                    static_cast<uint8_t>((c >> 16) & 0xFF));
}

void GrowFrame(DeviceContextImpl& dc, const RECT& r) {
  MetafileObject& m = *dc.recording;
  // The first rectangle is taken as it is; merging it with the zeroed frame would pull the frame
  // to (0, 0).
  if (!m.hasFrame) {
    m.frame = r;
    m.hasFrame = true;
    return;
  }
  m.frame.left = std::min(m.frame.left, r.left);
  m.frame.top = std::min(m.frame.top, r.top);
  m.frame.right = std::max(m.frame.right, r.right);
  m.frame.bottom = std::max(m.frame.bottom, r.bottom);
}

}  // namespace gdi

HDC GetDC(HWND window) {
  RECT client{};
  POINT origin{};
  if (window == nullptr || !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return nullptr;
  std::shared_ptr<Surface> desktop = sdl::DesktopSurface();
  if (!desktop) return nullptr;
  auto dc = std::make_unique<DeviceContextImpl>();
  dc->surface = desktop.get();
  // Shared ownership keeps the desktop surface alive until this context is destroyed, so the raw
  // pointer above stays valid.
  dc->keepAlive = std::move(desktop);
  dc->origin = origin;
  dc->bounds = client;
  dc->window = window;
  return gdi::NewContext(std::move(dc));
}

int ReleaseDC(HWND window, HDC hdc) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || dc->window == nullptr || dc->window != window) return 0;
  // What was drawn shows at once, as on a desktop that windows draw on directly.
  if (IsWindow(window) && dc->keepAlive && !sdl::HeldFullScreen(window)) {
    // Presenting comes before DestroyDC because the context holds the surface reference used here.
    // If the window is already gone, only the context is freed.
    sdl::PresentDesktopToWindow(window, *dc->keepAlive);
  }
  gdi::DestroyDC(hdc);
  return 1;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  HDC dc = GetDC(window);
  // A failed start leaves the window invalid and paint->hdc null, so a matching EndPaint returns
  // false.
  if (dc == nullptr) return nullptr;
  GetClientRect(window, &paint->rcPaint);
  // A zero reply means the window did not erase its background, which leaves the erasing to the
  // painter.
  paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  ValidateWindow(window);
  InvalidateShownChildren(window);
  paint->hdc = dc;
  return dc;
}

bool EndPaint(HWND window, const PAINTSTRUCT* paint) { return paint != nullptr && ReleaseDC(window, paint->hdc) == 1; }

bool FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  BrushObject* b = gdi::Brush(brush);
  if (dc == nullptr || b == nullptr || rect == nullptr) return false;
  if (dc->recording) {
    // A hollow brush still widens the frame, although it adds no record.
    gdi::GrowFrame(*dc, *rect);
    if (b->hollow) return true;
    const RECT r = *rect;
    const COLORREF colour = b->colour;
    // The record holds copies of the rectangle and colour, so the caller may delete the brush
    // before playback. Each playback makes its own brush and deletes it.
    dc->recording->records.push_back([r, colour](HDC target, const MetafileMapping& map) {
      HBRUSH temp = CreateSolidBrush(colour);
      const RECT mapped{map.X(r.left), map.Y(r.top), map.X(r.right), map.Y(r.bottom)};
      FillRect(target, &mapped, temp);
      DeleteObject(temp);
    });
    return true;
  }
  if (b->hollow || dc->surface == nullptr) return true;
  const uint32_t pixel = gdi::PackColourRef(dc->surface->Format(), b->colour);
  for (const RECT& part : gdi::DrawableParts(*dc, *rect)) {
    for (long y = part.top; y < part.bottom; ++y) gdi::FillSpan(*dc->surface, y, part.left, part.right, pixel);
  }
  return true;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr) return CLR_INVALID;
  // Masking the top byte keeps a stored colour from ever equalling CLR_INVALID, so the returned
  // previous colour cannot be mistaken for a failure.
  return std::exchange(dc->textColour, colour & 0xFFFFFF);
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr) return CLR_INVALID;
  return std::exchange(dc->bkColour, colour & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  // Zero is a valid alignment (left and top), so failure needs a separate value.
  if (dc == nullptr) return static_cast<UINT>(GDI_ERROR);
  return std::exchange(dc->textAlign, align);
}

int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->stretchMode, mode);
}

int SetMapMode(HDC hdc, int mode) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr || mode != MM_TEXT) return 0;
  return std::exchange(dc->mapMode, mode);
}

int SelectClipRgn(HDC hdc, HRGN region) {
  DeviceContextImpl* dc = gdi::Context(hdc);
  if (dc == nullptr) return RGN_ERROR;
  if (region == nullptr) {
    dc->clip.reset();
    if (dc->recording) {
      dc->recording->records.push_back([](HDC target, const MetafileMapping& map) {
        // Playback returns to the target's base clip rather than to no clip, so a metafile cannot
        // draw outside its playback rectangle.
        if (DeviceContextImpl* t = gdi::Context(target)) t->clip = map.baseClip;
      });
    }
    return SIMPLEREGION;
  }
  const Region* r = RegionOf(region);
  if (r == nullptr) return RGN_ERROR;
  // The context keeps its own copy, so later changes to the region object do not affect the clip.
  dc->clip = *r;
  if (dc->recording) {
    const Region copy = *r;
    dc->recording->records.push_back([copy](HDC target, const MetafileMapping& map) {
      if (DeviceContextImpl* t = gdi::Context(target)) {
        Region mapped = MapRegion(copy, map);
        t->clip = map.baseClip ? mapped.Intersect(*map.baseClip) : mapped;
      }
    });
  }
  if (r->IsEmpty()) return NULLREGION;
  return r->Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace plat
