#include "game/texture_loader_thread.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/time.h"

namespace {
constexpr size_t kMostFileNameChars = 260;
constexpr auto kMinDurationPoll = std::chrono::milliseconds(1);

// The loaders whose worker was started and not joined yet.
struct RunningLoaders {
  std::mutex mutex;
  std::vector<TextureLoaderThread*> loaders;
};

// Never destroyed: the program's global game finishes its loaders while the statics go, after
// a list made at the first read would have gone.
RunningLoaders& Running() {
  static auto* running = new RunningLoaders;
  return *running;
}

void Track(TextureLoaderThread* loader) {
  std::lock_guard lock(Running().mutex);
  Running().loaders.push_back(loader);
}

void Untrack(TextureLoaderThread* loader) {
  std::lock_guard lock(Running().mutex);
  std::erase(Running().loaders, loader);
}

}  // namespace

void TextureLoaderThread::Start(VELDRAKON* engine, const char* fileName, int32_t readArgument) {
  Finish();
  done_.store(1, std::memory_order_release);
  if (engine == nullptr || fileName == nullptr) return;
  engine_ = engine;
  fileName_.assign(fileName, strnlen(fileName, kMostFileNameChars));
  readArgument_ = readArgument;
  handle_ = nullptr;
  // The read's start time, taken as the worker is started: BoostIfSlow and the minimum duration
  // count from the same moment whenever the worker first runs.
  startMs_.store(plat::TickCount(), std::memory_order_release);
  boosted_ = 0;
  hurry_.store(false, std::memory_order_release);
  done_.store(0, std::memory_order_release);
  try {
    worker_ = plat::Thread([this] { Work(); });
  } catch (...) {
    done_.store(1, std::memory_order_release);
    return;
  }
  Track(this);
  switch (priorityMode_) {
    case 1: SetWorkerPriority(plat::ThreadPriority::Highest, plat::ThreadPriority::TimeCritical); break;
    case 2: SetWorkerPriority(plat::ThreadPriority::AboveNormal, plat::ThreadPriority::Highest); break;
    case 3:
      if (engine_->IsWindowedMode()) worker_.SetPriority(plat::ThreadPriority::BelowNormal);
      break;
  }
}

void TextureLoaderThread::Work() {
  handle_ = engine_->GetHTP(fileName_.c_str(), readArgument_);
  // The wait sleeps in real time and reads the tick count only: it neither spins a core nor
  // moves a virtual clock that the main thread drives.
  while (minDurationMs_ != 0 && !hurry_.load(std::memory_order_acquire) &&
         plat::TickCount() - startMs_.load(std::memory_order_acquire) < minDurationMs_)
    std::this_thread::sleep_for(kMinDurationPoll);
  done_.store(1, std::memory_order_release);
}

void TextureLoaderThread::SetWorkerPriority(plat::ThreadPriority windowed, plat::ThreadPriority fullScreen) {
  worker_.SetPriority(engine_->IsWindowedMode() ? windowed : fullScreen);
}

uint32_t TextureLoaderThread::SetPriorityMode(uint32_t mode) {
  if (mode >= 1 && mode <= 3) priorityMode_ = mode;
  return 0;
}

uint32_t TextureLoaderThread::BoostIfSlow() {
  if (IsDone() || boostDelayMs_ == 0 || boosted_ != 0) return 0;
  if (plat::TickCount() - startMs_.load(std::memory_order_acquire) <= boostDelayMs_) return 0;
  SetWorkerPriority(plat::ThreadPriority::AboveNormal, plat::ThreadPriority::Highest);
  boosted_ = 1;
  return 1;
}

void TextureLoaderThread::Finish() {
  if (!IsDone()) {
    hurry_.store(true, std::memory_order_release);
    worker_.SetPriority(plat::ThreadPriority::TimeCritical);
  }
  worker_.Join();
  Untrack(this);
  done_.store(1, std::memory_order_release);
  if (handle_ != nullptr && engine_ != nullptr) engine_->ReleaseHTP(handle_);
  handle_ = nullptr;
}

void FinishTextureLoaders(VELDRAKON* engine) {
  std::vector<TextureLoaderThread*> reading;
  {
    std::lock_guard lock(Running().mutex);
    for (TextureLoaderThread* loader : Running().loaders)
      if (loader->Engine() == engine) reading.push_back(loader);
  }
  for (TextureLoaderThread* loader : reading) loader->Finish();
}

size_t RunningTextureLoaders() {
  std::lock_guard lock(Running().mutex);
  return Running().loaders.size();
}

bool LoadTextureFileAsGroup(VELDRAKON& engine, const char* fileName, long group, unsigned long priority,
                            void (*progress)(), int32_t readArgument) {
  TextureLoaderThread loader;
  loader.Start(&engine, fileName, readArgument);
  // Each pass yields (a virtual clock moves a little) and sleeps a moment in real time, so the
  // wait neither spins a core nor lets a virtual clock race ahead of a read that takes real time.
  while (!loader.IsDone()) {
    if (progress) progress();
    plat::Sleep(0);
    std::this_thread::sleep_for(kMinDurationPoll);
  }
  __HTEXPAL* handle = loader.GetHTP();
  const bool installed = handle != nullptr && engine.LoadTexturePalettes(handle, group, priority) == kVkOk;
  loader.Finish();
  return installed;
}
