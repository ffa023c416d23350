// The window the engine draws into: its screen rectangles, its clipper, its style and size
// across mode changes, recovery of lost surfaces, desktop-mode detection and the capability
// report.
#include <cstring>

#include "engine/device_list.h"
#include "engine/invalid_mode_notice.h"
#include "engine/log.h"
#include "engine/mode_list.h"
#include "engine/smart_region.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/time.h"
#include "platform/window.h"
#include "platform/window_siblings.h"

namespace {
// its_AutoDetectModeChange() asks for the desktop mode at most once in this many milliseconds;
// calls in between return at once.
constexpr uint32_t kModeCheckIntervalMs = 800;
constexpr uint32_t kRecoveryPauseMs = 100;
constexpr uint32_t kNoticeBlinkMs = 1000;
}  // namespace

// Works out where the picture goes: dst gets its place on the screen, src the matching part of the
// picture, and full the place before any clipping. In full screen all three are the render size at
// 0,0. In a window the area starts at the origin offset within the client area, moved to screen
// coordinates, and is cut to the surface. Returns 0, with dst and src empty, when nothing of it is
// left.
long VELDRAKON::its_GetClipRects(RECT* dst, RECT* src, RECT* full) {
  static RECT scratch;
  if (!dst) {
    VkLogError("[EXCEPTION] Could not generate rendering rects: invalid rect.");
    return 0;
  }
  // A caller may leave out src: the result then goes to the scratch rectangle, and the code below
  // can write through src without testing it.
  if (!src) src = &scratch;
  RECT fullRect;
  if (!its_Windowed) {
    *dst = *src = fullRect = RECT{0, 0, its_RenderWidth, its_RenderHeight};
    if (full) *full = fullRect;
    return 1;
  }
  POINT p{its_OriginX, its_OriginY};
  plat::ClientToScreen(its_RenderWindow, &p);
  *dst = RECT{p.x, p.y, p.x + its_RenderWidth, p.y + its_RenderHeight};
  fullRect = *dst;
  // Set before the cuts, so full keeps the unclipped place even when the call returns 0.
  if (full) *full = fullRect;
  *src = RECT{0, 0, its_RenderWidth, its_RenderHeight};
  // Cuts one axis to 0..limit and moves the source edge by the same amount, so the picture is
  // cropped and not squeezed. With a limit of 1024, a 640-wide area at -100 becomes dst 0..540 and
  // src 100..640; at 600 it becomes dst 600..1024 and src 0..424.
  auto cut = [](long* lo, long* hi, long* srcLo, long* srcHi, long limit) {
    if (*lo < 0) {
      // The high edge is exclusive: at 0 the last pixel lies at -1, so nothing shows.
      if (*hi < 1) return false;
      *srcLo += -*lo;
      *lo = 0;
    }
    if (*hi > limit) {
      if (*lo >= limit) return false;
      *srcHi -= *hi - limit;
      *hi = limit;
    }
    return true;
  };
  // A failed cut may leave the rectangles half changed, which is why both are emptied before the
  // return.
  if (!cut(&dst->left, &dst->right, &src->left, &src->right, its_SurfaceWidth) ||
      !cut(&dst->top, &dst->bottom, &src->top, &src->bottom, its_SurfaceHeight)) {
    *dst = *src = RECT{};
    return 0;
  }
  return 1;
}

namespace {

// A window's own region, moved to screen coordinates (a window region is held relative to the
// window's top-left corner); its kind, RGN_ERROR when the window has none.
int ShapeOnScreen(HWND window, SMARTREGION& into) {
  HRGN r = into.GetRgn();
  RECT box;
  const int kind = r ? plat::GetWindowRgn(window, r) : RGN_ERROR;
  // Without the window's rectangle the region cannot be moved to the screen, so this counts as
  // having no region; callers then refill the region with SetRgn() or give up on the window.
  if (kind == RGN_ERROR || !plat::GetWindowRect(window, &box)) return RGN_ERROR;
  plat::OffsetRgn(r, box.left, box.top);
  return kind;
}

// The two regions of the visible-region computation, made on first use and kept to the end.
SMARTREGION& VisibleRegion() {
  static SMARTREGION region;
  return region;
}
SMARTREGION& CoverRegion() {
  static SMARTREGION region;
  return region;
}

}  // namespace

// The part of the window that no window above it covers, in screen coordinates: its own region,
// or its client area when it has none, less the region (or rectangle) of every window above it.
HRGN VELDRAKON::its_GetTrueWindowRegion(HWND window) {
  // The handle returned at the end belongs to this shared region: a caller must not delete it, and
  // must copy what it wants to keep, because the next call overwrites it.
  SMARTREGION& visible = VisibleRegion();
  const int own = ShapeOnScreen(window, visible);
  if (own != SIMPLEREGION && own != COMPLEXREGION) {
    RECT client;
    POINT origin{0, 0};
    if (!plat::GetClientRect(window, &client) || !plat::ClientToScreen(window, &origin)) {
      VkLogError("[EXCEPTION] Could not get client rect of window: ");
      VkLogAppendWinError();
      return nullptr;
    }
    // GetClientRect() gives left and top as 0, so right and bottom are the client width and
    // height.
    if (!visible.SetRgn(origin.x, origin.y, origin.x + client.right, origin.y + client.bottom)) return nullptr;
  }
  SMARTREGION& cover = CoverRegion();
  // Each visible window above takes its shape out of what is left. One whose region and rectangle
  // both cannot be had is passed over and takes nothing away.
  for (HWND above : plat::WindowsAbove(window)) {
    if (!plat::IsWindowVisible(above)) continue;
    RECT r;
    // An empty window region is a window that shows nothing, so it covers nothing.
    if (ShapeOnScreen(above, cover) == RGN_ERROR && (!plat::GetWindowRect(above, &r) || !cover.SetRgn(r))) continue;
    // CombineRgn() allows the destination to be one of its sources, so the remainder is built up
    // in place. A fully covered window ends with an empty region, which is not an error: the
    // caller gets a handle and not nullptr.
    if (plat::CombineRgn(visible.GetRgn(), visible.GetRgn(), cover.GetRgn(), RGN_DIFF) == RGN_ERROR) {
      VkLogError("[EXCEPTION] Could not detect window visible region: ");
      VkLogAppendWinError();
      return nullptr;
    }
  }
  return visible.GetRgn();
}

// Hands its_Clipper the rectangles in which the window shows: the child clipper's list cut by the
// region of its_GetTrueWindowRegion(). When just one of the two can be had it is used alone. With
// neither, the clipper keeps its list and the call still succeeds.
long VELDRAKON::its_SetWindowClipper() {
  if (!its_Clipper) return kVkFailed;
  if (!its_ChildClipper) return kVkOk;
  std::vector<RECT> listed;
  const plat::Result r = its_ChildClipper->GetClipList(&listed);
  plat::Region a;
  for (const RECT& rect : listed) a = a.Union(plat::Region(rect));
  const plat::Region* trueRegion = plat::RegionOf(its_GetTrueWindowRegion(its_RenderWindow));
  const bool haveB = trueRegion != nullptr;
  // Copied, because the region behind the pointer is the shared one that the next computation
  // refills.
  const plat::Region b = haveB ? *trueRegion : plat::Region();
  const bool haveA = plat::Succeeded(r);
  plat::Region visible = haveA && haveB ? b.Intersect(a) : haveB ? b : a;
  if (!haveA && !haveB) return kVkOk;
  // Nothing shows, so the caller is told of a failure and the clipper keeps its former list
  // instead of getting an empty one.
  if (visible.IsEmpty()) return kVkFailed;
  its_Clipper->SetClipList(visible.Rects());
  return kVkOk;
}

// Brings the window's style, place and z-order in line with the mode. its_Windowed must already
// hold the new mode, while wasFullScreen tells the old one. Leaving a window saves its rectangle
// and style, and coming back restores them. A failed step is logged and the next one still runs.
void VELDRAKON::its_RestoreWindowSize(int wasFullScreen, int windowChanged) {
  HWND w = its_RenderWindow;
  if (!w) return;
  if (its_Windowed) {
    if (windowChanged) return;
    if (!plat::SetWindowStyle(w, its_SavedWindowStyle)) {
      VkLogError("[EXEPTION] Could not reset window style: ");
      VkLogAppendWinError();
    }
    const RECT& r = its_SavedWindowRect;
    // Only a return from full screen moves the window to the saved rectangle. Otherwise the
    // no-move and no-size flags make the zeros count for nothing, and just the z-order and
    // visibility change.
    const bool ok = wasFullScreen ? plat::SetWindowPos(w, plat::ZOrder::NotTopMost, static_cast<int>(r.left),
                                                       static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                                                       static_cast<int>(r.bottom - r.top), plat::kMoveShow)
                                  : plat::SetWindowPos(w, plat::ZOrder::NotTopMost, 0, 0, 0, 0,
                                                       plat::kMoveNoMove | plat::kMoveNoSize | plat::kMoveShow);
    if (!ok) {
      VkLogError("[EXCEPTION] Could not size client window: ");
      VkLogAppendWinError();
    }
    return;
  }
  // From one full-screen mode to another nothing is saved: the window is a popup by now, and its
  // rectangle and style would replace those of the real window.
  if (!wasFullScreen) {
    if (!plat::GetWindowRect(w, &its_SavedWindowRect)) {
      VkLogError("[EXCEPTION] Could not obtain window rect: ");
      VkLogAppendWinError();
      // Gives the later return to a window a usable size even though the real one is unknown.
      its_SavedWindowRect = RECT{0, 0, 320, 200};
    }
    its_SavedWindowStyle = plat::GetWindowStyle(w);
  }
  if (!plat::SetWindowStyle(w, WS_POPUP | WS_VISIBLE)) {
    VkLogError("[EXCEPTION] Could not change window's style: ");
    VkLogAppendWinError();
  }
  if (!plat::SetWindowPos(w, plat::ZOrder::TopMost, 0, 0, static_cast<int>(its_SurfaceWidth),
                          static_cast<int>(its_SurfaceHeight), plat::kMoveShow)) {
    VkLogError("[EXCEPTION] Could not resize client window to full screen: ");
    VkLogAppendWinError();
  }
}

// Waits briefly, then activates the current device and mode again at the ideal size.
// its_DeviceLost carries the outcome: 0 after success or when an invalid mode is set, 1 after the
// other failures.
long VELDRAKON::its_ReactivateDevice() {
  VkLogStatus("\nRecovering from data loss...");
  plat::Sleep(kRecoveryPauseMs);
  RECT client;
  // The client rectangle itself is not used; asking for it tests whether the window still exists.
  if (!its_RenderWindow || !plat::GetClientRect(its_RenderWindow, &client)) {
    VkLogAppend("FAILED (window handle is no longer valid)");
    its_DeviceLost = 1;
    return kVkFailed;
  }
  // Read before ActivateDevice() runs, so that a repeated failure can be told from a first one:
  // only the first adds the closing line about reattempting to the log.
  const bool wasLost = its_DeviceLost != 0;
  long r;
  bool nullTextures = true;
  {
    VkLogSuspension quiet;
    its_ReactivatingSelf = true;
    its_ActivationWaiting = 0;  // a recovery is always a full activation
    RECT* rect = its_HasRequestedRect ? &its_RequestedRect : nullptr;
    // A positive result means try again; 0 is success and a negative one a failure.
    do {
      r = ActivateDevice(its_RenderWindow, its_CurDevice, its_CurMode, static_cast<int>(its_IdealWidth),
                         static_cast<int>(its_IdealHeight), rect, 1, 1);
    } while (r > 0);
    its_ReactivatingSelf = false;
    // Unresolved references draw from the null palette, so a recovered device needs it at once.
    if (r == 0 && its_NullPalette && !its_NullPalette->IsActive()) nullTextures = its_MakeNullPalette() == kVkOk;
  }
  // The device came up but lacks its null palette, so the activation counts as failed: composition
  // and surfaces are switched off and the device stays marked as lost.
  if (r == 0 && !nullTextures) {
    VkLogError("[EXCEPTION] its_ReactivateDevice() failed: Could not generate null textures during recovery.");
    its_CompositionAllowed = 0;
    its_SurfacesReady = 0;
    its_DeviceLost = 1;
    return kVkFailed;
  }
  if (r == 0) {
    VkLogAppend(" SUCCESS.");
    its_DeviceLost = 0;
    return kVkOk;
  }
  // Not marked as lost, because the desktop mode has to change first; its_AutoDetectModeChange()
  // watches for that and calls back into this method.
  if (its_InvalidModeSet) {
    VkLogAppend("FAILED (an invalid mode has been set)");
    its_DeviceLost = 0;
    return kVkFailed;
  }
  if (wasLost) {
    its_DeviceLost = 1;
    return kVkFailed;
  }
  VkLogAppend("FAILED (unknown internal failure: continuously reattempting...)");
  its_DeviceLost = 1;
  return kVkFailed;
}

// Sets the stretch and clip flags and logs video memory on every call, but logs the capabilities
// and the mode list once per device. The device list's HW flag is the mark that this was done.
void VELDRAKON::its_GetHWCaps() {
  const plat::DisplayCaps caps = its_Display ? its_Display->Caps() : plat::DisplayCaps{};
  its_HWStretch = caps.canStretch ? 1 : 0;
  its_HWClip = caps.canClip ? 1 : 0;
  const int device = static_cast<int>(its_CurDevice);
  // Kept in a variable, because the flag is set further down and the last line still needs the old
  // answer.
  const bool firstTime = !its_Devices->IsHW(device);
  if (firstTime) {
    VkLogStatus(caps.canClip ? "...Clipping is supported by hardware." : "...Clipping is NOT supported by hardware.");
    VkLogStatus(caps.canStretch ? "...Stretch blting is supported by hardware."
                                : "...Stretch blting is NOT supported by hardware.");
    if (caps.mirrorLeftRight) VkLogStatus("...Left/Right tile flipping is supported by hardware.");
    if (caps.mirrorUpDown) VkLogStatus("...Up/Down tile flipping is supported by hardware.");
    if (!caps.mirrorLeftRight && !caps.mirrorUpDown) VkLogStatus("...Tile flipping is NOT supported by hardware.");
    if (!caps.colourKey)
      VkLogStatus("...Hardware does NOT support transparent blting.");
    else if (caps.colourKeyHardwareAssisted)
      VkLogStatus("...Partial hardware support for transparent blting is available.");
    else
      VkLogStatus("...Full hardware support for transparent blting is available.");
    VkLogStatus(caps.asyncBlits ? "...Hardware supports asynchronous blting."
                                : "...Asynchronous blting is NOT supported.");
    const MODELIST* modes = its_CurDevice < its_Modes.size() ? its_Modes[its_CurDevice].get() : nullptr;
    if (modes) {
      // Starts false for an empty list, which would otherwise pass the test for all modes and log
      // a claim about none.
      bool allDefault = modes->GetNumModes() > 0;
      for (int m = 0; m < modes->GetNumModes(); ++m) allDefault = allDefault && modes->IsDefaultRefreshAvailable(m);
      if (allDefault) VkLogStatus("...All display modes have a hardware default refresh rate.");
      VkLogStatus("...Available display modes: ");
      for (int m = 0; m < modes->GetNumModes(); ++m) {
        if (m == 0)
          VkLogAppend("0: %s.", modes->GetDescStatic(0));
        else
          VkLogStatus(".  .  .  .  .  .  .  .  . %3d: %s.", m, modes->GetDescStatic(m));
      }
    }
    its_Devices->SetHWFlag(device, 1);
  }
  if (caps.videoMemoryTotal > 0) {
    // The caps count bytes and the log kilobytes: 8388608 is shown as 8192K.
    VkLogStatus("...Total video memory: %dK", static_cast<int>(caps.videoMemoryTotal / 1024));
    VkLogStatus("...Avail video memory: %dK", static_cast<int>(caps.videoMemoryFree / 1024));
    if (caps.nonLocalMemoryTotal > 0) {
      VkLogStatus(".....Total AGP memory: %dK", static_cast<int>(caps.nonLocalMemoryTotal / 1024));
      VkLogStatus(".....Avail AGP memory: %dK", static_cast<int>(caps.nonLocalMemoryFree / 1024));
    } else {
      VkLogStatus("...AGP is NOT supported.");
    }
  } else {
    VkLogStatus("...Unable to detect any available video memory.");
  }
  if (firstTime) VkLogStatus("%s", "");
}

// Returns 0 only when a recovery was tried and failed. A call that comes too early, an unchanged
// or unreadable mode and a successful recovery all give 1.
long VELDRAKON::its_AutoDetectModeChange() {
  const uint32_t now = plat::TickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // gives 512 ms, still too early.
  if (now - its_LastModeCheckMs < kModeCheckIntervalMs) return 1;
  its_LastModeCheckMs = now;
  plat::DisplayMode desktop;
  if (!plat::Succeeded(plat::GetDesktopMode(0, &desktop))) {
    VkLogWarning("[EXCEPTION] Could not obtain extended display mode attributes: ");
    return 1;
  }
  // Depths below 15 bits, such as 8, are compared as they are; the others are normalised first so
  // that they can be compared with its_BitDepth.
  const long depth = desktop.format.bitsPerPixel < 15 ? desktop.format.bitsPerPixel : VkNormaliseDepth(desktop.format);
  const bool same = desktop.width == its_SurfaceWidth && desktop.height == its_SurfaceHeight && depth == its_BitDepth;
  // A matching mode normally needs no work. While an invalid mode is set, though, a match of 15
  // bits or more is activated again, and one of 8 bits is not.
  if (same && (!its_InvalidModeSet || depth < 15)) return 1;
  if (its_IdealWidth < 1 || its_IdealHeight < 1 || desktop.width < 1 || desktop.height < 1) return 1;
  return its_ReactivateDevice() == kVkOk ? 1 : 0;
}

// Draws one phase of the blinking notice per call, at most once a second: the black area with the
// text, then without it. It has to be called repeatedly. The time is stored only after drawing, so
// a call that gets no rectangle or device context is retried by the next.
void VELDRAKON::its_InvalidModeHandler() {
  const uint32_t now = plat::TickCount();
  if (now - its_InvalidDrawnMs < kNoticeBlinkMs || !its_RenderWindow) return;
  RECT area;
  if (its_OwnedRect)
    area = *its_OwnedRect;
  else if (!plat::GetClientRect(its_RenderWindow, &area))
    return;
  HDC dc = plat::GetDC(its_RenderWindow);
  if (!dc) return;
  const long width = area.right - area.left, height = area.bottom - area.top;
  const long fontHeight = VkInvalidNoticeFontHeight(width, height);
  plat::FillRect(dc, &area, static_cast<HBRUSH>(plat::GetStockObject(BLACK_BRUSH)));
  if (its_InvalidBlink) {
    HFONT font = plat::CreateFont(static_cast<int>(fontHeight), "Times New Roman");
    plat::SelectObject(dc, font);
    plat::SetTextAlign(dc, TA_CENTER | TA_TOP);
    plat::SetBkMode(dc, TRANSPARENT);
    plat::SetTextColor(dc, RGB(255, 255, 255));  // the notice must show on its black area
    // The first line starts one font height above the middle and the second at the middle. For a
    // 640x480 area at 0,0 and a font height of 30, they start at y 210 and 240, centred on x 320.
    const int x = static_cast<int>(area.left + width / 2), y = static_cast<int>(area.top + height / 2);
    plat::TextOut(dc, x, y - static_cast<int>(fontHeight), kVkNoticeFirstLine,
                  static_cast<int>(std::strlen(kVkNoticeFirstLine)));
    plat::TextOut(dc, x, y, kVkNoticeSecondLine, static_cast<int>(std::strlen(kVkNoticeSecondLine)));
    // A font must not be deleted while it is selected into a device context, so another takes its
    // place first.
    plat::SelectObject(dc, plat::GetStockObject(SYSTEM_FONT));
    plat::DeleteObject(font);
  }
  plat::ReleaseDC(its_RenderWindow, dc);
  its_InvalidBlink = !its_InvalidBlink;
  its_InvalidDrawnMs = now;
}
