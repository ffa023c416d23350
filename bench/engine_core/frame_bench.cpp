// One frame of the engine with empty layers (Blt(0)) and a clear of a 1024 x 768 back buffer,
// at each depth, beside memcpy of one frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

// One engine on a 1024 x 768 window over a simulated desktop of the given depth, set up and torn
// down once per benchmark call. A constructor cannot return a failure, so callers must look at ok
// before they use the engine.
struct Session {
  explicit Session(int depth) {
    plat::SetTestDesktopMode(1280, 1024, depth);
    plat::WindowDesc desc;
    desc.width = 1024;
    desc.height = 768;
    window = plat::CreateWindow(desc);
    engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
    engine->SetAspectCorrection(4);  // the whole 1024 x 768 client area
    // A null window short-circuits the test, so ActivateDevice is never called without one and ok
    // stays false.
    ok = window && engine->ActivateDevice(window, 0, -1, 1024, 768, nullptr, 1, 1) == 0;
    engine->CreateLayers(4);
  }
  // The engine goes first because it was activated on the window. Left to the member's own
  // destructor, it would go only after this body, when the window is already destroyed.
  ~Session() {
    engine.reset();
    plat::DestroyWindow(window);
    plat::ClearTestDesktopMode();
  }
  HWND window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  bool ok = false;
};

// 15-bit pixels fill two bytes, but 15 / 8 would give 1, so that depth is a case of its own; 16,
// 24 and 32 divide evenly to 2, 3 and 4.
int BytesPerPixel(int depth) { return depth == 15 ? 2 : depth / 8; }

void BM_BltEmptyLayers(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  Session s(depth);
  if (!s.ok) {
    state.SkipWithError("activation failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.engine->Blt(0));
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * BytesPerPixel(depth));
  state.SetLabel("frames; peer: BM_MemcpyFrame");
}
BENCHMARK(BM_BltEmptyLayers)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_ClearBackRender(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  Session s(depth);
  if (!s.ok) {
    state.SkipWithError("activation failed");
    return;
  }
  // The first colour component changes with each clear and wraps from 255 to 0, so consecutive
  // clears never ask for the same colour.
  unsigned char c = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.engine->ClearBackRender(c++, 20, 30));
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * BytesPerPixel(depth));
  state.SetLabel("clears; peer: BM_MemcpyFrame");
}
BENCHMARK(BM_ClearBackRender)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// 3000 lines on one layer, queued and drawn by one frame that is composed but not presented.
void BM_ThreeThousandLines(benchmark::State& state) {
  const short width = static_cast<short>(state.range(0));
  Session s(32);
  if (!s.ok) {
    state.SkipWithError("activation failed");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 3000; ++i) {
      // y runs from 20 to 719 and 748 - y from 728 down to 29, so the slopes vary from line to
      // line. After 700 lines the set repeats: 3000 lines are four full sets and 200 more.
      const long y = 20 + (i % 700);
      s.engine->DrawLine(0, 20L, y, 1000L, 748L - y, width, 255, 200, 100, 0);
    }
    benchmark::DoNotOptimize(s.engine->Blt(BltFlag::NoPresent));
  }
  state.SetItemsProcessed(state.iterations() * 3000);
  state.SetLabel("lines; peer: BM_MemcpyFrame (one frame's bytes)");
}
BENCHMARK(BM_ThreeThousandLines)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& state) {
  const size_t bytes = 1024u * 768u * static_cast<size_t>(BytesPerPixel(static_cast<int>(state.range(0))));
  // Both buffers are written here, before timing, so the loop does not pay for first touching
  // their memory.
  std::vector<unsigned char> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyFrame)->Arg(15)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
