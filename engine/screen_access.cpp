// Direct access to the back buffer: locked on demand, released by the caller, by every Blt and
// by every change of the render surface.
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/veldrakon.h"
#include "platform/surface.h"

___DIRECTSCREENACCESS___::___DIRECTSCREENACCESS___() { its_ValidRefs.Add(this); }

___DIRECTSCREENACCESS___::~___DIRECTSCREENACCESS___() {
  ReleaseAllAccess();
  its_ValidRefs.Remove(this);
  its_Source = nullptr;
}

bool ___DIRECTSCREENACCESS___::IsValid() const {
  return its_ValidRefs.IsTracked(const_cast<___DIRECTSCREENACCESS___*>(this));
}

void ___DIRECTSCREENACCESS___::SetSourceObject(VELDRAKON* engine) { its_Source = engine; }

// A lock on a surface that was lost, or replaced by a new back buffer, points at memory the
// caller must not touch any more.
void ___DIRECTSCREENACCESS___::DropStaleLock() {
  if (!its_Bits) return;
  plat::Surface* back = its_Source ? its_Source->its_BackBuffer : nullptr;
  if (back && back->IsLocked() && !back->IsLost()) return;
  ReleaseAllAccess();
}

void ___DIRECTSCREENACCESS___::RefreshAccess() {
  plat::Surface* back = its_Source ? its_Source->its_BackBuffer : nullptr;
  if (!back) {
    VkLogError("[EXEPTION] Could not refresh.");
    return;
  }
  void* bits = nullptr;
  long pitch = 0;
  plat::Result r = back->Lock(nullptr, &bits, &pitch);
  if (!plat::Succeeded(r)) r = back->Lock(nullptr, &bits, &pitch);
  if (!plat::Succeeded(r)) {
    // A lost surface is repaired by the next Blt; only other failures are worth a line.
    if (r != plat::Result::SurfaceLost) {
      VkLogError("[EXCEPTION] Could not obtain direct access to screen: ");
      VkLogAppendPlatError(r);
    }
    its_Bits = nullptr;
    return;
  }
  its_Bits = bits;
  its_Pitch = pitch;
  its_BitDepth = its_Source->its_BitDepth;
  its_Width = its_Source->its_RenderWidth;
  its_Height = its_Source->its_RenderHeight;
  its_ActiveRefs.Add(this);
}

void* ___DIRECTSCREENACCESS___::GetAccess() {
  if (!IsValid()) {
    VkLogError("Cannot obtain access to screen buffer: The DIRECTSCREEN object is invalid.");
    return nullptr;
  }
  DropStaleLock();
  if (!its_Bits) RefreshAccess();
  if (!its_Bits) return nullptr;
  ++its_AccessCount;
  return its_Bits;
}

#define VK_SCREEN_GETTER(method, field, text) \
  long ___DIRECTSCREENACCESS___::method() {   \
    if (!IsValid()) {                         \
      VkLogError(text);                       \
      return 0;                               \
    }                                         \
    DropStaleLock();                          \
    if (!its_Bits) RefreshAccess();           \
    return its_Bits ? field : 0;              \
  }

VK_SCREEN_GETTER(GetPitch, its_Pitch, "Cannot return pitch of screen buffer: The DIRECTSCREEN object is invalid.")
VK_SCREEN_GETTER(GetWidth, its_Width, "Cannot return width of screen buffer: The DIRECTSCREEN object is invalid.")
VK_SCREEN_GETTER(GetHeight, its_Height, "Cannot return height of screen buffer: The DIRECTSCREEN object is invalid.")
VK_SCREEN_GETTER(GetBitDepth, its_BitDepth, "Cannot return bpp of screen buffer: The DIRECTSCREEN object is invalid.")

void ___DIRECTSCREENACCESS___::ReleaseAccess() {
  if (!IsValid()) return;
  if (--its_AccessCount < 1) ReleaseAllAccess();
}

void ___DIRECTSCREENACCESS___::ReleaseAllAccess() {
  its_AccessCount = 0;
  plat::Surface* back = its_Source ? its_Source->its_BackBuffer : nullptr;
  if (its_Bits && back && back->IsLocked()) back->Unlock();
  its_Bits = nullptr;
  its_ActiveRefs.Remove(this);
}

long VELDRAKON::GetScreenAccess(___DIRECTSCREENACCESS___*& out) {
  if (its_ScreenAccess) its_ScreenAccess->SetSourceObject(this);
  out = its_ScreenAccess;
  return kVkOk;
}

void VELDRAKON::its_ReleaseScreenAccess() {
  PtrTrackWalk walk(___DIRECTSCREENACCESS___::its_ActiveRefs);
  while (void* p = walk.Next()) static_cast<___DIRECTSCREENACCESS___*>(p)->ReleaseAllAccess();
}

void VELDRAKON::its_DeleteScreenAccess() {
  // Only this engine's object: a second engine keeps its own.
  if (its_ScreenAccess) {
    its_ScreenAccess->SetSourceObject(this);
    delete its_ScreenAccess;
  }
  its_ScreenAccess = nullptr;
}
