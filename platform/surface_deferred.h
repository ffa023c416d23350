// Deferred blits: while a DeferredBlits scope is open on a surface, its plain blits of equal
// size from another surface are checked at once (they return what Blt returns) but copied
// later, line by line across every blit still pending. A frame's tile rows are then written in
// address order, which the memory system streams at about twice the speed of one tile after
// another; and where a later opaque copy writes over an earlier one on the same line, only the
// later one is copied, so a layer of tiles over another writes each pixel once.
//
// Every pixel ends as it would have after the blits one by one: no deferred copy reads the
// surface it writes, so a pixel's last writer decides it, and where keyed copies meet others
// the copies keep their order on each line. Any other access to any surface's pixels on this
// thread (lock, fill, other blits, device contexts, flips, restore, loss, Pixels(),
// destruction) first copies everything still pending.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"
#include "platform/win_types.h"

namespace plat {

class DeferredBlits {
public:
  // Opens the scope on target; a scope opened inside another is ignored.
  explicit DeferredBlits(Surface& target);
  ~DeferredBlits();  // copies what is pending and closes the scope
  DeferredBlits(const DeferredBlits&) = delete;
  DeferredBlits& operator=(const DeferredBlits&) = delete;

private:
  bool owner_ = false;
};

// Copies every blit still pending on this thread (nothing when none is).
void SettleDeferredBlits();

// Many blits from one source onto the open scope's target, such as a tile map's from one
// palette: the two surfaces are checked once, and each blit of equal size whose rectangles lie
// on them is then recorded at once, as Surface::Blt would record it and answer Ok. The check
// holds while nothing but such blits reaches the two surfaces.
class CheckedSource {
public:
  // keyed: with the source colour key.
  void Check(Surface& target, Surface& source, bool keyed);
  // True when the blit of s onto d was recorded (or needed no copy); false when nothing was
  // done and the caller's own Surface::Blt is to answer it. Inline: a frame asks it for
  // thousands of tiles, most of them onto a target that is drawn over and copies nothing.
  bool Record(const RECT& d, const RECT& s) {
    if (!ok_ || d.right - d.left != s.right - s.left || d.bottom - d.top != s.bottom - s.top) return false;
    RECT unused;
    if (!target_->CheckRect(&d, &unused) || !source_->CheckRect(&s, &unused)) return false;
    return target_->drawnOver_ || RecordCopy(d, s);
  }

private:
  bool RecordCopy(const RECT& d, const RECT& s);

  Surface* target_ = nullptr;
  Surface* source_ = nullptr;
  bool ok_ = false, keyed_ = false;
  uint32_t keyMask_ = 0;
};

namespace deferred {

// A deferred copy: `width` pixels of `bytes` bytes on each line of the band, keyed or not.
struct Copy {
  uint8_t* dst;
  const uint8_t* src;
  long dstPitch, srcPitch;
  int width, bytes;
  uint32_t keyMask;
  bool keyed;
};

// The open scope's target, or null.
Surface* Target();
// Records a copy onto the destination rectangle d (on the target). False when nothing could be
// recorded (no memory): the caller copies at once. Only while Target() is not null.
bool Record(const Copy& copy, const RECT& d);
// A surface going away: everything pending is copied first, and a scope on it records no more.
void Forget(const Surface* surface);

}  // namespace deferred
}  // namespace plat
