// Handle checks against the pointer registry (every engine call that takes a handle makes one)
// and a run of identical errors through the log's cut-off, beside a plain binary search and a
// plain formatted write as their peers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/ptrtrack.h"

namespace {

std::vector<void*> Pointers(int n) {
  std::vector<void*> v;
  for (int i = 0; i < n; ++i) v.push_back(reinterpret_cast<void*>(static_cast<uintptr_t>(0x10000 + i * 48)));
  return v;
}

void BM_PtrTrackIsTracked(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PTRTRACK track;
  track.Init();
  const std::vector<void*> p = Pointers(n);
  for (void* q : p) track.Add(q);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(track.IsTracked(p[i]));
    i = (i + 7919) % p.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("lookups/s; peer: std::binary_search below");
}
BENCHMARK(BM_PtrTrackIsTracked)->Arg(1000)->Arg(10000);

void BM_PeerBinarySearch(benchmark::State& state) {
  std::vector<void*> p = Pointers(static_cast<int>(state.range(0)));
  std::vector<void*> sorted = p;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::binary_search(sorted.begin(), sorted.end(), p[i], std::greater<>()));
    i = (i + 7919) % p.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeerBinarySearch)->Arg(1000)->Arg(10000);

// 10,000 identical errors: ten are written, the rest only counted. Opening and closing the
// file is left out of the figure: the file system's time is not the cut-off's.
void BM_LogTenThousandRepeatedErrors(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto log = std::make_unique<RunTimeLog>();
    log->OpenFile("bench_engine_core_log.txt");
    log->SetMaxRepeat(10);
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) log->Error("Could not blt back buffer: %d", i);
    log->Status("done");
    state.PauseTiming();
    log.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetLabel("errors/s; peer: 10,000 plain snprintf below");
}
BENCHMARK(BM_LogTenThousandRepeatedErrors)->Unit(benchmark::kMillisecond);

void BM_PeerTenThousandSnprintf(benchmark::State& state) {
  char buffer[1025];
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      std::snprintf(buffer, sizeof buffer, "Could not blt back buffer: %d", i);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PeerTenThousandSnprintf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
