/*
 * Carves large blocks into equal strides and hands them out through one free list threaded through
 * the unused elements. Allocation pops the head of that list and makes a new block only when it is
 * empty; freeing pushes onto the head, so the element freed last goes out next. Blocks hang on a
 * chain of their own and go back only when the pool is destroyed. The pool's busy flag is held
 * while either list is walked or changed.
 */
#include "base/containers/block_pool.h"

#include <cstdlib>
#include <cstring>
#include <new>

struct PoolBlockNode {
  void* block;
  PoolBlockNode* next;
};

namespace {

constexpr uint32_t kMinElementsPerBlock = 10;
constexpr long kDefaultBlockBytes = 65536;
constexpr uint32_t kMaxElementSize = UINT32_MAX / alignof(void*) * alignof(void*);

void* HeapAllocate(size_t bytes) { return std::malloc(bytes); }
void HeapRelease(void* memory) { std::free(memory); }

void*& NextOf(void* element) { return *static_cast<void**>(element); }

// Every free element carries the link to the next one in its first word, so an element
// is never narrower than a pointer, and elements stay pointer-aligned for their users.
uint32_t StrideFor(uint32_t elementSize) {
  // With 8-byte pointers a size of 3 is widened to 8, and a size of 12 becomes (12 + 7) / 8 * 8 =
  // 16.
  size_t size = elementSize < sizeof(void*) ? sizeof(void*) : elementSize;
  return static_cast<uint32_t>((size + alignof(void*) - 1) / alignof(void*) * alignof(void*));
}

bool AddBlock(BlockPool& pool) {
  size_t bytes = static_cast<size_t>(pool.blockSize);
  // The division rounds down and the rest of the block stays unused: 65536 bytes at stride 24 give
  // 2730 elements and leave 16 bytes.
  size_t elements = bytes / pool.elementStride;
  if (elements == 0) return false;
  auto* block = static_cast<unsigned char*>(pool.allocate(bytes));
  if (!block) return false;
  // Allocated before anything is linked, so a failure here only has to give the block back and the
  // pool stays unchanged.
  auto* node = static_cast<PoolBlockNode*>(pool.allocate(sizeof(PoolBlockNode)));
  if (!node) {
    pool.release(block);
    return false;
  }
  node->block = block;
  node->next = nullptr;
  PoolBlockNode** link = &pool.blocks;
  while (*link) link = &(*link)->next;
  *link = node;
  for (size_t i = 0; i < elements; ++i)
    NextOf(block + i * pool.elementStride) = i + 1 < elements ? block + (i + 1) * pool.elementStride : nullptr;
  void** tail = &pool.freeList;
  while (*tail) tail = &NextOf(*tail);
  *tail = block;
  return true;
}

}  // namespace

BlockPool* BlockPoolCreate(PoolAllocateFn allocate, PoolReleaseFn release, uint32_t elementSize, long blockSize) {
  // Replaced as a pair, so memory from one allocator never reaches the other's release.
  if (!allocate || !release) {
    allocate = HeapAllocate;
    release = HeapRelease;
  }
  // A size within one alignment step of 4 GiB would round its stride to 0.
  if (elementSize < 1 || elementSize > kMaxElementSize) return nullptr;
  void* memory = allocate(sizeof(BlockPool));
  if (!memory) return nullptr;
  auto* pool = new (memory) BlockPool;
  pool->allocate = allocate;
  pool->release = release;
  pool->elementSize = elementSize;
  pool->elementStride = StrideFor(elementSize);
  BlockPoolSetBlockSize(pool, blockSize);
  return pool;
}

long BlockPoolSetBlockSize(BlockPool* pool, long bytes) {
  if (!pool) return 0;
  plat::BusyGuard guard(pool->busy);
  long minimum = static_cast<long>(kMinElementsPerBlock) * pool->elementStride;
  long previous = pool->blockSize;
  if (bytes <= 0)
    pool->blockSize = kDefaultBlockBytes > minimum ? kDefaultBlockBytes : minimum;
  else
    pool->blockSize = bytes < minimum ? minimum : bytes;
  return previous;
}

uint32_t BlockPoolElementSize(const BlockPool* pool) { return pool ? pool->elementSize : 0; }

void* BlockPoolAlloc(BlockPool* pool) {
  if (!pool) return nullptr;
  plat::BusyGuard guard(pool->busy);
  if (!pool->freeList && !AddBlock(*pool)) return nullptr;
  void* element = pool->freeList;
  pool->freeList = NextOf(element);
  NextOf(element) = nullptr;
  return element;
}

void BlockPoolFree(BlockPool* pool, void* element) {
  if (!pool || !element) return;
  plat::BusyGuard guard(pool->busy);
  // The link overwrites the element's first word, so the caller must be done with it, and it must
  // be an element of this pool that is not already free.
  NextOf(element) = pool->freeList;
  pool->freeList = element;
}

void BlockPoolDestroy(BlockPool* pool) {
  if (!pool) return;
  PoolReleaseFn release = pool->release;
  {
    // The scope ends the guard before the destructor runs, because the flag it holds lives inside
    // the pool.
    plat::BusyGuard guard(pool->busy);
    PoolBlockNode* node = pool->blocks;
    while (node) {
      PoolBlockNode* next = node->next;
      release(node->block);
      release(node);
      node = next;
    }
    pool->blocks = nullptr;
    pool->freeList = nullptr;
  }
  pool->~BlockPool();
  release(pool);
}

size_t BlockPoolBlockCount(BlockPool* pool) {
  if (!pool) return 0;
  plat::BusyGuard guard(pool->busy);
  size_t n = 0;
  for (PoolBlockNode* node = pool->blocks; node; node = node->next) ++n;
  return n;
}
