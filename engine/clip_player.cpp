// The clip player's interface: starting, moving, seeking, pausing and stopping the one clip.
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/clip_state.h"
#include "engine/log.h"
#include "engine/watch_timer.h"
#include "platform/files.h"

namespace {

// Updates finish inside the stream's Update, so the pending-update waits below never wait; the
// bound keeps them from hanging should one ever be pending.
constexpr uint32_t kPendingUpdateWaitMs = 100;

// A size as the refusal prints it: a whole number, the nearest long for what lies beyond.
long WholeForLog(double v) {
  // NaN fails both comparisons below and would reach a cast that is undefined for it, so it is
  // caught first.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (v <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(v);
}

// -1 (own size), 0 (draws nothing) or a positive size inside the long range.
bool ValidSize(double v) {
  // Infinities and NaN are refused before the range test. For example 0.5 passes, while -2 fails.
  if (!std::isfinite(v)) return false;
  if (v == -1.0) return true;
  return v >= 0.0 && v < static_cast<double>(LONG_MAX);  // LONG_MAX itself rounds up to 2^63
}

// The texts with %ld receive one long and badPosition receives two doubles, so a changed text must
// keep its conversions in step with the calls in its_CheckClipPlacement.
struct PlacementTexts {
  const char* badLayer;
  const char* layerTooHigh;
  const char* badWidth;
  const char* badHeight;
  const char* badPosition;
};

const PlacementTexts kPlayTexts{
    "PlayClip() was passed an invalid layer", "PlayClip() was passed an invalid layer (%ld.)",
    "PlayClip() was passed an invalid render width (%ld.)", "PlayClip() was passed an invalid render height (%ld.)",
    "PlayClip() was passed an invalid position (%g, %g.)"};
const PlacementTexts kMoveTexts{
    "MoveClip() was passed an invalid layer", "MoveClip() was passed an invalid layer (%ld.)",
    "MoveClip() was passed an invalid render width (%ld.)", "MoveClip() was passed an invalid render height (%ld.)",
    "MoveClip() was passed an invalid position (%g, %g.)"};

}  // namespace

// Checks the layer, width, height and position in that order and logs only the first fault. The
// resolved layer is written only on success, so callers must not use it after a refusal.
long VELDRAKON::its_CheckClipPlacement(bool moving, long layer, double x, double y, double width, double height,
                                       long* resolved) {
  const PlacementTexts& t = moving ? kMoveTexts : kPlayTexts;
  if ((layer != kVkTopLayer && layer < 0) || (layer == kVkTopLayer && its_NumLayers < 1)) {
    VkLogError("%s", t.badLayer);
    return kVkBadLayer;
  }
  if (layer >= its_NumLayers) {
    VkLogError(t.layerTooHigh, layer);
    return kVkBadLayer;
  }
  if (!ValidSize(width)) {
    VkLogError(t.badWidth, WholeForLog(width));
    return kVkBadValue;
  }
  if (!ValidSize(height)) {
    VkLogError(t.badHeight, WholeForLog(height));
    return kVkBadValue;
  }
  if (!std::isfinite(x) || !std::isfinite(y)) {
    VkLogError(t.badPosition, x, y);
    return kVkBadValue;
  }
  // The clip keeps the layer itself, as -1 already means that no clip plays.
  *resolved = layer == kVkTopLayer ? its_NumLayers - 1 : layer;
  return kVkOk;
}

// The device, file name and placement are checked before the old clip is released, so a call
// refused by them leaves that clip playing. A stream that fails to open comes later, when the old
// clip is already gone.
long VELDRAKON::PlayClip(const char* fileName, long layer, double x, double y, double width, double height, int loop) {
  if (!its_Active && !(its_InvalidModeSet && its_Display)) {
    VkLogError("PlayClip() failed: no rendering device is currectly active.");
    return kVkNoDevice;
  }
  if (!fileName) {
    VkLogError("PlayClip() was passed a NULL filename.");
    return kVkNotFound;
  }
  // The file is opened only to tell a missing file from a bad one, and is closed at once;
  // its_OpenClipStream opens the clip by name again.
  if (FILE* f = plat::OpenFile(fileName, "rb")) {
    std::fclose(f);
  } else {
    VkLogError("PlayClip() could not find the given file: \"%s.\"", fileName);
    return kVkNotFound;
  }
  long resolved = 0;
  const long placed = its_CheckClipPlacement(false, layer, x, y, width, height, &resolved);
  if (placed != kVkOk) return placed;

  VkClipCall call(*this);
  VkClipState& c = call.clip();
  // The release clears every clip field, so it must come before the new name and placement are
  // stored.
  its_ReleaseClipLocked();
  c.fileName = fileName;
  // Nothing is marked as playing until the stream stands, so a failure leaves nothing behind.
  if (its_OpenClipStream(false) != kVkOk) {
    its_ReleaseClipLocked();
    return kVkFailed;
  }
  // The stream is not run here: its_BltClip runs it and seeks to 0 when the layer is next
  // composed.
  c.startPending = 1;
  its_ClipLayer = resolved;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.loop = loop ? 1 : 0;
  c.iterations = 0;
  c.playing = 1;
  // Releasing a playing clip above set this flag. Left set, it would make the VkClipCall
  // destructor stop the timer started on the next line.
  c.stopWatchdog = false;
  its_ClipTimer->Start();
  return kVkOk;
}

// Without a playing clip the arguments are not even checked and the call succeeds. A refused
// placement leaves the old one whole, as the fields are set only after the check.
long VELDRAKON::MoveClip(long layer, double x, double y, double width, double height) {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing) return kVkOk;
  long resolved = 0;
  const long placed = its_CheckClipPlacement(true, layer, x, y, width, height, &resolved);
  if (placed != kVkOk) return placed;
  its_ClipLayer = resolved;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  return kVkOk;
}

// The result is also 0 while its_SuspendClip has let the stream go, although the clip still counts
// as playing.
int64_t VELDRAKON::GetClipPos() {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  return c.playing && c.stream ? c.stream->CurrentTime() : 0;
}

long VELDRAKON::SetClipPos(int64_t time) {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing || !c.stream) return kVkOk;
  return c.stream->Seek(time) == plat::VideoResult::Ok ? kVkOk : kVkFailed;
}

// Counts 0 during the first run and one more at each loop. It is 1 after a clip ended by itself or
// could not be reloaded, and 0 after StopClip.
long VELDRAKON::GetNumClipIterations() {
  VkClipCall call(*this);
  return call.clip().iterations;
}

long VELDRAKON::IsClipActive() {
  VkClipCall call(*this);
  return call.clip().playing;
}

// Pausing stops the stream at once, while unpausing only leaves a note for its_BltClip to run it.
// Asking for the state already held does nothing.
long VELDRAKON::PauseClip(int pause) {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  const int wanted = pause ? 1 : 0;
  if (!c.playing || c.paused == wanted) return kVkOk;
  if (c.stream) c.stream->CompletionStatus(kPendingUpdateWaitMs);
  c.paused = wanted;
  if (wanted) {
    if (c.stream) c.stream->Stop();
  } else {
    c.resumePending = 1;
  }
  return kVkOk;
}

// Only the position goes back to 0; the pause state and the iteration count stay as they are.
long VELDRAKON::ResetClip() {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing || !c.stream) return kVkOk;
  c.stream->CompletionStatus(kPendingUpdateWaitMs);
  if (c.stream->Seek(0) != plat::VideoResult::Ok) {
    VkLogError("[EXCEPTION] ResetClip() failed: The media stream doesn't support seeking.");
    return kVkFailed;
  }
  return kVkOk;
}

long VELDRAKON::StopClip() {
  its_ReleaseClip();
  return kVkOk;
}

// The resumePending flag also marks a clip that is already asleep, so repeated calls stop the
// stream once. The next its_BltClip wakes it, unless it is paused.
long VELDRAKON::ClipSleep() {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing || c.resumePending) return kVkOk;
  c.resumePending = 1;
  if (c.stream) {
    c.stream->CompletionStatus(kPendingUpdateWaitMs);
    c.stream->Stop();
  }
  return kVkOk;
}

// Takes the lock itself, so code that already holds it must call its_ReleaseClipLocked instead:
// std::mutex cannot be locked twice by one thread. The null test comes first because VkClipCall
// dereferences its_Clip.
void VELDRAKON::its_ReleaseClip() {
  if (!its_Clip) return;
  VkClipCall call(*this);
  its_ReleaseClipLocked();
}

void VELDRAKON::its_ReleaseClipLocked() {
  VkClipState& c = *its_Clip;
  // Must be read before Clear, which sets playing to 0. The timer itself is stopped by the
  // VkClipCall destructor.
  if (c.playing) c.stopWatchdog = true;
  c.Clear();
  its_ClipLayer = -1;
}

bool VELDRAKON::its_SuspendClip(int64_t* position) {
  // ClipSleep takes the clip lock itself, so it has to finish before this method takes it.
  ClipSleep();
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing) return false;
  // A clip already let go by an activation that failed keeps the time it had then.
  *position = c.stream ? c.stream->CurrentTime() : c.suspendedAt;
  c.suspendedAt = *position;
  // Only the stream goes; the file name, placement and playing flag stay for its_ReloadCurrentClip
  // to build on.
  c.stream.reset();
  return true;
}

long VELDRAKON::its_ReloadCurrentClip(int64_t position) {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing) return 1;
  // Read before its_OpenClipStream drops the stream. A stream that still stands overrides the
  // position passed in.
  const int64_t resume = c.stream ? c.stream->CurrentTime() : position;
  if (its_OpenClipStream(true) != kVkOk) {
    its_ReleaseClipLocked();
    c.iterations = 1;
    return 0;
  }
  c.resumePending = 1;
  // A negative time skips the seek. A failed seek only warns, and the clip still counts as
  // reloaded.
  if (resume >= 0 && c.stream->Seek(resume) != plat::VideoResult::Ok)
    VkLogWarning("[EXCEPTION] Could not restore stream position: One or more media streams don't support seeking.");
  return 1;
}
