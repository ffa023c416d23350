// Presenting a 1024 x 768 page at each depth, each figure beside one memcpy of the frame
// measured in the same benchmark (of the page's own bytes, "copies", and of the 32-bit frame
// the window shows, "window_copies"): the whole present into a window (on SDL's dummy driver,
// so the figure is the platform's work and SDL's drawing, not a display's), with a bound of 3
// copies; the expansion of 15, 16 and 24-bit rows into the window's 32-bit format beside SDL's
// own conversion of the same rows, its peer; the same-format row copy; and the capture
// conversion to 8-bit RGB. Throughput is in megapixels per second ("MP/s").
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/capture.h"
#include "platform/sdl/present.h"
#include "platform/sdl/present_expand.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMegapixels = kWidth * kHeight / 1e6;
constexpr double kPresentBoundCopies = 3.0;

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

// Seconds for one memcpy of that many bytes, measured now, after a first copy has touched
// every page of both buffers.
double MemcpySeconds(size_t bytes) {
  constexpr int kRounds = 200;
  std::vector<uint8_t> from(bytes, 1), copy(bytes);
  std::memcpy(copy.data(), from.data(), bytes);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::memcpy(copy.data(), from.data(), bytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

// Runs the body over the state's iterations and reports megapixels per second and the time of
// one iteration in copies of the frame: of the page's own bytes ("copies") and of the 32-bit
// frame the window shows ("window_copies").
template <typename Body>
void Measure(benchmark::State& state, const plat::Surface& page, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const double perIteration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                              static_cast<double>(state.iterations());
  state.counters["MP/s"] = benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["copies"] = perIteration / MemcpySeconds(static_cast<size_t>(page.Pitch()) * page.Height());
  state.counters["window_copies"] = perIteration / MemcpySeconds(size_t{kWidth} * kHeight * 4);
}

// Streaming textures often have a pitch of their own; one 64 bytes wider makes every row a
// separate copy, the case present meets most.
constexpr long kTexturePadBytes = 64;

void BM_PresentIntoWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const auto page = Page(static_cast<int>(state.range(0)));
  plat::WindowDesc desc;
  desc.title = "bench";
  desc.style = WS_POPUP;
  desc.width = kWidth;
  desc.height = kHeight;
  HWND window = plat::CreateWindow(desc);
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  plat::ShowWindow(window, SW_SHOW);
  const plat::PageView view = ViewOf(*page);
  plat::sdl::PresentPage(window, view, /*scaleToWindow=*/true);
  Measure(state, *page, [&] { plat::sdl::PresentPage(window, view, /*scaleToWindow=*/true); });
  state.counters["bound_copies"] = kPresentBoundCopies;
  plat::DestroyWindow(window);
}

void BM_ExpansionToWindowFormat(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  const long texturePitch = kWidth * 4 + kTexturePadBytes;
  std::vector<uint8_t> texture(static_cast<size_t>(texturePitch) * kHeight);
  const plat::PageView view = ViewOf(*page);
  Measure(state, *page, [&] {
    plat::sdl::ExpandPageRows(view, texture.data(), texturePitch, plat::sdl::WindowAlpha::kNone);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  });
}

void BM_SdlConversionToWindowFormat(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  const long texturePitch = kWidth * 4 + kTexturePadBytes;
  std::vector<uint8_t> texture(static_cast<size_t>(texturePitch) * kHeight);
  const Uint32 format = plat::sdl::SdlFormatOf(page->Format());
  Measure(state, *page, [&] {
    SDL_ConvertPixels(kWidth, kHeight, format, page->Pixels(), static_cast<int>(page->Pitch()), SDL_PIXELFORMAT_RGB888,
                      texture.data(), static_cast<int>(texturePitch));
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  });
}

void BM_SameFormatRowCopy(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  const long texturePitch = page->Pitch() + kTexturePadBytes;
  std::vector<uint8_t> texture(static_cast<size_t>(texturePitch) * kHeight);
  const plat::PageView view = ViewOf(*page);
  Measure(state, *page, [&] {
    plat::sdl::CopyPageRows(view, texture.data(), texturePitch);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  });
}

void BM_CaptureConversionToRgb(benchmark::State& state) {
  const auto page = Page(static_cast<int>(state.range(0)));
  std::vector<uint8_t> rgb;
  const plat::PageView view = ViewOf(*page);
  Measure(state, *page, [&] {
    plat::ConvertToRgb(view, &rgb);
    benchmark::DoNotOptimize(rgb.data());
  });
}

BENCHMARK(BM_PresentIntoWindow)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_ExpansionToWindowFormat)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24);
BENCHMARK(BM_SdlConversionToWindowFormat)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24);
BENCHMARK(BM_SameFormatRowCopy)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_CaptureConversionToRgb)->ArgName("bpp")->Arg(15)->Arg(16)->Arg(24)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
