// The shared containers' hot operations beside their standard-library counterparts:
// BlockPool against new/delete, RecordQueue against std::deque, PtrArraySort against std::sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "base/containers/block_pool.h"
#include "base/containers/ptr_array.h"
#include "base/containers/ptr_array_sort.h"
#include "base/containers/record_queue.h"

namespace {

constexpr int kBatch = 64;
struct Element {
  unsigned char bytes[48];
};

void BM_BlockPoolAllocFree(benchmark::State& state) {
  BlockPool* pool = BlockPoolCreate(nullptr, nullptr, sizeof(Element), 0);
  void* held[kBatch];
  for (auto _ : state) {
    for (void*& p : held) p = BlockPoolAlloc(pool);
    benchmark::DoNotOptimize(held);
    for (void* p : held) BlockPoolFree(pool, p);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  BlockPoolDestroy(pool);
}
BENCHMARK(BM_BlockPoolAllocFree);

void BM_StdNewDelete(benchmark::State& state) {
  Element* held[kBatch];
  for (auto _ : state) {
    for (Element*& p : held) p = new Element;
    benchmark::DoNotOptimize(held);
    for (Element* p : held) delete p;
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StdNewDelete);

struct Record {
  uint32_t words[8];
};

void BM_RecordQueuePushPop(benchmark::State& state) {
  RecordQueue* q = QueueCreate(kBatch, sizeof(Record), true);
  Record in{}, out{};
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      in.words[0] = i;
      QueuePush(q, &in);
    }
    for (int i = 0; i < kBatch; ++i) QueuePop(q, &out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  QueueDestroy(&q);
}
BENCHMARK(BM_RecordQueuePushPop);

void BM_RecordQueueBurstPushPop(benchmark::State& state) {
  RecordQueue* q = QueueCreate(kBatch, sizeof(Record), true);
  Record in{}, out{};
  for (auto _ : state) {
    QueueBurst<sizeof(Record)> burst(q);
    for (int i = 0; i < kBatch; ++i) {
      in.words[0] = i;
      burst.Push(&in);
    }
    for (int i = 0; i < kBatch; ++i) burst.Pop(&out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  QueueDestroy(&q);
}
BENCHMARK(BM_RecordQueueBurstPushPop);

void BM_StdDequePushPop(benchmark::State& state) {
  std::deque<Record> q;
  Record in{}, out{};
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      in.words[0] = i;
      q.push_back(in);
    }
    for (int i = 0; i < kBatch; ++i) {
      out = q.front();
      q.pop_front();
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StdDequePushPop);

// The deque as the game holds a queue: in an object on the heap, reached through a pointer
// the compiler cannot see through, as QueuePush and QueuePop reach theirs. Its records are of
// their own type, so that the deque above keeps the code the compiler gives it alone.
struct HeldRecord {
  uint32_t words[8];
};

void BM_StdDequeHeldPushPop(benchmark::State& state) {
  auto held = std::make_unique<std::deque<HeldRecord>>();
  std::deque<HeldRecord>* q = held.get();
  benchmark::DoNotOptimize(q);
  HeldRecord in{}, out{};
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      in.words[0] = i;
      q->push_back(in);
    }
    for (int i = 0; i < kBatch; ++i) {
      out = q->front();
      q->pop_front();
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StdDequeHeldPushPop);

struct Item {
  float distance;
};
bool Nearer(const void* a, const void* b) {
  return static_cast<const Item*>(a)->distance < static_cast<const Item*>(b)->distance;
}
bool Same(const void* key, const void* item) { return key == item; }

std::vector<Item> RandomItems(size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(0, 5000);
  std::vector<Item> items(n);
  for (Item& it : items) it.distance = d(rng);
  return items;
}

// The compare the sorts call: through its pointer, which the compiler cannot see through, or
// known at compile time and inlined. Each of ours runs beside std::sort making the same kind
// of call, on the same inputs in the same turn.
PtrCompareFn OpaqueNearer() {
  PtrCompareFn compare = Nearer;
  benchmark::DoNotOptimize(compare);
  return compare;
}

// One input sorted again and again lets the branch predictor learn its compares by heart, up
// to a thousand items or so; the game sorts fresh distances each time, which the varied
// figures stand for with this many shuffles of the same items taken in turn.
constexpr size_t kVariedInputs = 32;

std::vector<std::vector<void*>> Inputs(std::vector<Item>& items, size_t count) {
  std::vector<void*> order;
  for (Item& it : items) order.push_back(&it);
  std::vector<std::vector<void*>> inputs{order};
  std::mt19937 rng(11);
  while (inputs.size() < count) {
    std::shuffle(order.begin(), order.end(), rng);
    inputs.push_back(order);
  }
  return inputs;
}

// Both sorts time the refill of their unsorted input, which costs far less than pausing the
// clock would.
template <class SortFn>
void TimePtrArraySort(benchmark::State& state, size_t inputCount, SortFn sort) {
  const auto n = static_cast<uint32_t>(state.range(0));
  std::vector<Item> items = RandomItems(n);
  const std::vector<std::vector<void*>> inputs = Inputs(items, inputCount);
  PtrArray* a = PtrArrayCreate(n, nullptr, Nearer, Same);
  size_t turn = 0;
  for (auto _ : state) {
    const std::vector<void*>& input = inputs[turn++ % inputs.size()];
    std::copy(input.begin(), input.end(), a->items);
    a->count = n;
    a->sorted = 0;
    sort(a);
    benchmark::DoNotOptimize(a->items);
  }
  state.SetItemsProcessed(state.iterations() * n);
  PtrArrayDestroy(&a);
}

template <class Compare>
void TimeStdSort(benchmark::State& state, size_t inputCount, Compare compare) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<Item> items = RandomItems(n);
  const std::vector<std::vector<void*>> inputs = Inputs(items, inputCount);
  std::vector<void*> work(n);
  size_t turn = 0;
  for (auto _ : state) {
    const std::vector<void*>& input = inputs[turn++ % inputs.size()];
    std::copy(input.begin(), input.end(), work.begin());
    std::sort(work.begin(), work.end(), compare);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The array's own compare, through its pointer.
void SortThroughPointer(PtrArray* a) { PtrArraySort(a, nullptr); }

void BM_PtrArraySort(benchmark::State& state) { TimePtrArraySort(state, 1, SortThroughPointer); }
void BM_StdSortThroughPointer(benchmark::State& state) { TimeStdSort(state, 1, OpaqueNearer()); }
void BM_PtrArraySortBy(benchmark::State& state) { TimePtrArraySort(state, 1, PtrArraySortBy<Nearer>); }
// std::sort given the function: the compiler sees which it is and inlines it.
void BM_StdSortPointers(benchmark::State& state) { TimeStdSort(state, 1, Nearer); }

void BM_PtrArraySortVaried(benchmark::State& state) { TimePtrArraySort(state, kVariedInputs, SortThroughPointer); }
void BM_StdSortThroughPointerVaried(benchmark::State& state) { TimeStdSort(state, kVariedInputs, OpaqueNearer()); }
void BM_PtrArraySortByVaried(benchmark::State& state) {
  TimePtrArraySort(state, kVariedInputs, PtrArraySortBy<Nearer>);
}
void BM_StdSortPointersVaried(benchmark::State& state) { TimeStdSort(state, kVariedInputs, Nearer); }

BENCHMARK(BM_PtrArraySort)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_StdSortThroughPointer)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_PtrArraySortBy)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_StdSortPointers)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_PtrArraySortVaried)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_StdSortThroughPointerVaried)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_PtrArraySortByVaried)->RangeMultiplier(4)->Range(16, 4096);
BENCHMARK(BM_StdSortPointersVaried)->RangeMultiplier(4)->Range(16, 4096);

}  // namespace

BENCHMARK_MAIN();
