#include "platform/thread.h"

#include "platform/time.h"

namespace plat {

void BusyFlag::Take() {
  while (flag_.test_and_set(std::memory_order_acquire)) Sleep(0);
}

}  // namespace plat
