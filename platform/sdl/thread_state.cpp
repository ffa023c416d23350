// What a thread of ours leaves behind in SDL. SDL keeps per-thread state (its error text) that
// it frees by itself only for threads it made; ours give it back as they end.
#include <SDL.h>

#include "platform/thread.h"

namespace plat {

void Thread::RunThenRelease(const std::function<void()>& body) {
  body();
  SDL_TLSCleanup();
}

}  // namespace plat
