#include "base/containers/record_queue.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr size_t kMaxSlots = std::numeric_limits<uint16_t>::max();

// A zeroed ring of `slots` records; never a null for a size of 0.
unsigned char* NewRing(size_t slots, size_t recordSize) {
  return static_cast<unsigned char*>(std::calloc(std::max<size_t>(slots * recordSize, 1), 1));
}

// A ring that holds no record yet, or whose records were just moved to its start.
void SetRing(RecordQueue& q, unsigned char* ring, size_t slots) {
  q.ring = q.head = q.tail = ring;
  q.ringEnd = ring + slots * q.recordSize;
  q.ringSlots = static_cast<uint32_t>(slots);
}

// Moves the queued records, oldest first, to the start of a ring of `slots`.
bool Regrow(RecordQueue& q, size_t slots) {
  unsigned char* ring = NewRing(slots, q.recordSize);
  if (!ring) return false;
  const size_t n = q.recordSize;
  const size_t bytes = size_t{q.count} * n;
  // The records run from the head to the ring's end and then on from its start.
  const size_t first = std::min<size_t>(bytes, static_cast<size_t>(q.ringEnd - q.head));
  if (first > 0) std::memcpy(ring, q.head, first);
  if (bytes > first) std::memcpy(ring + first, q.ring, bytes - first);
  std::free(q.ring);
  SetRing(q, ring, slots);
  q.tail = ring + bytes;
  return true;
}

}  // namespace

namespace record_queue_detail {

const RecordQueue kEmptyQueue{};

bool AddBlock(RecordQueue* queue) {
  RecordQueue& q = *queue;
  const size_t slots = kQueueBlockSlotBytes / q.slotSize;
  const size_t total = size_t{q.freeCount} + q.count + slots;
  if (slots == 0 || total > kMaxSlots) return false;
  // The ring grows by at least half again, so that a queue growing a block at a time does
  // not copy its records once a block.
  if (total > q.ringSlots && !Regrow(q, std::min(kMaxSlots, std::max<size_t>(total, q.ringSlots + q.ringSlots / 2))))
    return false;
  q.freeCount = static_cast<uint16_t>(q.freeCount + slots);
  ++q.blocks;
  return true;
}

bool PushAddingBlock(RecordQueue* queue, const void* record) { return !AddBlock(queue) || QueuePush(queue, record); }

}  // namespace record_queue_detail

RecordQueue* QueueCreate(uint32_t capacity, uint32_t recordSize, bool rounding) {
  if ((capacity == 0 && !rounding) || recordSize > kQueueMaxRecordSize) return nullptr;
  uint32_t slotSize = recordSize + kQueueSlotOverhead;
  uint64_t slots = capacity;
  if (rounding) {
    uint32_t perBlock = kQueueBlockSlotBytes / slotSize;
    slots = uint64_t{1024 / slotSize} * (capacity / perBlock) + perBlock;
  }
  if (slots == 0 || slots > kMaxSlots) return nullptr;
  auto* q = new (std::nothrow) RecordQueue;
  if (!q) return nullptr;
  q->recordSize = static_cast<uint16_t>(recordSize);
  q->slotSize = static_cast<uint16_t>(slotSize);
  unsigned char* ring = NewRing(static_cast<size_t>(slots), recordSize);
  if (!ring) {
    delete q;
    return nullptr;
  }
  SetRing(*q, ring, static_cast<size_t>(slots));
  q->freeCount = static_cast<uint16_t>(slots);
  q->blocks = 1;
  return q;
}

void QueueDestroy(RecordQueue** holder) {
  if (!holder || !*holder) return;
  std::free((*holder)->ring);
  delete *holder;
  *holder = nullptr;
}

size_t QueueBlockCount(const RecordQueue* queue) { return queue ? queue->blocks : 0; }
