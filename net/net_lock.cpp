/*
 * Builds the lock on first use and hands out that same one.
 */
#include "net/net_lock.h"

plat::CriticalSection& NetSharedLock() {
  static plat::CriticalSection lock;
  return lock;
}
