// Reads a texture-palette file on a worker thread while the main thread keeps a loading screen
// alive. The worker makes the one engine call that may run off the main thread (GetHTP); the
// caller installs the palettes from the handle before Finish releases it.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/veldrakon.h"
#include "platform/thread.h"

class TextureLoaderThread {
public:
  TextureLoaderThread() = default;
  ~TextureLoaderThread() { Finish(); }
  TextureLoaderThread(const TextureLoaderThread&) = delete;
  TextureLoaderThread& operator=(const TextureLoaderThread&) = delete;

  // Starts reading the file; with a null engine or file name (or no thread to be had) the
  // loader is done at once without a handle.
  void Start(VELDRAKON* engine, const char* fileName, int32_t readArgument);
  uint32_t IsDone() const { return done_.load(std::memory_order_acquire); }
  // The handle the read produced (null when the file could not be read), once done.
  __HTEXPAL* GetHTP() const { return IsDone() ? handle_ : nullptr; }
  // Hurries the worker on, waits for it and releases the handle.
  void Finish();
  // The engine of the last read started.
  VELDRAKON* Engine() const { return engine_; }

  void SetGroupID(long group) { group_ = group; }
  long GetGroupID() const { return group_; }
  // The worker reports done no earlier than this long after its start (0: as soon as it has read).
  void SetMinDuration(uint32_t ms) { minDurationMs_ = ms; }
  // After this run time BoostIfSlow raises the worker's priority (0: never).
  void SetBoostDelay(uint32_t ms) { boostDelayMs_ = ms; }
  // 1 favours the read most, 3 least; other values are ignored. Returns 0.
  uint32_t SetPriorityMode(uint32_t mode);
  uint32_t GetPriorityMode() const { return priorityMode_; }
  // Raises a read that has run longer than the boost delay, once per read: 1 when it did.
  uint32_t BoostIfSlow();

private:
  void Work();
  void SetWorkerPriority(plat::ThreadPriority windowed, plat::ThreadPriority fullScreen);

  VELDRAKON* engine_ = nullptr;
  std::string fileName_;
  int32_t readArgument_ = 1;
  long group_ = 0;
  __HTEXPAL* handle_ = nullptr;
  uint32_t priorityMode_ = 1;
  uint32_t minDurationMs_ = 0;
  uint32_t boostDelayMs_ = 0;
  // Written by the worker as it starts.
  std::atomic<uint32_t> startMs_{0};
  // Set by Finish: the worker skips what is left of the minimum duration.
  std::atomic<bool> hurry_{false};
  uint32_t boosted_ = 0;
  std::atomic<uint32_t> done_{1};
  plat::Thread worker_;
};

// Finishes every loader still reading into the engine (the read hurried on, the worker joined,
// the handle released), so that none outlives the engine it reads into, whoever owns the
// loader. The engine's owner calls it before the engine goes; a loader finished so is done and
// never calls its engine again.
void FinishTextureLoaders(VELDRAKON* engine);
// How many loaders have a worker that was not joined yet.
size_t RunningTextureLoaders();

// The way every loader of the match and the menu uses it: read the file (with the engine's read
// argument), calling progress (when given) until the read is done, install the palettes as the
// group with the priority, then release the handle. False when the file could not be read or
// the engine refused the group (a group id already in use or reserved); the group then holds
// nothing of this file.
bool LoadTextureFileAsGroup(VELDRAKON& engine, const char* fileName, long group, unsigned long priority,
                            void (*progress)(), int32_t readArgument = 1);
