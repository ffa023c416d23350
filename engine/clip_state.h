// The video clip's state inside the engine object, and the lock every clip call holds.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/veldrakon.h"
#include "platform/video_clip.h"

struct VkClipState {
  std::mutex lock;
  int playing = 0;
  std::unique_ptr<plat::VideoClip> stream;
  std::string fileName;
  double x = 0, y = 0, width = 0, height = 0;  // ideal units; -1 is the clip's own size
  int startPending = 0;
  int paused = 0;
  int resumePending = 0;
  int loop = 0;
  long iterations = 0;
  // Where a clip whose stream a device rebuild let go resumes; -1: from where it was.
  int64_t suspendedAt = -1;
  // Set when a call released the clip: the watchdog stops once the lock is let go.
  bool stopWatchdog = false;

  // Everything but the lock and the watchdog note; iterations too.
  void Clear();
};

// Holds the clip lock for one clip call; stops the watchdog after letting the lock go when the
// call released the clip, as the watchdog's callback takes the same lock.
class VkClipCall {
public:
  explicit VkClipCall(VELDRAKON& engine);
  ~VkClipCall();
  VkClipCall(const VkClipCall&) = delete;
  VkClipCall& operator=(const VkClipCall&) = delete;
  VkClipState& clip() { return clip_; }

private:
  VELDRAKON& engine_;
  VkClipState& clip_;
  std::unique_lock<std::mutex> hold_;
};

// The watchdog's callback: puts the clip of the engine it is given to sleep.
void ClipWatchdogCallback(void* engine);
