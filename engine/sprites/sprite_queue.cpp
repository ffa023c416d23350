// Queueing blits: each call stores one entry; the queue grows in steps of 100 and never
// shrinks, so a sprite settles at the most entries it has seen in one frame.
#include <climits>
#include <new>

#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/veldrakon.h"

namespace {
// Turns the blit calls into entries that its_DrawSprites reads later in the frame. Blt, RotateBlt
// and StretchBlt check the sprite and pass through its_Queue, which fills only the fields the
// current caps allow. The first its_NumQueued entries are the pending ones; whatever lies behind
// them is spare storage. Emptying the queue only resets that count.
constexpr long kQueueStep = 100;
constexpr long kHighCapacity = 3000;

// Brings whole degrees into 0 to 359: 725 becomes 5 and -90 becomes 270.
unsigned short NormalAngle(long a) {
  if (a >= 360) return static_cast<unsigned short>(a % 360);
  if (a < 0) {
    // -a would overflow for LONG_MIN; the remainder of a itself is the same magnitude.
    const long r = -(a % 360);
    // The outer remainder is for negative full turns: -360 leaves r at 0, and 360 must become 0.
    return static_cast<unsigned short>((360 - r) % 360);
  }
  return static_cast<unsigned short>(a);
}
}  // namespace

___VKSPRITE___::Entry ___VKSPRITE___::its_Entry(long i) const {
  return i >= 0 && i < its_NumQueued ? its_QueueEntries[static_cast<size_t>(i)] : Entry{};
}

bool ___VKSPRITE___::its_Grow() {
  const long capacity = its_QueueCapacity + kQueueStep;
  try {
    its_QueueEntries.resize(static_cast<size_t>(capacity));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Raised only after the resize succeeded, so a failed growth leaves the entries and the capacity
  // as they were.
  its_QueueCapacity = capacity;
  if (capacity > kHighCapacity)
    VkLogWarning("A sprite is being blt an abnormally high (%ld) number of times.", capacity);
  return true;
}

// badFrame is a format string that must take two longs, the frame and the frame count.
long ___VKSPRITE___::its_Queue(float x, float y, unsigned short frame, long angle, float w, float h,
                               const char* badFrame) {
  const long frames = static_cast<long>(its_FrameGroups.size());
  if (frame >= frames) {
    VkLogError(badFrame, static_cast<long>(frame), frames);
    return 0;
  }
  // A queue that could not grow refuses the entry rather than write past its end.
  if (its_NumQueued >= static_cast<long>(its_QueueEntries.size()) && !its_Grow()) return 0;
  Entry& e = its_QueueEntries[static_cast<size_t>(its_NumQueued)];
  // The slot may still hold an entry from an earlier frame; fields that the caps leave out must
  // not keep its values.
  e = Entry{};
  e.x = x;
  e.y = y;
  e.frame = frame;
  if (its_Caps & SpriteCaps::Rotate) e.angle = NormalAngle(angle);
  if (its_Caps & SpriteCaps::Stretch) {
    e.width = w;
    e.height = h;
  }
  if (its_Caps & SpriteCaps::Clip) {
    e.clipTop = its_Clip[0];
    e.clipLeft = its_Clip[1];
    e.clipBottom = its_Clip[2];
    e.clipRight = its_Clip[3];
  }
  // Only the step from 0 to 1 needs the mark, which keeps the draw from skipping the layer.
  if (++its_NumQueued == 1) its_MarkDrawable();
  // Grows ahead of need: with a capacity of 100, the 100th entry raises it to 200. A failure can
  // be ignored because the next call tries again before writing. It comes last since growing may
  // move the entries and leave e dangling.
  if (its_NumQueued >= its_QueueCapacity) its_Grow();
  return 1;
}

long ___VKSPRITE___::Blt(float x, float y, unsigned short frame) {
  if (!its_Valid()) {
    VkLogError("Blt() was called with an invalid sprite base.");
    return 0;
  }
  return its_Queue(x, y, frame, 0, 0, 0,
                   "Blt() could not blt sprite: an invalid frame was given (%ld): sprite has only %ld frames.");
}

long ___VKSPRITE___::Blt(int x, int y, unsigned short frame) {
  return Blt(static_cast<float>(x), static_cast<float>(y), frame);
}

long ___VKSPRITE___::RotateBlt(float x, float y, long angle, unsigned short frame) {
  if (!its_Valid()) {
    VkLogError("RotateBlt() was called with an invalid sprite base.");
    return 0;
  }
  // Only a warning: the entry is still queued, with angle 0, and drawn unrotated.
  if (!(its_Caps & SpriteCaps::Rotate))
    VkLogWarning(
        "RotateBlt() was called on a sprite base that does not have rotation capabilities: No rotation was "
        "performed.");
  return its_Queue(x, y, frame, angle, 0, 0,
                   "RotateBlt() could not blt sprite: an invalid frame was given (%ld): sprite has only %ld frames.");
}

long ___VKSPRITE___::RotateBlt(int x, int y, long angle, unsigned short frame) {
  return RotateBlt(static_cast<float>(x), static_cast<float>(y), angle, frame);
}

// With the Stretch cap, one side of zero or less draws nothing, while both so draw the texture at
// its plain size.
long ___VKSPRITE___::StretchBlt(float x, float y, float width, float height, unsigned short frame) {
  if (!its_Valid()) {
    VkLogError("StretchBlt() was called with an invalid sprite base.");
    return 0;
  }
  if (!(its_Caps & SpriteCaps::Stretch))
    VkLogWarning(
        "StretchBlt() was called on a sprite base that does not have stretching capabilities: no stretching "
        "will be performed.");
  return its_Queue(x, y, frame, 0, width, height,
                   "StretchBlt() could not blt sprite: an invalid frame was given (%ld): sprite has only %ld frames.");
}

long ___VKSPRITE___::StretchBlt(int x, int y, int width, int height, unsigned short frame) {
  return StretchBlt(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
                    frame);
}

// Drops the newest entry and returns how many remain. An empty queue stays at 0, so -1 is left to
// mean an invalid sprite.
long ___VKSPRITE___::UndoBlt() {
  if (!its_Valid()) {
    VkLogError("UndoBlt() was called with an invalid sprite base.");
    return -1;
  }
  if (its_NumQueued > 0) --its_NumQueued;
  return its_NumQueued;
}
