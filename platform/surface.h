// Surfaces: lockable images in one of the four pixel formats the engine draws in, with colour
// fills, blits (plain, stretched, colour-keyed, clipped), flip chains and a lost state.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win_types.h"

namespace plat {

class Clipper;
class Display;

// Copies the blits a DeferredBlits scope still holds (platform/surface_deferred.h).
void SettleDeferredBlits();

// Every operation's result. The engine tells these apart, so each has its own value and text.
enum class Result : int32_t {
  Ok = 0,
  SurfaceLost,    // the memory behind the surface is gone: Restore it, then redraw it
  StillDrawing,   // an earlier operation has not finished (never returned by this backend's blits)
  SurfaceBusy,    // the surface is locked (or its device context is out)
  InvalidRect,    // a rectangle lies outside the surface or is upside down
  InvalidObject,  // the surface, clipper or window is not usable for this call
  InvalidParams,  // an argument is out of range
  ExclusiveModeAlreadySet,
  OutOfMemory,
  NotLocked,    // Unlock without a Lock
  Unsupported,  // a mode or format this platform does not offer
  NoClipList,   // a clipper with neither a window nor a list
  Generic,      // any other failure of the system below
};

// A short text naming the result, for the engine's log.
const char* ResultText(Result r);
inline bool Succeeded(Result r) { return r == Result::Ok; }

// Bits per pixel and channel masks. 15 is a 16-bit word with a 5-5-5 layout, 24 is three bytes
// B, G, R in memory (0xRRGGBB read little-endian), 32 is 0x00RRGGBB.
struct PixelFormat {
  int depth = 0;  // 8, 15, 16, 24 or 32
  int bitsPerPixel = 0;
  uint32_t redMask = 0, greenMask = 0, blueMask = 0;
  int BytesPerPixel() const { return (bitsPerPixel + 7) / 8; }
  bool operator==(const PixelFormat&) const = default;
};

// The format of a depth: 15, 16, 24, 32, or 8 (palettised, only ever a desktop's).
PixelFormat FormatForDepth(int depth);
// Packs 8-bit r, g, b into a pixel value of the format (the value a fill takes).
uint32_t PackColour(const PixelFormat& format, uint8_t r, uint8_t g, uint8_t b);
// Unpacks a pixel value into 8-bit channels, the low bits filled from the high ones.
void UnpackColour(const PixelFormat& format, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b);
// The bits a colour-keyed copy tests: a pixel whose value masked by them is 0 is left out.
uint32_t ColourKeyMask(const PixelFormat& format);

// Where a surface would live on a machine with video memory; here only a label the engine logs.
enum class MemoryPlacement { Video, LocalVideo, System };

// Blit options: colour key 0 of the source (pixels of value 0 are not copied).
enum BltOptions : uint32_t {
  kBltPlain = 0,
  kBltSourceColourKey = 1,
};

class Surface {
public:
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  long Pitch() const { return pitch_; }  // bytes per row; may exceed width times bytes per pixel
  const PixelFormat& Format() const { return format_; }
  MemoryPlacement Placement() const { return placement_; }
  bool IsPrimary() const { return primary_; }

  // Locks the whole surface (rect NULL) or a rectangle; *bits points at its top-left pixel.
  // A locked surface refuses a second lock and every blit or fill with SurfaceBusy.
  Result Lock(const RECT* rect, void** bits, long* pitch);
  Result Unlock();
  bool IsLocked() const { return locked_; }

  // Fills the whole surface or a rectangle with a packed pixel value (see PackColour), through
  // the attached clipper when there is one. Filling a primary shows nothing by itself: the next
  // blit into it or flip presents.
  Result Fill(const RECT* rect, uint32_t pixel);
  // Copies src (srcRect NULL: all of it) onto this surface (dstRect NULL: all of it), stretched
  // with nearest sampling when the sizes differ, through the attached clipper when there is one.
  // The two surfaces must have the same format. A blit into a primary presents it.
  Result Blt(const RECT* dstRect, Surface& src, const RECT* srcRect, uint32_t options = kBltPlain);

  // While set, blits and fills into this surface are checked and answered as ever but copy
  // nothing: its caller knows that every pixel will be drawn over before anything reads it.
  // Locks and device contexts still write. Only a surface without a clipper that is not a
  // primary skips its copies, since those are the ones whose answers need no copy.
  void SetDrawnOver(bool drawnOver) { drawnOver_ = drawnOver; }
  bool IsDrawnOver() const { return drawnOver_; }
  // Whether a plain Blt(&d, src, &s) would now write every pixel of d: both surfaces drawable,
  // one format, both rectangles on their surfaces, no clipper to cut d and no copy skipped.
  // Inline: the coverage check asks it for every tile of a layer.
  bool CopiesWhole(const RECT& d, const Surface& src, const RECT& s) const {
    RECT unused;
    return &src != this && Usable() == Result::Ok && src.Usable() == Result::Ok && src.format_ == format_ &&
           clipper_ == nullptr && !drawnOver_ && src.CheckRect(&s, &unused) && CheckRect(&d, &unused);
  }

  // Flip chains: the primary of a full-screen display owns its back buffers; Flip swaps the
  // pages (the memory, not a copy) and shows the new front page.
  Surface* BackBuffer() const { return back_; }
  Result Flip();

  // A lost surface refuses locks, fills and blits until Restore; its contents are undefined after.
  bool IsLost() const;
  Result Restore();
  // Test hook: the surface behaves from now on as if the display had taken its memory away.
  void MakeLost();

  // A clipper on the destination limits blits to its rectangles. A clipper that is destroyed
  // leaves every surface it was attached to without one.
  void SetClipper(Clipper* clipper);
  Clipper* GetClipper() const { return clipper_; }

  // A device context drawing into this surface (GDI subset, platform/gdi.h); SurfaceBusy while
  // the surface is locked. Release it with ReleaseDC before locking or blitting.
  Result GetDC(HDC* dc);
  Result ReleaseDC(HDC dc);

  // The bytes of the current page, for presentation, capture and tests (blits still deferred
  // are copied first, and a part held elsewhere is fetched).
  uint8_t* Pixels() {
    SettleDeferredBlits();
    FetchShownPart();
    return pixels_;
  }
  const uint8_t* Pixels() const {
    SettleDeferredBlits();
    FetchShownPart();
    return pixels_;
  }

  // A part of a primary that was shown straight from another surface, whose pixels what
  // showed it holds instead of this surface: fetch copies them in (through Pixels()) before
  // anything reads or writes this surface. One part at a time; holding another fetches the
  // last first unless dropped.
  using FetchPart = void (*)(Surface& surface);
  void HoldShownPart(const RECT& part, FetchPart fetch) {
    shownPart_ = part;
    fetchShown_ = fetch;
  }
  // Forgets the held part without fetching it: its pixels are about to be written over.
  void DropShownPart() { fetchShown_ = nullptr; }
  bool HoldsShownPart() const { return fetchShown_ != nullptr; }
  const RECT& ShownPart() const { return shownPart_; }
  void FetchShownPart() const {
    if (fetchShown_ == nullptr) return;
    const FetchPart fetch = fetchShown_;
    fetchShown_ = nullptr;
    fetch(const_cast<Surface&>(*this));
  }

protected:
  friend class Display;
  friend class CheckedSource;
  friend class SurfacePictures;
  friend Result CreateOffscreenSurface(int, int, const PixelFormat&, MemoryPlacement, std::unique_ptr<Surface>*, long);
  Surface(int width, int height, const PixelFormat& format, MemoryPlacement placement, long extraPitchBytes);

  // Page memory; a flip chain swaps these between its surfaces.
  std::vector<uint8_t> storage_;
  uint8_t* pixels_ = nullptr;

  int width_ = 0, height_ = 0;
  long pitch_ = 0;
  PixelFormat format_;
  MemoryPlacement placement_ = MemoryPlacement::System;
  bool primary_ = false;
  bool locked_ = false;
  bool lost_ = false;
  bool drawnOver_ = false;
  mutable FetchPart fetchShown_ = nullptr;
  RECT shownPart_{};
  Clipper* clipper_ = nullptr;
  Surface* back_ = nullptr;                      // next page of a flip chain
  std::vector<std::unique_ptr<Surface>> chain_;  // the back buffers, owned by the primary
  Display* display_ = nullptr;                   // the display that presents this surface
  HDC dc_ = nullptr;
  // Kept between calls so that blits and fills reuse their memory instead of allocating.
  std::vector<RECT> partsScratch_, clipScratch_;
  std::vector<uint8_t> snapshot_;

  // The rectangle (or whole surface) checked against the surface; false when out of bounds.
  // Inline: every blit asks it twice.
  bool CheckRect(const RECT* rect, RECT* out) const {
    if (rect == nullptr) {
      *out = RECT{0, 0, width_, height_};
      return true;
    }
    if (rect->left < 0 || rect->top < 0 || rect->right > width_ || rect->bottom > height_ ||
        rect->left >= rect->right || rect->top >= rect->bottom)
      return false;
    *out = *rect;
    return true;
  }
  // Why the surface cannot be drawn into now (lost, locked, device context out), or Ok.
  Result Usable() const {
    if (lost_) return Result::SurfaceLost;
    if (locked_ || dc_ != nullptr) return Result::SurfaceBusy;
    return Result::Ok;
  }
  // The rectangles of r a blit or fill may touch: r cut by the clipper's list and the surface.
  Result VisibleParts(const RECT& r, std::vector<RECT>* parts);
  // Whether a blit of s from src onto d may wait in an open DeferredBlits scope.
  bool Deferrable(const Surface& src, const RECT& s, const RECT& d) const;
  // A blit into a primary that its display showed straight from src: true when nothing is
  // left to do.
  bool ShownFrom(const Surface& src, const RECT& s, const RECT& d, bool keyed);
  // Whether a checked blit or fill may skip its copy (see SetDrawnOver).
  bool SkipsCopies() const { return drawnOver_ && clipper_ == nullptr && !primary_; }
  // Every page of this surface's flip chain, this one first.
  std::vector<Surface*> Pages();
};

// A free-standing surface (an off-screen image) that the engine or a test can create without a
// display. extraPitchBytes widens every row beyond width times bytes per pixel.
Result CreateOffscreenSurface(int width, int height, const PixelFormat& format, MemoryPlacement placement,
                              std::unique_ptr<Surface>* out, long extraPitchBytes = 0);

// A clip list: either the visible rectangles of a window (which it follows) or a set list, in
// screen coordinates for a primary, surface coordinates otherwise.
class Clipper {
public:
  Clipper() = default;
  Clipper(const Clipper&) = delete;
  Clipper& operator=(const Clipper&) = delete;
  ~Clipper();

  void SetWindow(HWND window) { window_ = window; }
  HWND Window() const { return window_; }
  void SetClipList(std::vector<RECT> rects) {
    rects_ = std::move(rects);
    hasList_ = true;
  }
  void ClearClipList() {
    rects_.clear();
    hasList_ = false;
  }
  // The rectangles blits are limited to: the set list when there is one, else the window's
  // client area in screen coordinates cut to the desktop.
  Result GetClipList(std::vector<RECT>* rects) const;

private:
  friend class Surface;
  HWND window_ = nullptr;
  std::vector<RECT> rects_;
  bool hasList_ = false;
  // The surfaces this clipper is attached to: a surface, such as the process-wide desktop, may
  // outlive the clipper its last user set on it.
  std::vector<Surface*> surfaces_;
};

}  // namespace plat
