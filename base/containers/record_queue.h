// RecordQueue: a FIFO of fixed-size records whose slots come in blocks: a queue that runs out
// of free slots gains a block of them, and keeps its blocks until it is destroyed. The records
// live in one ring in queue order, which the blocks only size; push and pop are inline, and a
// QueueBurst runs many of them without storing the queue's figures after each.
// One queue belongs to one thread; there is no guard.
#pragma once
#include <bit>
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
// 16 bytes at a time: the compiler keeps a longer chunk on the stack on its way.
template <size_t N>
[[gnu::always_inline]] inline void MoveFixed(unsigned char* to, const unsigned char* from) {
  if constexpr (N > 16) {
    MoveFixed<16>(to, from);
    MoveFixed<N - 16>(to + 16, from + 16);
  } else {
    unsigned char chunk[N];
    std::memcpy(chunk, from, N);
    std::memcpy(to, chunk, N);
  }
}

// Records are short and their size is only known at run time: overlapping fixed-size moves
// copy one without a library call, never touching a byte past either end. Up to 32 bytes
// take two moves and no loop.
[[gnu::always_inline]] inline void CopyRecord(unsigned char* to, const unsigned char* from, size_t n) {
  if (n > 32) {
    for (size_t i = 0; i + 16 < n; i += 16) MoveFixed<16>(to + i, from + i);
    MoveFixed<16>(to + n - 16, from + n - 16);
  } else if (n >= 16) {
    MoveFixed<16>(to, from);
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

template <size_t N>
[[gnu::always_inline]] inline void ZeroFixed(unsigned char* to) {
  if constexpr (N > 16) {
    ZeroFixed<16>(to);
    ZeroFixed<N - 16>(to + 16);
  } else {
    std::memset(to, 0, N);
  }
}

// The same moves with zeros: no table to read.
[[gnu::always_inline]] inline void ZeroRecord(unsigned char* to, size_t n) {
  if (n > 32) {
    for (size_t i = 0; i + 16 < n; i += 16) ZeroFixed<16>(to + i);
    ZeroFixed<16>(to + n - 16);
  } else if (n >= 16) {
    ZeroFixed<16>(to);
    ZeroFixed<16>(to + n - 16);
  } else if (n >= 8) {
    ZeroFixed<8>(to);
    ZeroFixed<8>(to + n - 8);
  } else if (n >= 4) {
    ZeroFixed<4>(to);
    ZeroFixed<4>(to + n - 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = 0;
  }
}
#pragma GCC diagnostic pop

// count and freeCount side by side are one 32-bit word, count in the low half: a push or a
// pop changes both with one add, so the two do not make two chains of loads and stores.
static_assert(std::endian::native == std::endian::little);
static_assert(offsetof(RecordQueue, freeCount) == offsetof(RecordQueue, count) + sizeof(uint16_t));
constexpr uint32_t kPushFigures = 0xFFFF0001u;  // count + 1, freeCount - 1
constexpr uint32_t kPopFigures = 0x0000FFFFu;   // count - 1, and its carry: freeCount + 1

[[gnu::always_inline]] inline uint32_t LoadFigures(const RecordQueue* queue) {
  uint32_t figures;
  std::memcpy(&figures, reinterpret_cast<const unsigned char*>(queue) + offsetof(RecordQueue, count), sizeof figures);
  return figures;
}

[[gnu::always_inline]] inline void StoreFigures(RecordQueue* queue, uint32_t figures) {
  std::memcpy(reinterpret_cast<unsigned char*>(queue) + offsetof(RecordQueue, count), &figures, sizeof figures);
}

// The push that finds no free slot: a block is added first (false when that failed).
bool AddBlock(RecordQueue* queue);

}  // namespace record_queue_detail

// A run of pushes and pops on one queue that holds the queue's figures in registers and
// stores them into it when the run ends, for loops that move many records: the queue's
// fields are current again only then, and nothing else uses the queue meanwhile. The
// results are those of QueuePush and QueuePop (true when failed). kRecordSize 0 takes the
// queue's record size at run time; another fixed size makes every copy a fixed one, and a
// queue whose records are of another size then fails every push and pop, as a null queue.
template <size_t kRecordSize = 0>
class QueueBurst {
public:
  [[gnu::always_inline]] explicit QueueBurst(RecordQueue* queue) : queue_(queue) {
    if (queue_ && kRecordSize != 0 && queue_->recordSize != kRecordSize) queue_ = nullptr;
    if (queue_) Load();
  }
  [[gnu::always_inline]] ~QueueBurst() {
    if (queue_) Store();
  }
  QueueBurst(const QueueBurst&) = delete;
  QueueBurst& operator=(const QueueBurst&) = delete;

  [[gnu::always_inline]] bool Push(const void* record) {
    if (!queue_) return true;
    if ((figures_ >> 16) == 0 && !AddBlock()) return true;
    Copy(tail_, static_cast<const unsigned char*>(record));
    tail_ += Size();
    if (tail_ == ringEnd_) tail_ = ring_;
    figures_ += record_queue_detail::kPushFigures;
    return false;
  }

  [[gnu::always_inline]] bool Pop(void* out) {
    if (!queue_ || (figures_ & 0xFFFFu) == 0) return true;
    Copy(static_cast<unsigned char*>(out), headSlot_);
    // A freed slot holds nothing of the record it held.
    Zero(headSlot_);
    headSlot_ += Size();
    if (++head_ == ringSlots_) {
      head_ = 0;
      headSlot_ = ring_;
    }
    figures_ += record_queue_detail::kPopFigures;
    return false;
  }

private:
  [[gnu::always_inline]] size_t Size() const { return kRecordSize != 0 ? kRecordSize : size_; }
  [[gnu::always_inline]] void Copy(unsigned char* to, const unsigned char* from) const {
    if constexpr (kRecordSize == 0)
      record_queue_detail::CopyRecord(to, from, size_);
    else
      record_queue_detail::MoveFixed<kRecordSize>(to, from);
  }
  [[gnu::always_inline]] void Zero(unsigned char* to) const {
    if constexpr (kRecordSize == 0)
      record_queue_detail::ZeroRecord(to, size_);
    else
      record_queue_detail::ZeroFixed<kRecordSize>(to);
  }

  [[gnu::always_inline]] void Load() {
    figures_ = record_queue_detail::LoadFigures(queue_);
    head_ = queue_->head;
    ringSlots_ = queue_->ringSlots;
    size_ = queue_->recordSize;
    ring_ = queue_->ring;
    ringEnd_ = ring_ + size_t{ringSlots_} * Size();
    headSlot_ = ring_ + size_t{head_} * Size();
    uint32_t tail = head_ + (figures_ & 0xFFFFu);
    if (tail >= ringSlots_) tail -= ringSlots_;
    tail_ = ring_ + size_t{tail} * Size();
  }
  [[gnu::always_inline]] void Store() {
    record_queue_detail::StoreFigures(queue_, figures_);
    queue_->head = head_;
  }
  // A block may move the ring: the queue is brought up to date around it.
  [[gnu::always_inline]] bool AddBlock() {
    Store();
    const bool added = record_queue_detail::AddBlock(queue_);
    Load();
    return added;
  }

  RecordQueue* queue_;
  uint32_t figures_ = 0;  // count and freeCount as the queue keeps them
  uint32_t head_ = 0;
  uint32_t ringSlots_ = 0;
  size_t size_ = 0;
  unsigned char* ring_ = nullptr;
  unsigned char* ringEnd_ = nullptr;
  unsigned char* headSlot_ = nullptr;  // the oldest record
  unsigned char* tail_ = nullptr;      // where the next record goes
};

// A push or a pop is a burst of one: every field is read before any is written, as the
// record's bytes could otherwise be taken to overlap them and each step would wait on the last.
inline bool QueuePush(RecordQueue* queue, const void* record) { return QueueBurst<>(queue).Push(record); }
inline bool QueuePop(RecordQueue* queue, void* out) { return QueueBurst<>(queue).Pop(out); }
