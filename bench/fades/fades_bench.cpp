// FadeCopy of a whole 1024 x 768 frame at each depth, beside a plain copy of the same frame. A
// fade pass (one FadeCopy and the frame's Blt) should stay well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/fades.h"

namespace {

constexpr long kWidth = 1024, kHeight = 768;

void Fill(std::vector<uint8_t>& frame) {
  uint32_t x = 12345;
  for (uint8_t& b : frame) {
    x = x * 1103515245u + 12345u;
    b = uint8_t(x >> 16);
  }
}

void BM_FadeCopy(benchmark::State& state) {
  const long bits = state.range(0);
  const long bytes = bits == 15 ? 2 : bits / 8;
  const long pitch = kWidth * bytes;
  std::vector<uint8_t> source(size_t(pitch * kHeight)), target(source.size());
  Fill(source);
  BuildFadeTables(0.6f, 0.6f, 0.6f);
  for (auto _ : state) {
    FadeCopy(bits, source.data(), pitch, kWidth, kHeight, target.data(), pitch, 0, 0);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetLabel("target: well under 16 ms per frame with Blt");
}

// The peer: the same frame copied row by row without any mapping.
void BM_PlainCopy(benchmark::State& state) {
  const long bits = state.range(0);
  const long bytes = bits == 15 ? 2 : bits / 8;
  const long pitch = kWidth * bytes;
  std::vector<uint8_t> source(size_t(pitch * kHeight)), target(source.size());
  Fill(source);
  for (auto _ : state) {
    for (long row = 0; row < kHeight; ++row)
      std::memcpy(&target[size_t(row * pitch)], &source[size_t(row * pitch)], size_t(kWidth * bytes));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK(BM_FadeCopy)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
