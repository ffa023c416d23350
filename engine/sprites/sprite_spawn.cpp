// Sprite bases: frame sizes, the whole-number clip forms, and spawning one sprite from another.
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"

// Only the upper bound needs testing, since frame is unsigned: with 3 frames, 0 to 2 pass and 3 is
// logged as invalid. An error returns 0, and so does a frame whose palette pointer is null, but
// that case logs nothing.
long ___VKSPRITE___::its_FrameSize(unsigned short frame, bool height) {
  // Each text is its own format: the log counts repeats by format, so the two getters' errors
  // must not count as repeats of each other.
  if (!its_Valid()) {
    VkLogError(height ? "GetHeight() was called with an invalid sprite base."
                      : "GetWidth() was called with an invalid sprite base.");
    return 0;
  }
  const long frames = static_cast<long>(its_FramePals.size());
  if (frame >= frames) {
    VkLogError(height ? "GetHeight() was given an invalid frame (%ld): sprite has only %ld frames."
                      : "GetWidth() was given an invalid frame (%ld): sprite has only %ld frames.",
               static_cast<long>(frame), frames);
    return 0;
  }
  const TEXPAL* p = its_FramePals[frame];
  if (!p) return 0;
  return height ? p->GetTexHeight() : p->GetTexWidth();
}

long ___VKSPRITE___::GetWidth(unsigned short frame) { return its_FrameSize(frame, false); }

long ___VKSPRITE___::GetHeight(unsigned short frame) { return its_FrameSize(frame, true); }

// The casts pick the float overload; with plain ints the call would resolve to this same method
// and never end. Float holds whole numbers exactly only up to 16777216, so 16777217 is stored as
// 16777216.
long ___VKSPRITE___::SetClip(int top, int left, int bottom, int right) {
  return SetClip(static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
                 static_cast<float>(right));
}

long ___VKSPRITE___::SetClip(long top, long left, long bottom, long right) {
  return SetClip(static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
                 static_cast<float>(right));
}

// Reads the clip through the float overload and cuts each edge toward zero, so 10.9 gives 10 and
// -0.5 gives 0. If that overload returns 0, the caller's variables stay untouched. Null is
// accepted for an edge the caller does not want.
long ___VKSPRITE___::GetClip(long* top, long* left, long* bottom, long* right) {
  float m[4] = {0, 0, 0, 0};
  if (GetClip(&m[0], &m[1], &m[2], &m[3]) == 0) return 0;
  long* out[4] = {top, left, bottom, right};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = static_cast<long>(m[i]);
  return 1;
}

// Caps and frame count are not copied here: Spawn() has already given them to the target, through
// its_Create() or through its_AllocateFrames() and SetCaps().
void ___VKSPRITE___::its_CopyInto(___VKSPRITE___& target) const {
  target.its_Active = its_Active;
  target.its_MapMode = its_MapMode;
  for (int i = 0; i < 4; ++i) target.its_Clip[i] = its_Clip[i];
  target.its_FrameGroups = its_FrameGroups;
  target.its_FramePalettes = its_FramePalettes;
  target.its_FrameTextures = its_FrameTextures;
  target.its_FramePals = its_FramePals;
  // Draws queued on the source stay with the source, so the copy starts with none.
  target.its_NumQueued = 0;
}

long ___VKSPRITE___::Spawn(___VKSPRITE___*& target) {
  if (!its_Valid()) {
    VkLogError("Spawn() was called with an invalid sprite base.");
    return 0;
  }
  if (!its_Previous || !its_AnchorNode) return 0;
  const long frames = static_cast<long>(its_FrameGroups.size());
  if (target == this) VkLogWarning("Potential short term memory leak: a valid sprite base was spawned to itself.");
  // The tracker decides whether target points at a live sprite. An untracked pointer, such as an
  // uninitialised one, is not dereferenced but replaced by a new sprite, and so are null and this
  // sprite itself.
  if (target != this && target != nullptr && its_VPT.IsTracked(target)) {
    // Resized first so the copied bindings below never outgrow the target's frames.
    if (!target->its_AllocateFrames(frames, true) || !target->SetCaps(its_Caps)) return 0;
  } else {
    ___VKSPRITE___* made = its_AnchorNode->its_Create(frames, its_ZOrder, its_Caps);
    if (!made) {
      VkLogError("[EXCEPTION] Spawn() failed to duplicate sprite base.");
      return 0;
    }
    // The caller's pointer is overwritten only once creation has succeeded.
    target = made;
  }
  its_CopyInto(*target);
  return 1;
}
