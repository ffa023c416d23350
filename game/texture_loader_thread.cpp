#include "game/texture_loader_thread.h"

#include <cstring>

#include "platform/time.h"

namespace {
constexpr size_t kMostFileNameChars = 260;
}

void TextureLoaderThread::Start(VELDRAKON* engine, const char* fileName, int32_t readArgument) {
  Finish();
  done_.store(1, std::memory_order_release);
  if (engine == nullptr || fileName == nullptr) return;
  engine_ = engine;
  fileName_.assign(fileName, strnlen(fileName, kMostFileNameChars));
  readArgument_ = readArgument;
  handle_ = nullptr;
  done_.store(0, std::memory_order_release);
  try {
    worker_ = plat::Thread([this] {
      handle_ = engine_->GetHTP(fileName_.c_str(), readArgument_);
      done_.store(1, std::memory_order_release);
    });
  } catch (...) {
    done_.store(1, std::memory_order_release);
  }
}

void TextureLoaderThread::Finish() {
  worker_.Join();
  done_.store(1, std::memory_order_release);
  if (handle_ != nullptr && engine_ != nullptr) engine_->ReleaseHTP(handle_);
  handle_ = nullptr;
}

bool LoadTextureFileAsGroup(VELDRAKON& engine, const char* fileName, long group, unsigned long priority,
                            void (*progress)()) {
  TextureLoaderThread loader;
  loader.Start(&engine, fileName, 1);
  while (!loader.IsDone()) {
    if (progress) progress();
    else plat::Sleep(0);
  }
  __HTEXPAL* handle = loader.GetHTP();
  const bool installed = handle != nullptr && engine.LoadTexturePalettes(handle, group, priority) == kVkOk;
  loader.Finish();
  return installed;
}
