// Palette activation: a 64-frame 64 x 64 palette converted into its surface at each depth,
// plain and with bilinear filtering, dither and colour factors; and a splash-style rebuild of
// one 1024 x 768 palette every frame, beside the 16.7 ms frame budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/window.h"
#include "tests/fixtures/texpal_writer.h"

namespace {

// Only reported as a counter beside the measured time; no run fails for exceeding it.
constexpr double kFrameBudgetMs = 16.7;

// Order matters in this rig. The desktop depth is set before the window and the engine exist,
// because mode -1 activates windowed and the engine then takes its bit depth from the desktop.
struct Rig {
  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  TEXPAL* palette = nullptr;

  Rig(int depth, uint32_t frameSize, uint32_t frames) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The process id keeps two runs at the same time from sharing a directory; bench.tex is then
    // named relative to it.
    const auto dir = std::filesystem::temp_directory_path() / ("bench_texgroups_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    plat::SetTestDesktopMode(1024, 768, depth);
    plat::WindowDesc desc;
    desc.title = "bench";
    desc.width = 1024;
    desc.height = 768;
    window = plat::CreateWindow(desc);
    engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
    engine->ActivateDevice(window, 0, -1, 1024, 768, nullptr, 1, 1);
    texpal_fixture::File f;
    // Frame, column and row each feed one factor, so frame 1 at x 2, y 3 gives 0x250A09.
    f.records.push_back(texpal_fixture::Strip(frameSize, frameSize, frames, [](uint32_t k, uint32_t x, uint32_t y) {
      return (k * 37u) << 16 | (x * 5u) << 8 | (y * 3u);
    }));
    texpal_fixture::Save("bench.tex", texpal_fixture::Write(f));
    engine->DumpTexLoadDat(0);
    engine->LoadTexturePalettes("bench.tex", 1, TexLoadPriority::Highest, 1);
    palette = engine->its_GetPalette(1, 0);
    // A constructor has no result to return, so a failed load shows as a null palette, which each
    // benchmark checks before it starts timing.
    if (palette != nullptr)
      for (uint32_t k = 0; k < frames; ++k) palette->EnableTexture(k);
  }
  ~Rig() {
    // The engine keeps the window's handle, so it goes first, while the window still exists.
    engine.reset();
    plat::DestroyWindow(window);
    plat::ClearTestDesktopMode();
  }
};

void Configure(VELDRAKON& e, bool heavy) {
  e.SetTexFilterMethod(heavy ? TexFilterMethod::Bilinear : TexFilterMethod::None, 1, 1, -1);
  e.SetTexDitherLevel(heavy ? 4 : 0, 1, -1);
  e.SetTexGamma(heavy ? 0.9 : 1.0, heavy ? 1.1 : 1.0, heavy ? 0.8 : 1.0, 1, -1);
}

void BM_ActivatePalette(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const bool heavy = state.range(1) != 0;
  Rig rig(depth, 64, 64);
  if (rig.palette == nullptr) {
    state.SkipWithError("no palette");
    return;
  }
  Configure(*rig.engine, heavy);
  for (auto _ : state) benchmark::DoNotOptimize(rig.engine->its_ActivatePalette(rig.palette));
  // 64 frames of 64 x 64 make 262,144 pixels an iteration, so items per second reads as pixels per
  // second.
  state.SetItemsProcessed(state.iterations() * 64 * 64 * 64);
  state.SetLabel(heavy ? "bilinear+dither+colour factors" : "plain");
}
// Eight runs: each of the four depths, once plain and once heavy.
BENCHMARK(BM_ActivatePalette)->ArgsProduct({{15, 16, 24, 32}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SplashRebuildPerFrame(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)), 1024, 1);
  if (rig.palette == nullptr) {
    state.SkipWithError("no palette");
    return;
  }
  // Climbs by 0.01 and drops back to 0.5 once it reaches 1.0, so two frames in a row never ask for
  // the same gamma.
  double gamma = 0.5;
  for (auto _ : state) {
    // Each frame fades the picture a little: a changed gamma deactivates, the frame rebuilds.
    gamma = gamma >= 1.0 ? 0.5 : gamma + 0.01;
    rig.engine->SetTexGamma(gamma, gamma, gamma, 1, -1);
    benchmark::DoNotOptimize(rig.engine->its_ActivatePalette(rig.palette));
  }
  state.counters["budget_ms"] = kFrameBudgetMs;
  state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}
BENCHMARK(BM_SplashRebuildPerFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
