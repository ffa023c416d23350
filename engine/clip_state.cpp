/*
 * Resets the clip's state and guards clip calls: the VkClipCall destructor takes the stop note
 * under the lock, then unlocks before stopping the timer, because ClipWatchdogCallback reaches
 * that lock through ClipSleep.
 */
#include "engine/clip_state.h"

#include "engine/watch_timer.h"

void VkClipState::Clear() {
  playing = 0;
  stream.reset();
  fileName.clear();
  x = y = width = height = 0;
  startPending = paused = resumePending = loop = 0;
  iterations = 0;
  suspendedAt = -1;
}

VkClipCall::VkClipCall(VELDRAKON& engine) : engine_(engine), clip_(*engine.its_Clip), hold_(clip_.lock) {}

VkClipCall::~VkClipCall() {
  const bool stop = clip_.stopWatchdog;
  clip_.stopWatchdog = false;
  hold_.unlock();
  if (stop) engine_.its_ClipTimer->Stop();
}

void ClipWatchdogCallback(void* engine) {
  if (engine) static_cast<VELDRAKON*>(engine)->ClipSleep();
}
