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

void BM_PtrArraySort(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  std::vector<Item> items = RandomItems(n);
  PtrArray* a = PtrArrayCreate(n, nullptr, Nearer, Same);
  std::vector<void*> shuffled;
  for (Item& it : items) shuffled.push_back(&it);
  // Both sorts time the refill of their unsorted input, which costs far less than pausing
  // the clock would.
  for (auto _ : state) {
    std::copy(shuffled.begin(), shuffled.end(), a->items);
    a->count = n;
    a->sorted = 0;
    PtrArraySort(a, nullptr);
    benchmark::DoNotOptimize(a->items);
  }
  state.SetItemsProcessed(state.iterations() * n);
  PtrArrayDestroy(&a);
}
BENCHMARK(BM_PtrArraySort)->RangeMultiplier(4)->Range(16, 4096);

void BM_StdSortPointers(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<Item> items = RandomItems(n);
  std::vector<void*> shuffled, work(n);
  for (Item& it : items) shuffled.push_back(&it);
  for (auto _ : state) {
    std::copy(shuffled.begin(), shuffled.end(), work.begin());
    std::sort(work.begin(), work.end(), Nearer);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdSortPointers)->RangeMultiplier(4)->Range(16, 4096);

}  // namespace

BENCHMARK_MAIN();
