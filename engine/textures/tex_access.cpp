// Direct access to one palette's surface, addressed per texture: the surface is locked on
// demand and unlocked by the caller, by every Blt and whenever the palette's surface goes.
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "platform/surface.h"

___DIRECTTEXACCESS___::___DIRECTTEXACCESS___() { its_ValidRefs.Add(this); }

// The lock is given up first, because ReleaseAllAccess reaches the surface through its_Source. The
// palette is only borrowed and is not deleted here.
___DIRECTTEXACCESS___::~___DIRECTTEXACCESS___() {
  ReleaseAllAccess();
  its_ValidRefs.Remove(this);
  its_Source = nullptr;
}

void ___DIRECTTEXACCESS___::Create(TEXPAL* palette) { its_Source = palette; }

bool ___DIRECTTEXACCESS___::HasTexture(unsigned texture) const {
  return its_Source != nullptr && texture < static_cast<unsigned>(its_Source->GetNumTextures());
}

namespace {

// The constructor and destructor keep its_ValidRefs, so an object counts as valid just between the
// two.
bool IsValidTexAccess(___DIRECTTEXACCESS___* a) { return ___DIRECTTEXACCESS___::its_ValidRefs.IsTracked(a); }

plat::Surface* SurfaceOf(TEXPAL* palette) { return palette != nullptr ? palette->Surface() : nullptr; }

}  // namespace

// Locks the palette's surface when it is not yet, and reads texture k's place and size. A lock
// on a surface that went or was lost is dropped; a texture the palette does not have yields
// nothing and leaves a held lock alone.
void ___DIRECTTEXACCESS___::RefreshAccess(unsigned texture) {
  plat::Surface* s = SurfaceOf(its_Source);
  if (s == nullptr || s->IsLost()) {
    ReleaseAllAccess();
    return;
  }
  // If the surface is already locked, its_Bits stays as it is. An object that did not take the
  // lock itself still has null there, and its GetAccess returns null.
  if (!s->IsLocked()) {
    void* bits = nullptr;
    long pitch = 0;
    const plat::Result r = s->Lock(nullptr, &bits, &pitch);
    if (!plat::Succeeded(r)) {
      // A lost surface is not logged as an error; the call simply yields no access.
      if (r != plat::Result::SurfaceLost) {
        VkLogError("[EXCEPTION] Could not obtain direct access to texture #%d: ", static_cast<int>(texture));
        VkLogAppendPlatError(r);
      }
      its_Bits = nullptr;
      return;
    }
    its_Bits = bits;
    its_Pitch = pitch;
    // Only an object that took a lock is listed, which is how its_ReleaseTexAccess finds the locks
    // to drop.
    its_ActiveRefs.Add(this);
  }
  if (!HasTexture(texture)) return;
  // The size comes from the texture's rectangle, so rows 33 to 65 give a height of 32.
  const RECT& r = its_Source->FrameRect(texture);
  its_Width = r.right - r.left;
  its_Height = r.bottom - r.top;
  its_BitDepth = s->Format().depth;
}

void* ___DIRECTTEXACCESS___::GetAccess(unsigned texture) {
  if (!IsValidTexAccess(this)) {
    VkLogError("Cannot obtain access to texture #%d: The DIRECTTEX object is invalid.", static_cast<int>(texture));
    return nullptr;
  }
  RefreshAccess(texture);
  if (its_Bits == nullptr || !HasTexture(texture)) return nullptr;
  // Only successful calls are counted, and each needs its own ReleaseAccess. The pointer is good
  // until the surface is unlocked.
  ++its_AccessCount;
  return static_cast<uint8_t*>(its_Bits) + its_Source->TextureOffset(texture);
}

// Each getter refreshes first, so the field belongs to the texture asked for. This may lock the
// surface without raising its_AccessCount, and such a lock also ends with a ReleaseAccess. A
// result of 0 means no access.
#define VK_TEX_GETTER(method, field, text)                         \
  long ___DIRECTTEXACCESS___::method(unsigned texture) {           \
    if (!IsValidTexAccess(this)) {                                 \
      VkLogError(text, static_cast<int>(texture));                 \
      return 0;                                                    \
    }                                                              \
    RefreshAccess(texture);                                        \
    return its_Bits != nullptr && HasTexture(texture) ? field : 0; \
  }

VK_TEX_GETTER(GetPitch, its_Pitch, "Cannot return pitch of texture #%d: The DIRECTTEX object is invalid.")
VK_TEX_GETTER(GetWidth, its_Width, "Cannot return width of texture #%d: The DIRECTTEX object is invalid.")
VK_TEX_GETTER(GetHeight, its_Height, "Cannot return height of texture #%d: The DIRECTTEX object is invalid.")
VK_TEX_GETTER(GetBitDepth, its_BitDepth, "Cannot return bpp of texture #%d: The DIRECTTEX object is invalid.")

void ___DIRECTTEXACCESS___::ReleaseAccess() {
  if (!IsValidTexAccess(this)) return;
  // After two GetAccess calls the first release leaves a count of 1 and keeps the lock; the second
  // reaches 0 and unlocks.
  if (--its_AccessCount < 1) ReleaseAllAccess();
}

// Drops the lock whatever the count is. It may be called repeatedly: with its_Bits null it does
// not unlock, so a lock held by another object on the same surface stays.
void ___DIRECTTEXACCESS___::ReleaseAllAccess() {
  its_AccessCount = 0;
  plat::Surface* s = SurfaceOf(its_Source);
  if (its_Bits != nullptr && s != nullptr && s->IsLocked()) s->Unlock();
  its_Bits = nullptr;
  its_ActiveRefs.Remove(this);
}

void VELDRAKON::its_ReleaseTexAccess() {
  // Each ReleaseAllAccess removes its object from the very list being walked, so the loop goes
  // through PtrTrackWalk.
  PtrTrackWalk walk(___DIRECTTEXACCESS___::its_ActiveRefs);
  while (void* p = walk.Next()) static_cast<___DIRECTTEXACCESS___*>(p)->ReleaseAllAccess();
}

// Gives out an access object for one palette. On an error out is left unchanged, so the result
// must be checked before out is used.
long VELDRAKON::GetTexAccess(___DIRECTTEXACCESS___*& out, long group, long palette) {
  if (IsValidGroupID(group) == 0) {
    VkLogError("GetTexAccess() was passed an invalid group ID (%ld.)", group);
    return kVkBadGroup;
  }
  const long count = its_GroupHead->GetNumPalettes(group);
  if (palette < 0) {
    VkLogError("GetTexAccess() was passed an invalid texture palette ID for group #%ld.", group);
    return kVkBadPalette;
  }
  if (palette >= count) {
    VkLogError(
        "GetTexAccess() cannot supply access to texture palette %ld of group #%ld: this group has only %ld "
        "palettes.",
        palette, group, count);
    return kVkBadPalette;
  }
  out = its_GetPalette(group, palette)->CreateAccessTexture();
  return kVkOk;
}
