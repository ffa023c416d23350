// Sprite bases: validity, the layer list in z-order, frame bindings, caps and settings.
#include <climits>
#include <cstring>
#include <new>

#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/textures/palgroup.h"
#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"

namespace {
// Keeps the sprites of a layer in one doubly linked list that starts at an anchor node. From the
// anchor to its_Tail the nodes are live and sorted by rising z-order; nodes after the tail are a
// free pool that its_Create reuses. The getters and setters of a sprite first look its address up
// in its_VPT, and log an error and return a failure value when it is absent. Frame bindings are
// kept as group, palette and texture numbers beside the palette pointer resolved from them, so a
// group can be removed and reinstated without binding again. Changes to the live part set
// its_LiveStale on the anchor, which makes its_LiveSprites rebuild its array before the next draw.
constexpr long kUnbound = LONG_MIN;
constexpr unsigned long kMaxCaps = 31;
// Only a threshold for a warning: a queue beyond it still works and still grows.
constexpr long kHighCapacity = 3000;
}  // namespace

___VKSPRITE___::___VKSPRITE___() = default;

// Deletes the nodes after this one iteratively, so a long free pool cannot exhaust the stack.
___VKSPRITE___::~___VKSPRITE___() {
  // Leaves the table first, so that the address no longer counts as a valid sprite once the memory
  // is gone.
  its_VPT.Remove(this);
  ___VKSPRITE___* n = its_NextNode;
  its_NextNode = nullptr;
  while (n) {
    ___VKSPRITE___* m = n->its_NextNode;
    // Cut before the delete: the node's own destructor would otherwise walk and delete the rest of
    // the chain that this loop still holds in m.
    n->its_NextNode = nullptr;
    delete n;
    n = m;
  }
}

// Compares the address with the tracked ones and reads no field of the sprite. Anchors are never
// added to the table, so they count as invalid here.
bool ___VKSPRITE___::its_Valid() { return its_VPT.IsTracked(this); }

int ___VKSPRITE___::IsValid() { return its_Valid() ? 1 : 0; }

long ___VKSPRITE___::GetNumValidSprites() { return its_VPT.Count(); }

___VKSPRITE___* ___VKSPRITE___::its_Anchor() { return its_AnchorNode; }

// Takes the node out of its anchor's list and clears both links. Without an anchor or a previous
// node it does nothing, which covers the anchor itself.
void ___VKSPRITE___::its_Unlink() {
  ___VKSPRITE___* anchor = its_AnchorNode;
  if (!anchor || !its_Previous) return;
  // its_LiveSprites caches node pointers; without this mark the next draw would go through a node
  // that may be deleted by then.
  anchor->its_LiveStale = true;
  // The tail steps back to the previous node, which is the anchor when the last live sprite goes.
  // The free pool behind it stays attached.
  if (anchor->its_Tail == this) anchor->its_Tail = its_Previous;
  its_Previous->its_NextNode = its_NextNode;
  if (its_NextNode) its_NextNode->its_Previous = its_Previous;
  its_NextNode = its_Previous = nullptr;
}

// Inserts this node directly behind the given one, which must belong to the same anchor. The node
// must already be out of the list, because its old neighbours are not repaired here.
void ___VKSPRITE___::its_LinkAfter(___VKSPRITE___* node) {
  ___VKSPRITE___* anchor = its_AnchorNode;
  anchor->its_LiveStale = true;
  its_NextNode = node->its_NextNode;
  its_Previous = node;
  if (its_NextNode) its_NextNode->its_Previous = this;
  node->its_NextNode = this;
  // Behind the old tail the node becomes the new tail and the free pool follows it; left as it
  // was, the tail would make this node part of the pool.
  if (anchor->its_Tail == node) anchor->its_Tail = this;
}

void ___VKSPRITE___::Release() {
  // The address is looked up before anything is read through it: a handle released or freed
  // before (by itself or by the engine) must not touch memory that may no longer be a sprite.
  if (!its_Valid() || !its_Previous) return;
  its_VPT.Remove(this);
  // Must come before the delete: it clears its_NextNode, and the destructor deletes everything
  // still chained behind the node.
  its_Unlink();
  delete this;
}

void ___VKSPRITE___::Free() { Release(); }

// Returns the length without the terminator, so "abc" gives 3. A null name clears the old one and
// returns 0, as does a failed allocation, which also leaves the sprite without a name.
long ___VKSPRITE___::SetName(const char* name) {
  if (!its_Valid()) {
    VkLogError("SetName() was called with an invalid sprite base.");
    return 0;
  }
  its_Name.reset();
  if (!name) return 0;
  const size_t n = std::strlen(name);
  its_Name.reset(new (std::nothrow) char[n + 1]);
  if (!its_Name) {
    VkLogError("[EXCEPTION] Out of memory: VKSPRITE::SetName() could not allocat %ld bytes for the given name \"%s\"",
               static_cast<long>(n + 1), name);
    return 0;
  }
  std::memcpy(its_Name.get(), name, n + 1);
  return static_cast<long>(n);
}

// Returns the bytes needed with the terminator, so "abc" gives 4 here though SetName returned 3. A
// null buffer only asks for that size; the caller must provide that much room. Without a name it
// returns 0 and leaves the buffer untouched.
long ___VKSPRITE___::GetName(char* buffer) {
  if (!its_Valid()) {
    VkLogError("GetName() was called with an invalid sprite base.");
    return 0;
  }
  if (!its_Name) return 0;
  const size_t n = std::strlen(its_Name.get());
  if (buffer) std::memcpy(buffer, its_Name.get(), n + 1);
  return static_cast<long>(n + 1);
}

// The result points to one buffer shared by all sprites: the next call overwrites it, and names
// are cut to 255 characters. A sprite without a name gives an empty string, an invalid one null.
char* ___VKSPRITE___::GetName() {
  static char shared[256];
  if (!its_Valid()) {
    VkLogError("GetName() was called with an invalid sprite base.");
    return nullptr;
  }
  shared[0] = 0;
  if (its_Name) {
    std::strncpy(shared, its_Name.get(), 255);
    // strncpy writes no terminator when the name has 255 characters or more.
    shared[255] = 0;
  }
  return shared;
}

long ___VKSPRITE___::GetZOrder() {
  if (!its_Valid()) {
    VkLogError("GetZOrder() was called with an invalid sprite base.");
    return LONG_MIN;
  }
  return its_ZOrder;
}

// Moves the sprite to its new place and returns the old z-order. LONG_MIN is refused as a value
// because it is the error result. Among equal z-orders the sprite ends up last, so it is drawn
// after them; even setting its current value again moves it behind its equals.
long ___VKSPRITE___::SetZOrder(long z) {
  if (!its_Valid()) {
    VkLogError("SetZOrder() was called with an invalid sprite base.");
    return LONG_MIN;
  }
  const long old = its_ZOrder;
  if (z == LONG_MIN || !its_Previous || !its_AnchorNode) return old;
  its_ZOrder = z;
  ___VKSPRITE___* after = its_Previous;
  // Searches backwards from the current place. With z-orders 1, 3, 5, setting the 5 to 2 passes
  // the 3 and stops at the 1, giving 1, 2, 3.
  if (after->its_ZOrder > z && after != its_AnchorNode) {
    while (after != its_AnchorNode && after->its_ZOrder > z) after = after->its_Previous;
  } else {
    // The forward search ends at the tail, since pool nodes behind it still carry the z-orders of
    // their former use.
    ___VKSPRITE___* tail = its_AnchorNode->its_Tail;
    after = this;
    while (after != tail && after->its_NextNode && after->its_NextNode->its_ZOrder <= z) after = after->its_NextNode;
  }
  // The sprite already stands where it belongs; linking it behind itself would make a loop.
  if (after == this || after == its_Previous) return old;
  its_Unlink();
  its_LinkAfter(after);
  return old;
}

long ___VKSPRITE___::GetNumFrames() {
  if (!its_Valid()) {
    VkLogError("GetNumFrames() was called with an invalid sprite base.");
    return -1;
  }
  return static_cast<long>(its_FrameGroups.size());
}

// Resizes the four parallel frame arrays, whose indexes must match. Without reset the surviving
// frames keep their bindings and only added ones start unbound; with reset all of them do. The
// null palette must be set first because unbound frames point to it.
long ___VKSPRITE___::its_AllocateFrames(long n, bool reset) {
  if (!its_NullPalette) {
    VkLogError("[EXCEPTION] Cannot allocate frames for sprite when null palette has not been set.");
    return 0;
  }
  if (n < 0) {
    VkLogError("[EXCEPTION] Sprite allocation mechanism is corrupt: negative sprite allocation requested.");
    return 0;
  }
  try {
    its_FrameGroups.resize(static_cast<size_t>(n), kUnbound);
    its_FramePalettes.resize(static_cast<size_t>(n), -1);
    its_FrameTextures.resize(static_cast<size_t>(n), -1);
    its_FramePals.resize(static_cast<size_t>(n), its_NullPalette);
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: could not allocate frames for sprite.");
    return 0;
  }
  if (reset)
    for (size_t f = 0; f < its_FrameGroups.size(); ++f) {
      its_FrameGroups[f] = kUnbound;
      its_FramePalettes[f] = its_FrameTextures[f] = -1;
      its_FramePals[f] = its_NullPalette;
    }
  // Entries already queued may name a frame that is now gone, and drawing indexes the arrays by
  // it. They move to the last frame: after shrinking from 8 to 4 frames, a queued frame 6 becomes
  // 3.
  for (long i = 0; i < its_NumQueued; ++i)
    if (n > 0 && its_QueueEntries[static_cast<size_t>(i)].frame >= n)
      its_QueueEntries[static_cast<size_t>(i)].frame = static_cast<unsigned short>(n - 1);
  return 1;
}

long ___VKSPRITE___::SetNumFrames(long n) {
  if (!its_Valid()) {
    VkLogError("SetNumFrames() was called with an invalid sprite base.");
    return 0;
  }
  if (n < 1) {
    VkLogWarning(
        "SetNumFrames() was passed an invalid number of frames for sprite: you must specifiy at least one "
        "frame.");
    return 0;
  }
  if (!its_AllocateFrames(n, false)) {
    VkLogError("SetNumFrames() failed to change number of frames for sprite.");
    return 0;
  }
  return 1;
}

// Turns a frame's stored numbers into a palette pointer. The null palette is set first, so each
// early return leaves the frame on it while the numbers stay for its_ReinstateTexPalGroup to try
// again.
void ___VKSPRITE___::its_Resolve(size_t f) {
  its_FramePals[f] = its_NullPalette;
  const long group = its_FrameGroups[f], palette = its_FramePalettes[f], texture = its_FrameTextures[f];
  if (!its_Groups || !its_Palettes || !its_Groups->IsGroup(group) || palette >= its_Groups->GetNumPalettes(group))
    return;
  const long first = its_Groups->GetFirstPalette(group);
  if (first < 0) return;
  // The palette number counts within its group: palette 2 of a group whose first palette is 12 is
  // slot 14.
  const size_t slot = static_cast<size_t>(first + palette);
  if (slot >= its_Palettes->size() || !(*its_Palettes)[slot]) return;
  TEXPAL* p = (*its_Palettes)[slot];
  if (texture >= p->GetNumTextures()) return;
  its_FramePals[f] = p;
  p->EnableTexture(static_cast<uint32_t>(texture));
}

// Success means that the numbers were stored, not that the palette was found: a frame whose group
// is not there yet returns 1 and stays on the null palette.
long ___VKSPRITE___::BindFrame(short frame, long group, long palette, long texture) {
  if (!its_Valid()) {
    VkLogError("BindFrame() was called with an invalid sprite base.");
    return 0;
  }
  const long frames = static_cast<long>(its_FrameGroups.size());
  if (frame >= frames) {
    VkLogError("BindFrame() could not bind the given frame (%ld): the sprite has only %ld frames.",
               static_cast<long>(frame), frames);
    return 0;
  }
  if (frame < 0) {
    VkLogError("BindFrame() was passed an invalid frame: specified frame must be zero or greater.");
    return 0;
  }
  if (palette < 0) {
    VkLogError("BindFrame() could not bind frame %ld of sprite: the specified texture palette ID is invalid.",
               static_cast<long>(frame));
    return 0;
  }
  if (texture < 0) {
    VkLogError("BindFrame() could not bind frame %ld of sprite: the specified texture ID is invalid.",
               static_cast<long>(frame));
    return 0;
  }
  const auto f = static_cast<size_t>(frame);
  its_FrameGroups[f] = group;
  its_FramePalettes[f] = palette;
  its_FrameTextures[f] = texture;
  its_Resolve(f);
  return 1;
}

void ___VKSPRITE___::Activate() {
  if (its_Valid()) {
    // The draw passes over inactive sprites without emptying their queues, yet then clears the
    // layer's drawable mark. That mark has to be set again here or the layer could be skipped.
    its_Active = 1;
    // Entries it kept while inactive draw from the next frame on.
    if (its_NumQueued > 0) its_MarkDrawable();
  } else {
    VkLogError("Activate() was called with an invalid sprite base.");
  }
}

void ___VKSPRITE___::Deactivate() {
  if (its_Valid())
    its_Active = 0;
  else
    VkLogError("Deactivate() was called with an invalid sprite base.");
}

int ___VKSPRITE___::IsActive() {
  if (its_Valid()) return its_Active;
  VkLogError("IsActive() was called with an invalid sprite base.");
  return 0;
}

// Returns the previous mode. An unknown mode is not refused but replaced by World.
long ___VKSPRITE___::SetMapMode(long mode) {
  if (!its_Valid()) {
    VkLogError("SetMapMode() was called with an invalid sprite base.");
    return -1;
  }
  const long old = its_MapMode;
  if (mode != SpriteMapMode::World && mode != SpriteMapMode::IdealYUp && mode != SpriteMapMode::WorldYDown &&
      mode != SpriteMapMode::Ideal) {
    VkLogError("Could not set map mode for sprite because an invalid mode was given: World coordinates will be used.");
    mode = SpriteMapMode::World;
  }
  its_MapMode = mode;
  return old;
}

long ___VKSPRITE___::GetMapMode(long) {
  if (its_Valid()) return its_MapMode;
  VkLogError("GetMapMode() was called with an invalid sprite base.");
  return -1;
}

long ___VKSPRITE___::SetCaps(unsigned long caps) {
  if (!its_Valid()) {
    VkLogError("SetCaps() was called with an invalid sprite base.");
    return 0;
  }
  if (its_QueueCapacity > kHighCapacity)
    VkLogWarning("A sprite is being blt an abnormally high (%ld) number of times.", its_QueueCapacity);
  // Queued entries hold angle, size and margins chosen under the old caps, so they are dropped,
  // even when the call then fails.
  its_NumQueued = 0;
  if (caps > kMaxCaps) {
    VkLogError(
        "SetCaps() was callid with an invalid blt capablilty flag: sprite base will be set with basic "
        "capabilities.");
    caps = SpriteCaps::Basic;
  }
  try {
    // Gives a new node its first storage; a reused one whose queue is large enough keeps it.
    if (its_QueueEntries.size() < static_cast<size_t>(its_QueueCapacity))
      its_QueueEntries.resize(static_cast<size_t>(its_QueueCapacity));
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: blt capabilities for sprite could not be set: sprite base is now invalid.");
    // Without queue storage the sprite leaves the table, so later calls treat it as invalid.
    its_VPT.Remove(this);
    return 0;
  }
  const unsigned long extra = caps & (SpriteCaps::Stretch | SpriteCaps::Rotate | SpriteCaps::Clip);
  // Only these three flags are kept, and Basic is stored only when none of them is given. GetCaps
  // can therefore return less than was passed in.
  its_Caps = extra ? extra : SpriteCaps::Basic;
  return 1;
}

long ___VKSPRITE___::GetCaps(unsigned long* caps) {
  if (!its_Valid()) {
    VkLogError("GetCaps() was called with an invalid sprite base.");
    if (caps) *caps = 0;
    return 0;
  }
  if (caps) *caps = its_Caps;
  return 1;
}

// The margins are copied into each entry when it is queued, so a change affects later blits only.
// They are stored even without the Clip cap.
long ___VKSPRITE___::SetClip(float top, float left, float bottom, float right) {
  if (!its_Valid()) {
    VkLogError("SetClip() was called with an invalid sprite base.");
    return 0;
  }
  its_Clip[0] = top;
  its_Clip[1] = left;
  its_Clip[2] = bottom;
  its_Clip[3] = right;
  if (!(its_Caps & SpriteCaps::Clip))
    VkLogWarning(
        "SetClip() was called with a sprite base that does not currently have clipping capability: clipping "
        "will not be applied until clip cap is set.");
  return 1;
}

long ___VKSPRITE___::GetClip(float* top, float* left, float* bottom, float* right) {
  if (!its_Valid()) {
    VkLogError("GetClip() was called with an invalid sprite base.");
    return 0;
  }
  float* out[4] = {top, left, bottom, right};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = its_Clip[i];
  return 1;
}

// Zeroes the margins but leaves the Clip cap set; entries already queued keep their copies.
long ___VKSPRITE___::RemoveClip() {
  if (!its_Valid()) {
    VkLogError("RemoveClip() was called with an invalid sprite base.");
    return 0;
  }
  for (float& m : its_Clip) m = 0;
  return 1;
}

// Tells whether some margin is not zero, whatever the caps are, so 1 does not mean that clipping
// is applied.
int ___VKSPRITE___::IsClipped() {
  if (!its_Valid()) {
    VkLogError("IsClipped() was called with an invalid sprite base.");
    return 0;
  }
  for (float m : its_Clip)
    if (m != 0) return 1;
  return 0;
}
