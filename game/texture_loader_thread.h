// Reads a texture-palette file on a worker thread while the main thread keeps a loading screen
// alive. The worker makes the one engine call that may run off the main thread (GetHTP); the
// caller installs the palettes from the handle before Finish releases it.
#pragma once
#include <atomic>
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
  // Waits for the worker and releases the handle.
  void Finish();

  void SetGroupID(long group) { group_ = group; }
  long GetGroupID() const { return group_; }

private:
  VELDRAKON* engine_ = nullptr;
  std::string fileName_;
  int32_t readArgument_ = 1;
  long group_ = 0;
  __HTEXPAL* handle_ = nullptr;
  std::atomic<uint32_t> done_{1};
  plat::Thread worker_;
};

// The way every match loader uses it: read the file, calling progress (when given) until the
// read is done, install the palettes as the group with the priority, then release the
// handle. False when the file could not be read or the engine refused the group (a group id
// already in use or reserved); the group then holds nothing of this file.
bool LoadTextureFileAsGroup(VELDRAKON& engine, const char* fileName, long group, unsigned long priority,
                            void (*progress)());
