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
  // count and freeCount side by side are also one 32-bit word, count in the low half, which a
  // push or a pop reads, changes with one add and writes whole. Read through the union, as
  // callers read the two fields, the punned halves are well defined in GCC and Clang.
  union {
    struct {
      uint16_t count;      // records queued
      uint16_t freeCount;  // free slots over all blocks
    };
    uint32_t figures = 0;
  };
  uint16_t recordSize = 0;  // bytes per record
  uint16_t slotSize = 0;    // record size + 8: the figure block sizing counts in
  // A push reads only the figures and the tail, a pop the figures and the head.
  unsigned char* head = nullptr;     // the oldest record
  unsigned char* tail = nullptr;     // where the next record goes
  unsigned char* ringEnd = nullptr;  // one past the ring's last slot
  unsigned char* ring = nullptr;
  uint32_t ringSlots = 0;  // records the ring has room for: at least count + freeCount
  uint32_t blocks = 0;     // blocks of slots so far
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

// The ring's bytes are read and written only as char8_t, alone or in words of them. Unlike
// char, char8_t is not taken to alias every other type, so the compiler knows a record's copy
// leaves the queue's own fields as they were and can keep them in registers from one push or
// pop to the next; words of one element type, whatever their width, are still taken to alias
// each other, as a record copied in by a burst of a fixed size and out by a run-time one
// needs. The caller's records are copied bytewise, as they may be of any type.
using RingByte = char8_t;
typedef RingByte RingWord16 __attribute__((vector_size(16), aligned(1)));
typedef RingByte RingWord8 __attribute__((vector_size(8), aligned(1)));
typedef RingByte RingWord4 __attribute__((vector_size(4), aligned(1)));

template <size_t N>
struct RingWordOf;
template <>
struct RingWordOf<16> {
  using Type = RingWord16;
};
template <>
struct RingWordOf<8> {
  using Type = RingWord8;
};
template <>
struct RingWordOf<4> {
  using Type = RingWord4;
};

enum class Way { kIntoRing, kOutOfRing };

// Inlined into a caller whose record is, say, 4 bytes, the compiler sees the moves for longer
// sizes that the run-time size never takes and warns of bytes read past the record.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// One word of 4, 8 or 16 bytes between a record and the ring.
template <size_t N, Way kWay>
[[gnu::always_inline]] inline void MoveWord(unsigned char* to, const unsigned char* from) {
  using Word = typename RingWordOf<N>::Type;
  Word word;
  if constexpr (kWay == Way::kIntoRing) {
    std::memcpy(&word, from, N);
    *reinterpret_cast<Word*>(to) = word;
  } else {
    word = *reinterpret_cast<const Word*>(from);
    std::memcpy(to, &word, N);
  }
}

// Records of under 4 bytes, a byte at a time.
template <Way kWay>
[[gnu::always_inline]] inline void MoveBytes(unsigned char* to, const unsigned char* from, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if constexpr (kWay == Way::kIntoRing)
      reinterpret_cast<RingByte*>(to)[i] = static_cast<RingByte>(from[i]);
    else
      to[i] = static_cast<unsigned char>(reinterpret_cast<const RingByte*>(from)[i]);
  }
}

template <size_t N>
[[gnu::always_inline]] inline void ZeroWord(unsigned char* to) {
  *reinterpret_cast<typename RingWordOf<N>::Type*>(to) = typename RingWordOf<N>::Type{};
}

// A record of a size fixed at compile time: whole words, the last of them overlapping the one
// before where the size is not a multiple; below 4 bytes, bytes.
template <size_t N, Way kWay>
[[gnu::always_inline]] inline void MoveFixed(unsigned char* to, const unsigned char* from) {
  if constexpr (N >= 16) {
    MoveWord<16, kWay>(to, from);
    if constexpr (N - 16 >= 4)
      MoveFixed<N - 16, kWay>(to + 16, from + 16);
    else if constexpr (N > 16)
      MoveWord<16, kWay>(to + N - 16, from + N - 16);
  } else if constexpr (N >= 8) {
    MoveWord<8, kWay>(to, from);
    if constexpr (N > 8) MoveWord<8, kWay>(to + N - 8, from + N - 8);
  } else if constexpr (N >= 4) {
    MoveWord<4, kWay>(to, from);
    if constexpr (N > 4) MoveWord<4, kWay>(to + N - 4, from + N - 4);
  } else {
    MoveBytes<kWay>(to, from, N);
  }
}

template <size_t N>
[[gnu::always_inline]] inline void ZeroFixed(unsigned char* to) {
  if constexpr (N >= 16) {
    ZeroWord<16>(to);
    if constexpr (N - 16 >= 4)
      ZeroFixed<N - 16>(to + 16);
    else if constexpr (N > 16)
      ZeroWord<16>(to + N - 16);
  } else if constexpr (N >= 8) {
    ZeroWord<8>(to);
    if constexpr (N > 8) ZeroWord<8>(to + N - 8);
  } else if constexpr (N >= 4) {
    ZeroWord<4>(to);
    if constexpr (N > 4) ZeroWord<4>(to + N - 4);
  } else {
    for (size_t i = 0; i < N; ++i) reinterpret_cast<RingByte*>(to)[i] = 0;
  }
}

// Records are short and their size is only known at run time: overlapping words copy one
// without a library call, never touching a byte past either end. Up to 32 bytes take two
// words and no loop.
template <Way kWay>
[[gnu::always_inline]] inline void CopyRecord(unsigned char* to, const unsigned char* from, size_t n) {
  if (n - 16 <= 16) {  // 16 to 32 bytes, the common sizes, at one test
    MoveWord<16, kWay>(to, from);
    MoveWord<16, kWay>(to + n - 16, from + n - 16);
  } else if (n > 32) {
    for (size_t i = 0; i + 16 < n; i += 16) MoveWord<16, kWay>(to + i, from + i);
    MoveWord<16, kWay>(to + n - 16, from + n - 16);
  } else if (n >= 8) {
    MoveWord<8, kWay>(to, from);
    MoveWord<8, kWay>(to + n - 8, from + n - 8);
  } else if (n >= 4) {
    MoveWord<4, kWay>(to, from);
    MoveWord<4, kWay>(to + n - 4, from + n - 4);
  } else {
    MoveBytes<kWay>(to, from, n);
  }
}

// The same words with zeros.
[[gnu::always_inline]] inline void ZeroRecord(unsigned char* to, size_t n) {
  if (n - 16 <= 16) {
    ZeroWord<16>(to);
    ZeroWord<16>(to + n - 16);
  } else if (n > 32) {
    for (size_t i = 0; i + 16 < n; i += 16) ZeroWord<16>(to + i);
    ZeroWord<16>(to + n - 16);
  } else if (n >= 8) {
    ZeroWord<8>(to);
    ZeroWord<8>(to + n - 8);
  } else if (n >= 4) {
    ZeroWord<4>(to);
    ZeroWord<4>(to + n - 4);
  } else {
    for (size_t i = 0; i < n; ++i) reinterpret_cast<RingByte*>(to)[i] = 0;
  }
}

// A record copied out of its slot, which is left zeroed: the two words of a record of 16 to
// 32 bytes are read, zeros written over them and the words then written out, all behind the
// one test of the size and the one sum that places the second word.
[[gnu::always_inline]] inline void TakeRecord(unsigned char* to, unsigned char* from, size_t n) {
  if (n - 16 <= 16) {
    unsigned char* second = from + n - 16;
    const RingWord16 firstWord = *reinterpret_cast<const RingWord16*>(from);
    const RingWord16 secondWord = *reinterpret_cast<const RingWord16*>(second);
    *reinterpret_cast<RingWord16*>(from) = RingWord16{};
    *reinterpret_cast<RingWord16*>(second) = RingWord16{};
    std::memcpy(to, &firstWord, 16);
    std::memcpy(to + n - 16, &secondWord, 16);
  } else {
    CopyRecord<Way::kOutOfRing>(to, from, n);
    ZeroRecord(from, n);
  }
}
#pragma GCC diagnostic pop

// The figures word: one add changes count and freeCount together. As one word of its own
// type, not two halves, the compiler keeps it in a general register at every optimisation
// level instead of moving it through a vector register.
static_assert(std::endian::native == std::endian::little);
constexpr uint32_t kPushFigures = 0xFFFF0001u;  // count + 1, freeCount - 1
constexpr uint32_t kPopFigures = 0x0000FFFFu;   // count - 1, and its carry: freeCount + 1
constexpr uint32_t kOneFreeSlot = 0x00010000u;  // figures below it: no free slot
constexpr uint32_t kCountBits = 0x0000FFFFu;    // figures without any of them: no record

// What a pop reads a null queue as, so that it reads the fields on every call, which lets the
// compiler keep them from one call to the next; nothing is ever stored into it. It is defined
// out of line, lest the compiler see it empty and branch on the null again.
extern const RecordQueue kEmptyQueue;
[[gnu::always_inline]] inline RecordQueue* OrEmpty(RecordQueue* queue) {
  return queue ? queue : const_cast<RecordQueue*>(&kEmptyQueue);
}

// Adds a block of free slots (false when that failed); the ring may move.
bool AddBlock(RecordQueue* queue);
// The push that finds no free slot: a block is added first.
bool PushAddingBlock(RecordQueue* queue, const void* record);

// A slot pointer past its record: the next slot, or the ring's start past its end.
[[gnu::always_inline]] inline unsigned char* Next(unsigned char* slot, size_t n, const unsigned char* end,
                                                  unsigned char* ring) {
  slot += n;
  return slot == end ? ring : slot;
}

}  // namespace record_queue_detail

// A run of pushes and pops on one queue that holds the queue's figures and ends in registers
// and stores them into it when the run ends, for loops that move many records: the queue's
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
    if (figures_ < record_queue_detail::kOneFreeSlot && !AddBlock()) return true;
    Copy<record_queue_detail::Way::kIntoRing>(tail_, static_cast<const unsigned char*>(record));
    tail_ = record_queue_detail::Next(tail_, Size(), ringEnd_, ring_);
    figures_ += record_queue_detail::kPushFigures;
    return false;
  }

  [[gnu::always_inline]] bool Pop(void* out) {
    if (!queue_ || (figures_ & record_queue_detail::kCountBits) == 0) return true;
    // A freed slot holds nothing of the record it held.
    Take(static_cast<unsigned char*>(out), head_);
    head_ = record_queue_detail::Next(head_, Size(), ringEnd_, ring_);
    figures_ += record_queue_detail::kPopFigures;
    return false;
  }

private:
  [[gnu::always_inline]] size_t Size() const { return kRecordSize != 0 ? kRecordSize : size_; }
  template <record_queue_detail::Way kWay>
  [[gnu::always_inline]] void Copy(unsigned char* to, const unsigned char* from) const {
    if constexpr (kRecordSize == 0)
      record_queue_detail::CopyRecord<kWay>(to, from, size_);
    else
      record_queue_detail::MoveFixed<kRecordSize, kWay>(to, from);
  }
  [[gnu::always_inline]] void Take(unsigned char* to, unsigned char* from) const {
    if constexpr (kRecordSize == 0) {
      record_queue_detail::TakeRecord(to, from, size_);
    } else {
      record_queue_detail::MoveFixed<kRecordSize, record_queue_detail::Way::kOutOfRing>(to, from);
      record_queue_detail::ZeroFixed<kRecordSize>(from);
    }
  }

  [[gnu::always_inline]] void Load() {
    figures_ = queue_->figures;
    size_ = queue_->recordSize;
    head_ = queue_->head;
    tail_ = queue_->tail;
    ringEnd_ = queue_->ringEnd;
    ring_ = queue_->ring;
  }
  [[gnu::always_inline]] void Store() {
    queue_->figures = figures_;
    queue_->head = head_;
    queue_->tail = tail_;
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
  size_t size_ = 0;
  unsigned char* head_ = nullptr;
  unsigned char* tail_ = nullptr;
  unsigned char* ringEnd_ = nullptr;
  unsigned char* ring_ = nullptr;
};

// A push reads the figures, the tail and the ring's end before the record's bytes are copied
// and a pop the figures, the head and the ring's end; the ring's start is read only at the
// wrap. In a caller's loop the compiler then carries the figures and the tail or the head in
// registers from one call to the next, storing them after each call but loading them no more:
// a push that must add a block leaves by a call that does the whole push, and a pop reads a
// null queue as the empty one.
inline bool QueuePush(RecordQueue* queue, const void* record) {
  if (!queue) return true;
  const uint32_t figures = queue->figures;
  unsigned char* tail = queue->tail;
  const unsigned char* end = queue->ringEnd;
  const size_t n = queue->recordSize;
  if (figures < record_queue_detail::kOneFreeSlot) return record_queue_detail::PushAddingBlock(queue, record);
  record_queue_detail::CopyRecord<record_queue_detail::Way::kIntoRing>(tail, static_cast<const unsigned char*>(record),
                                                                       n);
  tail += n;
  queue->tail = tail == end ? queue->ring : tail;
  queue->figures = figures + record_queue_detail::kPushFigures;
  return false;
}

inline bool QueuePop(RecordQueue* queue, void* out) {
  RecordQueue* q = record_queue_detail::OrEmpty(queue);
  const uint32_t figures = q->figures;
  unsigned char* head = q->head;
  const unsigned char* end = q->ringEnd;
  const size_t n = q->recordSize;
  if ((figures & record_queue_detail::kCountBits) == 0) return true;
  // A freed slot holds nothing of the record it held.
  record_queue_detail::TakeRecord(static_cast<unsigned char*>(out), head, n);
  head += n;
  if (head == end) head = q->ring;
  q->head = head;
  q->figures = figures + record_queue_detail::kPopFigures;
  return false;
}
