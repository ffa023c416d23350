// The present conversion of a 1024 x 768 page at each depth (the page's rows into streaming
// texture memory of the same format), beside memcpy of the same bytes, which bounds it; and the
// capture conversion to 8-bit RGB for comparison. Figures are megapixels per second ("MP/s").
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/capture.h"
#include "platform/sdl/present.h"
#include "platform/surface.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

std::unique_ptr<plat::Surface> Page(int depth) {
  std::unique_ptr<plat::Surface> page;
  plat::CreateOffscreenSurface(kWidth, kHeight, plat::FormatForDepth(depth), plat::MemoryPlacement::Video, &page);
  for (int y = 0; y < kHeight; ++y) {
    for (long i = 0; i < page->Pitch(); ++i) page->Pixels()[y * page->Pitch() + i] = static_cast<uint8_t>(i ^ y);
  }
  return page;
}

plat::PageView ViewOf(const plat::Surface& page) {
  return plat::PageView{page.Pixels(), page.Pitch(), page.Width(), page.Height(), page.Format()};
}

void Report(benchmark::State& state) {
  state.counters["MP/s"] = benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PresentConversion(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  // Streaming textures often have a pitch of their own; one 64 bytes wider makes every row a
  // separate copy, the case present meets most.
  const long texturePitch = page->Pitch() + 64;
  std::vector<uint8_t> texture(static_cast<size_t>(texturePitch) * kHeight);
  const plat::PageView view = ViewOf(*page);
  for (auto _ : state) {
    plat::sdl::CopyPageRows(view, texture.data(), texturePitch);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  const size_t bytes = static_cast<size_t>(page->Pitch()) * kHeight;
  std::vector<uint8_t> texture(bytes);
  for (auto _ : state) {
    std::memcpy(texture.data(), page->Pixels(), bytes);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  Report(state);
}

void BM_CaptureConversionToRgb(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  std::vector<uint8_t> rgb;
  const plat::PageView view = ViewOf(*page);
  for (auto _ : state) {
    plat::ConvertToRgb(view, &rgb);
    benchmark::DoNotOptimize(rgb.data());
  }
  Report(state);
}

BENCHMARK(BM_PresentConversion)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_MemcpyOfTheSameBytes)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_CaptureConversionToRgb)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
