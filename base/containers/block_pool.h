// BlockPool: fixed-size elements carved from large blocks, handed out from one free list.
// Guarded by a busy flag so more than one thread may use a pool.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/thread.h"

using PoolAllocateFn = void* (*)(size_t bytes);
using PoolReleaseFn = void (*)(void* memory);

struct PoolBlockNode;

struct BlockPool {
  PoolAllocateFn allocate = nullptr;
  PoolReleaseFn release = nullptr;
  long blockSize = 0;          // bytes per block
  uint32_t elementSize = 0;    // bytes per element as asked for
  uint32_t elementStride = 0;  // bytes per element in a block: room for the free link, aligned
  plat::BusyFlag busy;
  void* freeList = nullptr;         // chained through each free element's first word
  PoolBlockNode* blocks = nullptr;  // oldest first
};

// Both callbacks fall back to the heap when either is missing. Null when the element size
// is below 1 or too large to align, or the header cannot be had.
BlockPool* BlockPoolCreate(PoolAllocateFn allocate, PoolReleaseFn release, uint32_t elementSize, long blockSize);
// Sets the bytes per later block (at least ten elements; 0 or less asks for 65536).
// Returns the previous block size.
long BlockPoolSetBlockSize(BlockPool* pool, long bytes);
uint32_t BlockPoolElementSize(const BlockPool* pool);
void* BlockPoolAlloc(BlockPool* pool);
void BlockPoolFree(BlockPool* pool, void* element);
void BlockPoolDestroy(BlockPool* pool);

// Number of blocks the pool has made (for tests and diagnostics).
size_t BlockPoolBlockCount(BlockPool* pool);
