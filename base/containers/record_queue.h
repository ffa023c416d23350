// RecordQueue: a FIFO of fixed-size records whose slots come in blocks: a queue that runs out
// of free slots gains a block of them, and keeps its blocks until it is destroyed. The records
// live in one ring in queue order, which the blocks only size; push and pop are inline.
// One queue belongs to one thread; there is no guard.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct RecordQueue {
  uint16_t count = 0;       // records queued
  uint16_t freeCount = 0;   // free slots over all blocks
  uint16_t recordSize = 0;  // bytes per record
  uint16_t slotSize = 0;    // record size + 8: the figure block sizing counts in
  uint32_t blocks = 0;      // blocks of slots so far
  uint32_t head = 0;        // ring index of the oldest record
  uint32_t ringSlots = 0;   // records the ring has room for: at least count + freeCount
  unsigned char* ring = nullptr;
};

// Bytes of slot space a block is sized for; a record must leave room for one slot in it.
constexpr uint32_t kQueueBlockSlotBytes = 1012;
constexpr uint32_t kQueueSlotOverhead = 8;
constexpr uint32_t kQueueMaxRecordSize = kQueueBlockSlotBytes - kQueueSlotOverhead;

// Null when capacity is 0 without rounding, when a record would not fit a block, or on
// lack of memory. With rounding the capacity is rounded up to whole blocks.
RecordQueue* QueueCreate(uint32_t capacity, uint32_t recordSize, bool rounding);
// The two return true when they failed, as their callers test.
inline bool QueuePush(RecordQueue* queue, const void* record);
inline bool QueuePop(RecordQueue* queue, void* out);
void QueueDestroy(RecordQueue** holder);

// Number of blocks the queue holds (for tests and diagnostics).
size_t QueueBlockCount(const RecordQueue* queue);

namespace record_queue_detail {

// Inlined into a caller whose record is, say, 4 bytes, the compiler sees the moves for longer
// sizes that the run-time size never takes and warns of bytes read past the record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <size_t N>
[[gnu::always_inline]] inline void MoveFixed(unsigned char* to, const unsigned char* from) {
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
#pragma GCC diagnostic pop

// As many zero bytes as the largest record.
extern const unsigned char kZeroRecord[kQueueMaxRecordSize];

// The push that finds no free slot: a block is added first (false when that failed).
bool AddBlock(RecordQueue* queue);

}  // namespace record_queue_detail

inline bool QueuePush(RecordQueue* queue, const void* record) {
  if (!queue) return true;
  if (queue->freeCount == 0 && !record_queue_detail::AddBlock(queue)) return true;
  // The fields are read once and written once: the record's bytes could otherwise be taken to
  // overlap them, and every step would wait on the one before.
  const uint16_t count = queue->count, n = queue->recordSize;
  uint32_t at = queue->head + count;
  if (at >= queue->ringSlots) at -= queue->ringSlots;
  unsigned char* __restrict slot = queue->ring + size_t{at} * n;
  queue->count = static_cast<uint16_t>(count + 1);
  --queue->freeCount;
  record_queue_detail::CopyRecord(slot, static_cast<const unsigned char*>(record), n);
  return false;
}

inline bool QueuePop(RecordQueue* queue, void* out) {
  if (!queue || queue->count == 0) return true;
  const uint16_t n = queue->recordSize;
  const uint32_t head = queue->head;
  unsigned char* __restrict slot = queue->ring + size_t{head} * n;
  queue->head = head + 1 == queue->ringSlots ? 0 : head + 1;
  --queue->count;
  ++queue->freeCount;
  record_queue_detail::CopyRecord(static_cast<unsigned char*>(out), slot, n);
  // A freed slot holds nothing of the record it held.
  record_queue_detail::CopyRecord(slot, record_queue_detail::kZeroRecord, n);
  return false;
}
