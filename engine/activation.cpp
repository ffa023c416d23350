// Device activation: binding the engine to a window and a display, full screen or windowed, the
// incremental palette rebuild of repeated calls, and deactivation.
#include <cctype>
#include <string>

#include "engine/device_list.h"
#include "engine/log.h"
#include "engine/mode_list.h"
#include "engine/textures/null_palette.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/time.h"
#include "platform/window.h"

namespace {

// Requests above this number drop straight to it after the first refusal, instead of being tried
// one by one.
constexpr int kMaxBackBufferRequest = 15;
// Stands in for the window's saved rectangle when the platform cannot report the real one.
const RECT kLostWindowRect{0, 0, 320, 200};
// Any value under 15 would make ActivateDevice refuse the mode; this one also appears in its
// warning.
constexpr long kRefusedDesktopDepth = 8;

// The requested rectangle is deliberately outside the comparison's arguments: a repeated call may
// pass another one, and it goes on to ChangeRenderAttr.
bool SameActivation(HWND window, unsigned device, int mode, int w, int h, int clear, int back, HWND sw, unsigned sd,
                    int sm, int swd, int sh, int sc, int sb) {
  return window == sw && device == sd && mode == sm && w == swd && h == sh && clear == sc && back == sb;
}

}  // namespace

long VELDRAKON::IsDeviceActive() { return its_Active ? 1 : 0; }
// Set when activation meets a depth below 15 bits; it stays set until an activation passes the
// depth check or DeactivateDevice clears it.
long VELDRAKON::IsInvalidModeSet() { return its_InvalidModeSet ? 1 : 0; }

// Full screen always draws from the corner, so there the given origin is replaced by 0, 0 and the
// call still succeeds.
long VELDRAKON::SetRenderOrigin(long x, long y) {
  its_OriginX = its_Windowed ? x : 0;
  its_OriginY = its_Windowed ? y : 0;
  return kVkOk;
}

// Runs before its_ReleaseDisplay in both callers, while the display behind the palettes' surfaces
// still exists. The null palette is held apart from the list and needs its own release.
void VELDRAKON::its_ReleaseAllPaletteSurfaces() {
  for (TEXPAL* p : its_Palettes) VkReleasePaletteSurfaces(p);
  if (its_NullPalette) VkReleasePaletteSurfaces(its_NullPalette);
}

// Releases the display object and with it every surface and clipper made from it, so no later
// call can reach a stale surface.
void VELDRAKON::its_ReleaseDisplay() {
  its_ReleaseScreenAccess();
  // The primary belongs to the display and outlives the clipper by a few lines, so it must let go
  // of the clipper before that is destroyed.
  if (its_Primary) its_Primary->SetClipper(nullptr);
  its_StretchBuffer.reset();
  its_OwnedBackBuffer.reset();
  // A borrowed pointer, either to the buffer just freed or to one of the primary's own, so it is
  // cleared and not deleted.
  its_BackBuffer = nullptr;
  its_Primary = nullptr;
  its_Clipper.reset();
  its_ChildClipper.reset();
  its_Display.reset();
  its_Active = 0;
  its_SurfacesReady = 0;
  its_TexturesCreated = 0;
  its_CompositionAllowed = 0;
}

// The window to render into (the given one, else the active one), the log's receiver, and the
// rectangle and style of a newly bound window, which a return from full screen puts back.
long VELDRAKON::its_ActivateWindow(HWND* window, bool* changed) {
  RECT client;
  // The client rectangle itself is not used; asking for it is the test of whether the handle is
  // alive.
  if (!*window || !plat::GetClientRect(*window, &client)) {
    const bool given = *window != nullptr;
    HWND active = plat::GetActiveWindow();
    if (!active || !plat::GetClientRect(active, &client)) {
      if (given)
        VkLogError(
            "An invalid window handle was provided to ActivateDevice() and VELDRAKON could not obtain one that is "
            "valid: device could not be activated.");
      else
        VkLogError(
            "No window handle was provided to ActivateDevice() and VELDRAKON could not obtain one: device could not "
            "be activated.");
      return kVkFailed;
    }
    if (given)
      VkLogWarning(
          "An invalid window handle was provided to ActivateDevice(): VELDRAKON obtained a valid handle from the "
          "currently active window.");
    else
      VkLogWarning(
          "No window handle was provided to ActivateDevice(): VELDRAKON obtained a valid handle from the currently "
          "active window.");
    *window = active;
  }
  *changed = *window != its_RenderWindow;
  // Assigned only after the comparison above, which needs the previous window to tell whether this
  // one is new.
  its_RenderWindow = *window;

  if (its_DebugWindow && !plat::GetClientRect(its_DebugWindow, &client)) {
    its_DebugWindow = nullptr;
    if (RunTimeLog* log = VkLogInstance()) log->SetWindow(its_RenderWindow, kVkLogMessage);
    VkLogWarning("Specified debug window handle is no longer valid: messages will be sent to VELDRAKON's window.");
  } else if (!its_DebugWindow) {
    // With no debug window the log follows the render window. The mutex guards the log instance
    // against other users while its window changes.
    std::lock_guard lock(VkLogMutex());
    if (RunTimeLog* log = VkLogInstance()) log->SetWindow(its_RenderWindow, kVkLogMessage);
  }

  // Saved only for a newly bound window. Activating the same window again, perhaps from full
  // screen, would otherwise overwrite its original shape with the full-screen one.
  if (*changed) {
    if (!plat::GetWindowRect(its_RenderWindow, &its_SavedWindowRect)) {
      VkLogError("[EXCEPTION] Could not obtain window rect: ");
      VkLogAppendWinError();
      its_SavedWindowRect = kLostWindowRect;
    }
    its_SavedWindowStyle = plat::GetWindowStyle(its_RenderWindow);
  }
  return kVkOk;
}

// Takes the display exclusively, switches the mode, then makes the primary and a back buffer, in
// that order. A failure may leave some of this done; the caller's fail step undoes it.
long VELDRAKON::its_CreateFullScreen(unsigned device, int mode, int backBuffers) {
  plat::DisplayMode m;
  // The bounds test comes first because the second operand indexes the list with the same device
  // number.
  if (its_Modes.size() <= device || its_Modes[device]->GetSurfaceDesc(mode, &m) != 0) {
    VkLogError("[EXCEPTION] Cannot activate device in specified mode: ModeID = %d.", mode);
    return kVkFailed;
  }
  plat::Result r = its_Display->SetCooperativeLevel(its_RenderWindow, true);
  // Told apart from other failures because the cause lies in another application, which the
  // message can name as the reason.
  if (r == plat::Result::ExclusiveModeAlreadySet) {
    VkLogError("Cannot activate device (%s) in fullscreen because there is allready a fullscreen app active.",
               its_Devices->Name(static_cast<int>(device))->c_str());
    return kVkFailed;
  }
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not set the cooperative level for DD object: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  r = its_Display->SetDisplayMode(m.width, m.height, m.format.depth, m.refreshRate);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not activate device in specified mode #%d: ", mode);
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  if (its_HWSupport && backBuffers >= 1) {
    int n = backBuffers;
    // Tries the request, then fewer buffers until one attempt succeeds or none are left. A request
    // for 20 tries 20, 15, 14 and so on down to 1; at 0 the code falls through to the
    // system-memory buffer below.
    while (n > 0 && !plat::Succeeded(its_Display->CreatePrimary(n, &its_Primary)))
      n = n > kMaxBackBufferRequest ? kMaxBackBufferRequest : n - 1;
    if (n > 0) {
      if (n < backBuffers)
        VkLogWarning("ActivateDevice() could not create %ld back buffers: only %ld were created.",
                     static_cast<long>(backBuffers), static_cast<long>(n));
      // The buffer belongs to the primary's chain, so only a plain pointer is kept and
      // its_OwnedBackBuffer stays empty.
      its_BackBuffer = its_Primary->BackBuffer();
      if (!its_BackBuffer) {
        VkLogError("[EXCEPTION] Couldn't find the back buffer: ");
        VkLogAppendPlatError(plat::Result::InvalidObject);
        return kVkFailed;
      }
      its_BackInSystemMemory = 0;
      its_Windowed = 0;
      return kVkOk;
    }
  }
  // Reached without hardware support or when no flipping chain could be made: a lone primary, with
  // a back buffer of the mode's size in system memory.
  r = its_Display->CreatePrimary(0, &its_Primary);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not find primary surface for fs: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  r = its_Display->CreateSurface(m.width, m.height, plat::MemoryPlacement::System, &its_OwnedBackBuffer);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not create a back buffer: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  // The rest of the engine draws through this pointer whichever way the buffer was made;
  // its_OwnedBackBuffer keeps the ownership.
  its_BackBuffer = its_OwnedBackBuffer.get();
  if (!its_HWSupport)
    VkLogStatus("HARDWARE SUPPORT HAS BEEN DISABLED: 1 back buffer allocated to system memory.");
  else
    VkLogStatus(
        "Not enough memory to create a back buffer for flipping: a back buffer has been allocated in system "
        "memory.");
  its_BackInSystemMemory = 1;
  its_Windowed = 0;
  return kVkOk;
}

// Unlike the full-screen path, this neither changes the display mode nor makes a back buffer. It
// prepares only the shared desktop primary and the clippers.
long VELDRAKON::its_CreateWindowed() {
  plat::Result r = its_Display->SetCooperativeLevel(nullptr, false);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not set cooperative level for DD object: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  its_ChildWindow = plat::GetParent(its_RenderWindow) != nullptr ? 1 : 0;
  r = its_Display->CreatePrimary(0, &its_Primary);
  // Not treated as a failure here, so that ActivateDevice gets as far as its depth check, where
  // the windows are told of the invalid mode.
  if (r == plat::Result::Unsupported) {
    its_Primary = nullptr;  // a desktop the engine cannot draw in: the depth check below says so
  } else if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not find primary surface for window: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  its_Clipper = std::make_unique<plat::Clipper>();
  // A child window gets a clipper of its own that follows it, and the one attached to the primary
  // is left without a window here. A top-level window needs only the primary's clipper.
  if (its_ChildWindow) {
    its_ChildClipper = std::make_unique<plat::Clipper>();
    its_ChildClipper->SetWindow(its_RenderWindow);
  } else {
    its_Clipper->SetWindow(its_RenderWindow);
  }
  if (its_Primary) its_Primary->SetClipper(its_Clipper.get());
  its_Windowed = 1;
  if (!its_HWSupport) VkLogStatus("HARDWARE SUPPORT HAS BEEN DISABLED.");
  return kVkOk;
}

// The display's size and depth; a 16-bit layout that is not 5-6-5 counts as 15 bits.
long VELDRAKON::its_ReadPrimaryFormat() {
  plat::DisplayMode mode;
  const plat::Result r = its_Display->GetDisplayMode(&mode);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Could not obtain display mode attributes: ");
    VkLogAppendPlatError(r);
    return kVkFailed;
  }
  // Without a primary the display mode supplies the size and the format instead.
  its_SurfaceWidth = its_Primary ? its_Primary->Width() : mode.width;
  its_SurfaceHeight = its_Primary ? its_Primary->Height() : mode.height;
  const plat::PixelFormat& f = its_Primary ? its_Primary->Format() : mode.format;
  // Depths under 15 are kept as they are, so that the caller can refuse them and report the real
  // number; the rest are normalised.
  its_BitDepth = f.bitsPerPixel < 15 ? f.bitsPerPixel : VkNormaliseDepth(f);
  // Without a primary the desktop refused one for its 256 colours; when it reads deeper now it
  // changed in between, and rendering on without a primary would crash. The depth that refused
  // counts, and the next frame's mode check follows the change.
  if (!its_Primary && its_BitDepth >= 15) its_BitDepth = kRefusedDesktopDepth;
  return kVkOk;
}

// Serves two kinds of call. Repeating the last successful request while palettes are still waiting
// advances that rebuild; any other call checks its arguments, tears down the old display and
// builds a new one. A result of zero or more is the count still waiting, so callers can repeat the
// call until it reaches 0.
long VELDRAKON::ActivateDevice(HWND window, unsigned device, int mode, int idealWidth, int idealHeight, RECT* rect,
                               int clear, int backBuffers) {
  its_DeviceLost = 0;
  // its_ActivateWindow may replace the handle, for instance a null one. Saving what the caller
  // passed lets the same call match next time.
  HWND const requestedWindow = window;
  const Activation& sa = its_SavedActivation;
  if (its_ActivationWaiting > 0 &&
      SameActivation(window, device, mode, idealWidth, idealHeight, clear, backBuffers, sa.window, sa.device, sa.mode,
                     sa.idealWidth, sa.idealHeight, sa.clear, sa.backBuffers)) {
    its_RebuildBusy = 1;
    // A running countdown only ticks both counters and does no work. With a countdown of 2 and 5
    // waiting, two calls return 4 and 3, and the third goes to ChangeRenderAttr, whose result
    // becomes the new count.
    if (its_Countdown <= 0) {
      const long r = ChangeRenderAttr(idealWidth, idealHeight, rect, clear, 1);
      if (r < 0) {
        VkLogWarning(
            "Device was successfully activated, but the rendering attributes could not be set: You must set valid "
            "render attributes before blting.");
        // Ends the incremental rebuild, so the same call made again performs a full activation.
        its_ActivationWaiting = 0;
        its_RebuildBusy = 0;
        return kVkFailed;
      }
      its_ActivationWaiting = r;
    } else {
      --its_Countdown;
      --its_ActivationWaiting;
    }
    its_RebuildBusy = 0;
    return its_ActivationWaiting;
  }
  its_ActivationWaiting = 0;
  // Must be read before its_ReleaseDisplay clears its_Active; the window's restoration depends on
  // it later.
  const bool wasFullScreen = its_Active && !its_Windowed;

  // These argument checks come before anything is torn down, so a refused call leaves the current
  // display in place.
  if (idealWidth < 1) {
    VkLogError("ActivateDevice() cannot activate the specified device: the ideal render width is invalid (%ld.)",
               static_cast<long>(idealWidth));
    return kVkFailed;
  }
  if (idealHeight < 1) {
    VkLogError("ActivateDevice() cannot activate the specified device: the ideal render height is invalid (%ld.)",
               static_cast<long>(idealHeight));
    return kVkFailed;
  }
  const long devices = GetNumDevices();
  if (static_cast<long>(device) >= devices) {
    VkLogError(
        "ActivateDevice() cannot activate the specified device: the DeviceID (%ld) is invalid (there are only %ld "
        "devices.)",
        static_cast<long>(device), devices);
    return kVkFailed;
  }
  // A device without a mode list counts as having no modes. A negative mode still passes the check
  // below, since it asks for a window.
  const long modes = device < its_Modes.size() ? its_Modes[device]->GetNumModes() : 0;
  if (mode >= modes) {
    VkLogError(
        "ActivateDevice() cannot activate device #%ld (%s): the video mode (%ld) is invalid (this device only has "
        "%ld modes.)",
        static_cast<long>(device), its_Devices->Name(static_cast<int>(device))->c_str(), static_cast<long>(mode),
        modes);
    return kVkFailed;
  }
  if (backBuffers < 1) {
    VkLogError("An invalid number of back buffers (%d) was given to ActivateDevice(): one back buffer will be created.",
               backBuffers);
    // At least one back buffer is needed to draw into.
    backBuffers = 1;
  } else if (backBuffers > 1 && !its_HWSupport) {
    // Without hardware support its_CreateFullScreen makes a single system-memory buffer, so a
    // larger request has no use.
    backBuffers = 1;
  }
  its_ReleaseScreenAccess();
  // A clip's stream is made for the old surfaces: it sleeps through the rebuild and comes back
  // at its time. An activation that fails leaves it asleep for the next one.
  int64_t clipPosition = -1;
  const bool reloadClip = its_SuspendClip(&clipPosition);

  // When DeactivateDevice calls in here to leave full screen, the request on record must stay the
  // user's own, not the temporary windowed one.
  if (!its_ReactivatingSelf) {
    its_IdealWidth = idealWidth;
    its_IdealHeight = idealHeight;
    its_CurDevice = device;
    its_CurMode = mode;
    its_HasRequestedRect = rect != nullptr;
    its_RequestedRect = rect ? *rect : RECT{};
  }
  if (its_BackBuffer && !its_BackInSystemMemory) plat::Sleep(10);

  bool windowChanged = false;
  // The old display is still standing at this point, so a missing window returns directly instead
  // of through the fail step below.
  if (its_ActivateWindow(&window, &windowChanged) != kVkOk) return kVkFailed;
  // A window leaving full screen stops being topmost and shrinks to 1 x 1 where it stands;
  // its_RestoreWindowSize deals with its shape later, on success and on failure. A different
  // window never had the full-screen shape.
  if (wasFullScreen && !windowChanged) {
    if (!plat::SetWindowPos(its_RenderWindow, plat::ZOrder::NotTopMost, 0, 0, 1, 1, plat::kMoveNoMove)) {
      VkLogWarning("ActivateDevice() could not size client window: ");
      VkLogAppendWinError();
    }
    // Only a move to windowed mode frees the cursor; a new full-screen mode sets its own bounds
    // further down.
    if (mode < 0 && !plat::ClipCursor(nullptr)) {
      VkLogError("[EXCEPTION] Could not remove full screen cursor clipper: ");
      VkLogAppendWinError();
    }
  }
  // The desktop is shown first, then the palettes drop their surfaces, and only then does the
  // display they came from go.
  if (its_Active) {
    if (!its_Windowed && its_Display) its_Display->FlipToDesktop();
    its_ReleaseAllPaletteSurfaces();
  }
  its_ReleaseDisplay();

  // Every failure from here on releases what was made and gives the window back its shape.
  auto fail = [&]() {
    its_ReleaseDisplay();
    its_RestoreWindowSize(wasFullScreen, windowChanged ? 1 : 0);
    return kVkFailed;
  };
  const bool fullScreen = mode >= 0;
  // A window always lives on the default display, number 0, whatever device was named; full screen
  // uses the named one.
  const bool useDefault = !fullScreen || its_Devices->IsDefault(static_cast<int>(device));
  const plat::Result created = plat::Display::Create(useDefault ? 0 : static_cast<int>(device), &its_Display);
  if (!plat::Succeeded(created)) {
    VkLogError(fullScreen && !useDefault ? "[EXCEPTON] Could not create direct draw device: "
                                         : "[EXCEPTION] Could not create direct draw device: ");
    VkLogAppendPlatError(created);
    return fail();
  }
  if ((fullScreen ? its_CreateFullScreen(device, mode, backBuffers) : its_CreateWindowed()) != kVkOk) return fail();

  // Set before the format is read; if that fails, its_ReleaseDisplay clears it again.
  its_Active = 1;
  if (its_ReadPrimaryFormat() != kVkOk) return fail();
  // Handled apart from the fail step because the refusal is also recorded in its_InvalidModeSet
  // and posted to the render and debug windows, so the application can react to it.
  if (its_BitDepth < 15) {
    VkLogWarning("VELDRAKON does not currently support this %ld-bit color mode.", its_BitDepth);
    its_ReleaseDisplay();
    its_InvalidModeSet = 1;
    its_RestoreWindowSize(wasFullScreen, windowChanged ? 1 : 0);
    plat::PostMessage(its_RenderWindow, kVkInvalidModeMessage, 0, 0);
    if (its_DebugWindow) plat::PostMessage(its_DebugWindow, kVkInvalidModeMessage, 0, 0);
    // No frame can be converted into this depth: the clip waits, asleep, for the next activation.
    return kVkFailed;
  }
  its_InvalidModeSet = 0;
  // In full screen the render size is the whole surface; a windowed one is not settled here.
  if (!its_Windowed) {
    its_RenderWidth = its_SurfaceWidth;
    its_RenderHeight = its_SurfaceHeight;
  }
  its_SetWindowClipper();

  const std::string* name = its_Devices->Name(static_cast<int>(device));
  const std::string* desc = its_Devices->Desc(static_cast<int>(device));
  std::string shownName = *name;
  // The cast matters: toupper is undefined for negative values, which a plain char holds for
  // letters outside ASCII.
  if (!shownName.empty()) shownName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shownName[0])));
  char modeText[128];
  // Windowed mode has no entry in the mode list, so its text is built from the desktop's measured
  // size and depth.
  if (its_Windowed)
    std::snprintf(modeText, sizeof modeText, "the desktop resolution (%dx%dx%d)", static_cast<int>(its_SurfaceWidth),
                  static_cast<int>(its_SurfaceHeight), static_cast<int>(its_BitDepth));
  else
    std::snprintf(modeText, sizeof modeText, "%s", its_Modes[device]->GetDescStatic(mode));
  // A device whose description equals its name is named once, not twice.
  if (*name == *desc)
    VkLogStatus("%s was successfully activated in %s.", shownName.c_str(), modeText);
  else
    VkLogStatus("%s (%s) was successfully activated in %s.", shownName.c_str(), desc->c_str(), modeText);

  its_GetHWCaps();
  its_RestoreWindowSize(wasFullScreen, windowChanged ? 1 : 0);
  its_AttrWaiting = 0;
  // Raised around the clip's reload and the first ChangeRenderAttr, so code they reach can tell an
  // activation from an ordinary attribute change.
  its_ActivationInProgress = 1;
  if (!its_Windowed) {
    const RECT bounds{0, 0, its_SurfaceWidth, its_SurfaceHeight};
    // A refused cursor clip is only logged; the activation goes on.
    if (!plat::ClipCursor(&bounds)) {
      VkLogError("[EXCEPTION] Could not clip cursor to full screen bounds: ");
      VkLogAppendWinError();
    }
  }

  // The clip can return only now that the new surfaces and depth are known, and only if it was put
  // to sleep above.
  if (reloadClip) its_ReloadCurrentClip(clipPosition);
  const long r = ChangeRenderAttr(idealWidth, idealHeight, rect, clear, 1);
  its_ActivationInProgress = 0;
  // The device itself is up, so this reports success. The request is not saved, and the caller
  // must set valid attributes before drawing.
  if (r < 0) {
    VkLogWarning(
        "Device was successfully activated, but the rendering attributes could not be set: You must set valid render "
        "attributes before blting.");
    return kVkOk;
  }
  // Saved only after full success, with the countdown at 0, so the next identical call goes
  // straight to ChangeRenderAttr.
  its_SavedActivation = Activation{requestedWindow, device, mode, idealWidth, idealHeight, clear, backBuffers};
  its_ActivationWaiting = r;
  its_Countdown = 0;
  return r;
}

// Returns the engine to its state before any activation. From full screen it first passes through
// a windowed activation, then releases everything and clears the saved request, sizes and windows.
// Calling it with no active device is harmless: the flip and palette steps are skipped.
long VELDRAKON::DeactivateDevice() {
  its_ReleaseScreenAccess();
  if (its_Active) {
    if (!its_Windowed) {
      if (its_Display) its_Display->FlipToDesktop();
      // Going windowed once gives the desktop its mode back before everything is released.
      VkLogSuspension quiet;
      // Held only for the nested call, which would otherwise record mode -1 as the user's choice.
      // The log stays quiet until this block ends.
      its_ReactivatingSelf = true;
      ActivateDevice(its_RenderWindow, its_CurDevice, -1, static_cast<int>(its_IdealWidth),
                     static_cast<int>(its_IdealHeight), its_HasRequestedRect ? &its_RequestedRect : nullptr, 1, 1);
      its_ReactivatingSelf = false;
    }
    // The nested activation may have built palette surfaces again, so they are released here,
    // before the display.
    its_ReleaseAllPaletteSurfaces();
  }
  its_ReleaseDisplay();
  its_BackInSystemMemory = 0;
  its_ChildWindow = 0;
  its_InvalidModeSet = 0;
  its_LastFlipCompleted = 1;
  its_ReactivationPending = 0;
  its_DeviceLost = 0;
  its_CurDevice = 0;
  // A mode of -1 means no full-screen mode is chosen.
  its_CurMode = -1;
  its_SurfaceWidth = its_SurfaceHeight = 0;
  its_RenderWidth = its_RenderHeight = 0;
  its_IdealWidth = its_IdealHeight = 0;
  // Without this an identical ActivateDevice right after would only count down a rebuild.
  its_ActivationWaiting = 0;
  its_AttrWaiting = 0;
  its_Countdown = 0;
  its_SavedActivation = Activation{};
  its_LastAttr = RenderAttr{};
  // Forgetting the window makes the next activation treat even the same one as new, and save its
  // rectangle and style afresh.
  its_RenderWindow = nullptr;
  its_DebugWindow = nullptr;
  // The log must stop sending to a window that the application may now destroy; the mutex is the
  // one its_ActivateWindow takes.
  std::lock_guard lock(VkLogMutex());
  if (RunTimeLog* log = VkLogInstance()) log->SetWindow(nullptr, kVkLogMessage);
  return kVkOk;
}
