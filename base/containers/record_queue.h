// RecordQueue: a FIFO of fixed-size records whose slots come from pooled blocks.
// One queue belongs to one thread; there is no guard.
#pragma once
#include <cstddef>
#include <cstdint>

struct QueueBlock;
struct QueueSlot;

struct RecordQueue {
  uint16_t count = 0;       // records queued
  uint16_t freeCount = 0;   // free slots over all blocks
  uint16_t recordSize = 0;  // bytes per record
  uint16_t slotSize = 0;    // record size + 8: the figure block sizing counts in
  QueueSlot* head = nullptr;
  QueueSlot* tail = nullptr;
  QueueBlock* blocks = nullptr;  // newest first
};

// Bytes of slot space a block is sized for; a record must leave room for one slot in it.
constexpr uint32_t kQueueBlockSlotBytes = 1012;
constexpr uint32_t kQueueSlotOverhead = 8;
constexpr uint32_t kQueueMaxRecordSize = kQueueBlockSlotBytes - kQueueSlotOverhead;

// Null when capacity is 0 without rounding, when a record would not fit a block, or on
// lack of memory. With rounding the capacity is rounded up to whole blocks.
RecordQueue* QueueCreate(uint32_t capacity, uint32_t recordSize, bool rounding);
// The two return true when they failed, as their callers test.
bool QueuePush(RecordQueue* queue, const void* record);
bool QueuePop(RecordQueue* queue, void* out);
void QueueDestroy(RecordQueue** holder);

// Number of blocks the queue holds (for tests and diagnostics).
size_t QueueBlockCount(const RecordQueue* queue);
