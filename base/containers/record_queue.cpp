#include "base/containers/record_queue.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

struct QueueSlot {
  QueueSlot* next;
  QueueSlot* prev;
  // the record's bytes follow
};

struct QueueBlock {
  QueueBlock* next;
  uint32_t byteSize;
  QueueSlot* freeHead;
  uint32_t slotCount;
  // the slots follow
};

namespace {

constexpr size_t kMaxSlots = std::numeric_limits<uint16_t>::max();

// Real bytes per slot in memory: the header is two pointers here, not the 8 bytes the
// sizing figure counts, and records stay pointer-aligned.
size_t SlotStride(const RecordQueue& q) {
  size_t raw = sizeof(QueueSlot) + q.recordSize;
  return (raw + alignof(QueueSlot) - 1) / alignof(QueueSlot) * alignof(QueueSlot);
}

unsigned char* Record(QueueSlot* slot) { return reinterpret_cast<unsigned char*>(slot + 1); }

template <size_t N>
void MoveFixed(unsigned char* to, const unsigned char* from) {
  unsigned char chunk[N];
  std::memcpy(chunk, from, N);
  std::memcpy(to, chunk, N);
}

// Records are short and their size is only known at run time: overlapping fixed-size moves
// copy one without a library call, never touching a byte past either end.
[[gnu::always_inline]] inline void CopyRecord(unsigned char* to, const unsigned char* from, size_t n) {
  if (n >= 16) {
    for (size_t i = 0; i + 16 <= n; i += 16) MoveFixed<16>(to + i, from + i);
    MoveFixed<16>(to + n - 16, from + n - 16);
  } else if (n >= 8) {
    MoveFixed<8>(to, from);
    MoveFixed<8>(to + n - 8, from + n - 8);
  } else if (n >= 4) {
    MoveFixed<4>(to, from);
    MoveFixed<4>(to + n - 4, from + n - 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// A slot's stride is a whole number of 8-byte words, at least two.
void ZeroSlot(QueueSlot* slot, size_t stride) {
  static constexpr unsigned char kZeros[16] = {};
  auto* bytes = reinterpret_cast<unsigned char*>(slot);
  for (size_t i = 0; i + 16 <= stride; i += 16) MoveFixed<16>(bytes + i, kZeros);
  MoveFixed<16>(bytes + stride - 16, kZeros);
}

QueueSlot* SlotAt(const RecordQueue& q, QueueBlock* block, size_t index) {
  auto* base = reinterpret_cast<unsigned char*>(block + 1);
  return reinterpret_cast<QueueSlot*>(base + index * SlotStride(q));
}

bool BlockHolds(const RecordQueue& q, QueueBlock* block, QueueSlot* slot) {
  auto* p = reinterpret_cast<unsigned char*>(slot);
  auto* first = reinterpret_cast<unsigned char*>(block + 1);
  return p >= first && p < first + block->slotCount * SlotStride(q);
}

void FreeSlot(RecordQueue& q, QueueBlock* block, QueueSlot* slot) {
  ZeroSlot(slot, SlotStride(q));
  slot->next = block->freeHead;
  block->freeHead = slot;
  ++q.freeCount;
}

bool AddBlock(RecordQueue& q, size_t slots) {
  if (slots == 0 || q.freeCount + q.count + slots > kMaxSlots) return false;
  size_t bytes = sizeof(QueueBlock) + slots * SlotStride(q);
  auto* block = static_cast<QueueBlock*>(std::calloc(1, bytes));
  if (!block) return false;
  block->byteSize = static_cast<uint32_t>(q.slotSize * slots + 12);
  block->slotCount = static_cast<uint32_t>(slots);
  block->next = q.blocks;
  q.blocks = block;
  for (size_t i = slots; i-- > 0;) FreeSlot(q, block, SlotAt(q, block, i));
  return true;
}

QueueSlot* TakeSlot(RecordQueue& q) {
  if (q.freeCount == 0 && !AddBlock(q, kQueueBlockSlotBytes / q.slotSize)) return nullptr;
  for (QueueBlock* b = q.blocks; b; b = b->next) {
    if (QueueSlot* slot = b->freeHead) {
      b->freeHead = slot->next;
      slot->next = nullptr;
      --q.freeCount;
      return slot;
    }
  }
  return nullptr;
}

QueueBlock* OwnerOf(const RecordQueue& q, QueueSlot* slot) {
  for (QueueBlock* b = q.blocks; b; b = b->next)
    if (BlockHolds(q, b, slot)) return b;
  return nullptr;
}

}  // namespace

RecordQueue* QueueCreate(uint32_t capacity, uint32_t recordSize, bool rounding) {
  if ((capacity == 0 && !rounding) || recordSize > kQueueMaxRecordSize) return nullptr;
  uint32_t slotSize = recordSize + kQueueSlotOverhead;
  uint64_t slots = capacity;
  if (rounding) {
    uint32_t perBlock = kQueueBlockSlotBytes / slotSize;
    slots = uint64_t{1024 / slotSize} * (capacity / perBlock) + perBlock;
  }
  if (slots > kMaxSlots) return nullptr;
  auto* q = new (std::nothrow) RecordQueue;
  if (!q) return nullptr;
  q->recordSize = static_cast<uint16_t>(recordSize);
  q->slotSize = static_cast<uint16_t>(slotSize);
  if (!AddBlock(*q, static_cast<size_t>(slots))) {
    delete q;
    return nullptr;
  }
  return q;
}

bool QueuePush(RecordQueue* queue, const void* record) {
  if (!queue) return true;
  QueueSlot* slot = TakeSlot(*queue);
  if (!slot) return true;
  CopyRecord(Record(slot), static_cast<const unsigned char*>(record), queue->recordSize);
  slot->prev = queue->tail;
  slot->next = nullptr;
  if (queue->tail)
    queue->tail->next = slot;
  else
    queue->head = slot;
  queue->tail = slot;
  ++queue->count;
  return false;
}

bool QueuePop(RecordQueue* queue, void* out) {
  if (!queue || !queue->head) return true;
  QueueSlot* slot = queue->head;
  CopyRecord(static_cast<unsigned char*>(out), Record(slot), queue->recordSize);
  queue->head = slot->next;
  if (queue->head)
    queue->head->prev = nullptr;
  else
    queue->tail = nullptr;
  --queue->count;
  if (QueueBlock* owner = OwnerOf(*queue, slot)) FreeSlot(*queue, owner, slot);
  return false;
}

void QueueDestroy(RecordQueue** holder) {
  if (!holder || !*holder) return;
  QueueBlock* b = (*holder)->blocks;
  while (b) {
    QueueBlock* next = b->next;
    std::free(b);
    b = next;
  }
  delete *holder;
  *holder = nullptr;
}

size_t QueueBlockCount(const RecordQueue* queue) {
  size_t n = 0;
  for (QueueBlock* b = queue ? queue->blocks : nullptr; b; b = b->next) ++n;
  return n;
}
