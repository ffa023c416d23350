// Tile frames, their descriptions and their three animation modes.
#include "engine/tiles/tile.h"

#include <algorithm>
#include <new>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "engine/tiles/tile_blit.h"
#include "platform/time.h"

namespace {
uint32_t g_tileClock = 0;
}  // namespace

uint32_t UpdateTileClock() { return g_tileClock = plat::TickCount(); }
uint32_t GetTileClock() { return g_tileClock; }
void SetTileClock(uint32_t ms) { g_tileClock = ms; }

// The frame's one clock update, before any layer draws.
void VkAdvanceTileClock() { UpdateTileClock(); }

TILE::TILE() {
  // Zero counts as a clock not yet set: SetDesc times the first switch from it, and a tile may be
  // built before any frame has advanced it.
  if (g_tileClock == 0) UpdateTileClock();
}

TILE::~TILE() { its_FreeFrames(); }

void TILE::its_FreeFrames() {
  // Iterative, so a long chain cannot exhaust the stack.
  TILE* f = next_;
  next_ = nullptr;
  while (f) {
    TILE* n = f->next_;
    // Cut loose first, so that the frame's destructor finds no chain of its own to free.
    f->next_ = nullptr;
    delete f;
    f = n;
  }
  // It may have pointed at a frame just deleted.
  current_ = this;
  last_ = nullptr;
}

long TILE::Clear() {
  its_FreeFrames();
  // No palette together with index -1 is the empty state, which GetNumFrames and SetDesc test for.
  paletteIndex_ = -1;
  groupId_ = 0;
  textureIndex_ = 0;
  savedTexture_ = -1;
  cycleTime_ = 0;
  palette_ = nullptr;
  nextSwitch_ = 0;
  flags_ = kTimed;
  return 0;
}

// Copies one frame's values but not its links; the palette pointer is shared, and a pending
// trigger comes along with the flags.
void TILE::its_CopyFrameFields(const TILE& from) {
  palette_ = from.palette_;
  paletteIndex_ = from.paletteIndex_;
  groupId_ = from.groupId_;
  textureIndex_ = from.textureIndex_;
  savedTexture_ = from.savedTexture_;
  nextSwitch_ = from.nextSwitch_;
  cycleTime_ = from.cycleTime_;
  flags_ = from.flags_ & kAnimationBits;
}

TILE* TILE::its_Last() { return last_ ? last_ : this; }

TILE& TILE::operator=(const TILE& other) {
  if (this == &other) return *this;
  its_FreeFrames();
  its_CopyFrameFields(other);
  TILE* tail = this;
  for (const TILE* f = other.next_; f; f = f->next_) {
    TILE* copy = new (std::nothrow) TILE();
    if (!copy) {
      VkLogWarning("[EXCEPTION] Out of memory: could not allocate mem for animation tile during copy.");
      break;
    }
    copy->its_CopyFrameFields(*f);
    tail->next_ = copy;
    tail = copy;
    // The copy stands on its own counterpart of the source's current frame; when that is the first
    // frame, its_FreeFrames has already set it.
    if (other.current_ == f) current_ = copy;
  }
  last_ = tail == this ? nullptr : tail;
  return *this;
}

// Compares the chains frame by frame, and they must end together. The next switch time counts,
// while the cycle time and the current frame do not.
int TILE::IsEqual(const TILE& other) const {
  const TILE* a = this;
  const TILE* b = &other;
  for (; a && b; a = a->next_, b = b->next_) {
    if (a->palette_ != b->palette_ || a->paletteIndex_ != b->paletteIndex_ || a->groupId_ != b->groupId_ ||
        a->textureIndex_ != b->textureIndex_ || a->savedTexture_ != b->savedTexture_ ||
        a->nextSwitch_ != b->nextSwitch_ || (a->flags_ & kAnimationBits) != (b->flags_ & kAnimationBits))
      return 0;
  }
  return a == nullptr && b == nullptr ? 1 : 0;
}

int32_t TILE::GetMaxFrameWidth() const {
  int32_t m = 0;
  for (const TILE* f = this; f; f = f->next_)
    if (f->palette_) m = std::max(m, f->palette_->GetScaledFrameWidth());
  return m;
}

int32_t TILE::GetMaxFrameHeight() const {
  int32_t m = 0;
  for (const TILE* f = this; f; f = f->next_)
    if (f->palette_) m = std::max(m, f->palette_->GetScaledFrameHeight());
  return m;
}

// Makes the switch due at the present clock, so tiles resynced in one frame start from the same
// time.
void TILE::Resync() {
  current_ = this;
  nextSwitch_ = g_tileClock;
}

long TILE::GetNumFrames() const {
  if (!palette_ && paletteIndex_ == -1) return 0;
  long n = 0;
  for (const TILE* f = this; f; f = f->next_) ++n;
  return n;
}

int TILE::UsesNullPalette() const {
  for (const TILE* f = this; f; f = f->next_)
    if (f->palette_ && f->palette_->IsNullPalette()) return 1;
  return 0;
}

// Called on the tile itself, so that the last frame wraps round to the first.
TILE* TILE::its_Following(TILE* frame) { return frame->next_ ? frame->next_ : this; }

void TILE::its_AnimateTimed() {
  // A cycle of 0 ms cannot advance: such a tile stays on its frame instead of spinning.
  if (cycleTime_ == 0) return;
  const uint32_t clock = g_tileClock;
  // Whole missed cycles end on the same frame, so only the remainder is played. With a cycle of
  // 300, a switch due at 1000 and a clock of 1750, 750 % 300 leaves 150: the switch moves to 1600,
  // and frames of 100 ms then take two steps, to 1800.
  if (clock - nextSwitch_ > cycleTime_) nextSwitch_ = clock - ((clock - nextSwitch_) % cycleTime_);
  // Each step adds a frame time; a cycle's worth of steps covers at most cycleTime_ ms, so the
  // loop ends even when single frames have a time of 0.
  uint32_t steps = 0;
  while (nextSwitch_ <= clock && steps++ <= 0x10000u) {
    current_ = its_Following(current_);
    // The time added is that of the frame just entered, so nextSwitch_ is when that frame ends.
    nextSwitch_ += current_->FrameTime();
  }
}

// One trigger moves one frame on. It is used up even on the last frame of a tile that does not
// loop, which stays there.
void TILE::its_AnimateTriggered() {
  if (!(flags_ & kTriggerPending)) return;
  if (current_->next_)
    current_ = current_->next_;
  else if (flags_ & kLoop)
    current_ = this;
  flags_ &= ~kTriggerPending;
}

// Only the first frame waits for the trigger; after that each call moves one frame on, whatever
// the frame times. Without kLoop the trigger is used up at the start and the tile stays on its
// last frame. With kLoop it remains pending, so releasing it lets the round finish and stops at
// the first frame.
void TILE::its_AnimatePlayed() {
  if (current_ == this) {
    if (!(flags_ & kTriggerPending)) return;
    if (!(flags_ & kLoop)) flags_ &= ~kTriggerPending;
  }
  if (current_->next_)
    current_ = current_->next_;
  else if (flags_ & kLoop)
    current_ = this;
}

void TILE::its_Animate() {
  // Only the timed mode moves nextSwitch_ on as it animates; for the other two it just delays the
  // start.
  if (g_tileClock < nextSwitch_) return;
  if (flags_ & kTimed)
    its_AnimateTimed();
  else if (flags_ & kTriggered)
    its_AnimateTriggered();
  else
    its_AnimatePlayed();
}

long TILE::its_BltCurrent(long x, long y, uint8_t widen, const RECT* clip, bool clipped) {
  if (!palette_) return 0;
  // Must come before current_ is read, as it may change it.
  Update();
  TEXPAL* p = current_->palette_;
  if (!p) return 0;
  return VkTileBlit(*p, static_cast<uint32_t>(current_->textureIndex_), x, y, widen, clipped ? clip : nullptr);
}

long TILE::Blt(long x, long y) { return its_BltCurrent(x, y, 0, nullptr, false); }
long TILE::BltClipped(long x, long y, const RECT* clip) { return its_BltCurrent(x, y, 0, clip, true); }
long TILE::BltWidened(long x, long y, uint8_t widen) { return its_BltCurrent(x, y, widen, nullptr, false); }
long TILE::BltClippedWidened(long x, long y, uint8_t widen, const RECT* clip) {
  return its_BltCurrent(x, y, widen, clip, true);
}

// A negative n describes the current frame, brought up to date first; otherwise n counts from 0,
// and one past the end gives -1 with desc untouched.
long TILE::GetDesc(tag_TILEDESC* desc, long n) {
  if (!desc) return 0;
  const TILE* f = this;
  if (n < 0) {
    Update();
    f = current_;
  } else {
    for (long i = 0; i < n; ++i) {
      f = f->next_;
      if (!f) return -1;
    }
  }
  desc->animated = (f != this || next_) ? 1 : 0;
  desc->group = f->groupId_;
  desc->palette = f->paletteIndex_;
  desc->texPal = f->palette_;
  // While the null palette stands in, textureIndex_ is 0 and the real texture is the saved one.
  desc->texture = f->savedTexture_ >= 0 ? f->savedTexture_ : f->textureIndex_;
  desc->reserved1 = desc->reserved2 = desc->reserved3 = 0;
  desc->numFrames = static_cast<int32_t>(GetNumFrames());
  desc->empty = desc->numFrames < 1 ? 1 : 0;
  desc->frameTime = static_cast<int32_t>(FrameTime());
  desc->timed = (flags_ & kTimed) ? 1 : 0;
  desc->triggered = (flags_ & kTriggered) ? 1 : 0;
  desc->loop = (flags_ & kLoop) ? 1 : 0;
  return 0;
}

namespace {
// The frame a description resolves to after the reference check.
struct FrameRef {
  TEXPAL* palette = nullptr;
  int32_t paletteIndex = 0, texture = 0, saved = -1;
};

// Without a palette the null palette stands in at texture 0, and the wanted texture is saved for
// ReinstateGroup. A negative index gives a frame with no palette, which draws nothing.
FrameRef CheckReference(tag_TILEDESC* d, TEXPAL* nullPalette) {
  FrameRef r;
  if (d->texture < 0 || d->palette < 0) return r;
  r.paletteIndex = d->palette;
  if (d->texPal) {
    r.palette = d->texPal;
    const int32_t count = d->texPal->GetNumTextures();
    if (d->texture >= count) {
      // Written back to the caller's description too: texture 9 of a palette of 4 becomes 3.
      d->texture = std::max(count - 1, 0);
      VkLogError("[EXCEPTION] An attempt was made to assign an invalid texture to a tile.");
    }
    r.texture = d->texture;
    return r;
  }
  r.palette = nullPalette;
  r.texture = 0;
  r.saved = d->texture;
  return r;
}

void EnableIfReal(TEXPAL* p, int32_t texture) {
  if (p && !p->IsNullPalette() && texture >= 0) p->EnableTexture(static_cast<uint32_t>(texture));
}
}  // namespace

// Builds an animation one call per frame: the first description on an empty tile sets the modes
// and the first switch, and later ones are appended. A description that is not animated replaces
// what the tile held.
long TILE::SetDesc(tag_TILEDESC* desc, TEXPAL* nullPalette) {
  if (!desc || desc->empty == 1) return Clear();
  if (desc->animated == 0) Clear();
  const FrameRef r = CheckReference(desc, nullPalette);
  // flags_ has 16 bits for the time, so 70000 ms becomes 4464; the cycle adds the same cut value
  // and stays the sum of the frame times.
  const uint32_t frameTime = static_cast<uint32_t>(desc->frameTime) & 0xFFFFu;
  TILE* target = this;
  if (!palette_ && paletteIndex_ == -1) {
    flags_ = (desc->timed ? kTimed : 0) | (desc->triggered ? kTriggered : 0) | (desc->loop ? kLoop : 0);
    its_SetFrameTime(frameTime);
    cycleTime_ = frameTime;
    nextSwitch_ = g_tileClock + frameTime;
  } else {
    target = new (std::nothrow) TILE();
    if (!target) {
      VkLogError(
          "[EXCEPTION] Out of memory: could not allocate mem for new frame for animated tile: the frame was "
          "not added.");
      return -1;
    }
    target->its_SetFrameTime(frameTime);
    // Added only once the frame exists, so a failed allocation leaves the cycle as it was. Frames
    // of 100, 50 and 150 ms bring it to 100, 150, then 300.
    cycleTime_ += frameTime;
    target->cycleTime_ = cycleTime_;
    its_Last()->next_ = target;
    last_ = target;
  }
  target->palette_ = r.palette;
  target->groupId_ = desc->group;
  target->paletteIndex_ = r.paletteIndex;
  target->textureIndex_ = r.texture;
  target->savedTexture_ = r.saved;
  EnableIfReal(r.palette, r.texture);
  return 0;
}

long TILE::RemoveGroup(long group, TEXPAL* nullPalette) {
  for (TILE* f = this; f; f = f->next_) {
    if (f->groupId_ != group || !f->palette_ || f->savedTexture_ >= 0) continue;
    f->palette_ = nullPalette;
    f->savedTexture_ = f->textureIndex_;
    f->textureIndex_ = 0;
  }
  return 0;
}

// Undoes RemoveGroup, and also fills in frames that SetDesc made without a palette; palettes must
// hold count entries.
long TILE::ReinstateGroup(long group, long count, TEXPAL* const* palettes) {
  if (!palettes) return 0;
  for (TILE* f = this; f; f = f->next_) {
    if (f->groupId_ != group || f->paletteIndex_ < 0 || f->paletteIndex_ >= count || f->savedTexture_ < 0) continue;
    TEXPAL* p = palettes[f->paletteIndex_];
    // The frame keeps its saved texture, so a later call can still reinstate it.
    if (!p || f->savedTexture_ >= p->GetNumTextures()) continue;
    f->palette_ = p;
    f->textureIndex_ = f->savedTexture_;
    p->EnableTexture(static_cast<uint32_t>(f->textureIndex_));
    f->savedTexture_ = -1;
  }
  return 0;
}
