// One frame's composition at 1024 x 768: three full-screen wrapping tile layers (the top one at
// a fractional scale) and 200 sprites, 50 of them rotated and 20 stretched. Reported as frames
// per second and as a multiple of one memcpy of the frame; the goal at 32 bits on one core is
// 4000 frames per second composing and 2000 presenting. Each depth is run composing only and
// composing and presenting, so the window copy and SDL's drawing of it are seen apart from the
// engine's own work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/texture_rotate.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "platform/display.h"
#include "platform/surface_rows.h"
#include "platform/window.h"
#include "tests/fixtures/texpal_writer.h"

namespace {

constexpr long kWidth = 1024, kHeight = 768;
constexpr double kGoalComposeFps = 4000.0;
constexpr double kGoalPresentFps = 2000.0;

constexpr unsigned kRotatedSprites = 1, kStretchedSprites = 2, kPlainSprites = 4;
constexpr unsigned kAllSprites = kRotatedSprites | kStretchedSprites | kPlainSprites;

struct Rig {
  plat::Window* window = nullptr;
  std::unique_ptr<VELDRAKON> engine;
  std::vector<___VKSPRITE___*> sprites;

  explicit Rig(int depth) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const auto dir = std::filesystem::temp_directory_path() / ("bench_compose_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    plat::SetTestDesktopMode(kWidth, kHeight, depth);
    plat::WindowDesc desc;
    desc.title = "bench";
    desc.width = kWidth;
    desc.height = kHeight;
    window = plat::CreateWindow(desc);
    engine = std::make_unique<VELDRAKON>(const_cast<char*>("Do not verify quality"));
    engine->ActivateDevice(window, 0, -1, kWidth, kHeight, nullptr, 1, 1);
    texpal_fixture::File f;
    f.records.push_back(texpal_fixture::Strip(
        32, 32, 16, [](uint32_t k, uint32_t x, uint32_t y) { return (k * 37u) << 16 | (x * 5u) << 8 | (y * 3u); }));
    texpal_fixture::Save("compose.tex", texpal_fixture::Write(f));
    engine->LoadTexturePalettes("compose.tex", 1, TexLoadPriority::Highest, 1);
    engine->CreateLayers(3);
    for (long layer = 0; layer < 3; ++layer) {
      engine->SetTileMapProperties(layer, 40, 30, 32, 32, 1);
      for (long i = 0; i < 40 * 30; ++i) {
        tag_TILEDESC d;
        d.group = 1;
        d.texture = static_cast<int32_t>((i + layer) % 16);
        engine->SetTile(layer, i, &d);
      }
    }
    engine->its_TileMap(2).SetScale(1.35, 1.35);
    for (int i = 0; i < 200; ++i) {
      const unsigned long caps = i < 50 ? SpriteCaps::Rotate : i < 70 ? SpriteCaps::Stretch : SpriteCaps::Basic;
      ___VKSPRITE___* s = nullptr;
      if (engine->CreateSpriteBase(s, 2, i % 7, 1, caps) != 0) continue;
      s->BindFrame(0, 1, 0, i % 16);
      sprites.push_back(s);
    }
  }
  ~Rig() {
    engine.reset();
    plat::DestroyWindow(window);
    plat::ClearTestDesktopMode();
  }
  // The camera stands at (-step, -step) and the sprites' world has y up: each sprite is put
  // where it shows at its place on the screen, so all 200 stay in view as the camera moves.
  // kinds: which of the sprites are queued (the rotated, the stretched, those drawn as they are).
  void Queue(int step, unsigned kinds = kAllSprites) {
    for (size_t i = 0; i < sprites.size(); ++i) {
      const long screenX = static_cast<long>((i * 53 + step) % kWidth), screenY = static_cast<long>((i * 31) % kHeight);
      const float x = static_cast<float>(screenX - step), y = static_cast<float>(kHeight - 1 - screenY - step);
      if (i < 50) {
        if (kinds & kRotatedSprites) sprites[i]->RotateBlt(x, y, static_cast<long>(i * 7 + step), 0);
      } else if (i < 70) {
        if (kinds & kStretchedSprites) sprites[i]->StretchBlt(x, y, 48.0f, 40.0f, 0);
      } else if (kinds & kPlainSprites) {
        sprites[i]->Blt(x, y, 0);
      }
    }
  }
  // A frame without tiles: the layers' maps are emptied, so only the sprites draw.
  void ClearTiles() {
    for (long layer = 0; layer < 3; ++layer) engine->ClearTiles(layer, nullptr);
  }
};

// Seconds for one memcpy of a frame of this depth: the peer the composition is measured
// against, timed right after each figure so that both see the machine in the same state.
double MemcpySeconds(int depth, int64_t rounds) {
  const size_t bytes = static_cast<size_t>(kWidth * kHeight * ((depth + 7) / 8));
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  std::memcpy(b.data(), a.data(), bytes);  // touches every page of both buffers first
  const auto t0 = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < rounds; ++i) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(rounds);
}

constexpr int64_t kMinMemcpyRounds = 50;

// Composes (and presents, by flags) one frame per round; the seconds per frame. Sets "fps".
double ComposeFrames(benchmark::State& state, Rig& rig, unsigned long flags, unsigned kinds) {
  int step = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    rig.engine->SetCameraPos(-2, -static_cast<double>(step), -static_cast<double>(step));
    rig.Queue(step++, kinds);
    benchmark::DoNotOptimize(rig.engine->Blt(flags));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         static_cast<double>(state.iterations());
}

// Argument 0: bits per pixel. Argument 1: 1 presents the frame (the copy into the window and
// SDL's drawing of it included), 0 composes into the back buffer only.
void BM_ComposeFrame(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const bool present = state.range(1) != 0;
  Rig rig(depth);
  if (rig.sprites.size() != 200) {
    state.SkipWithError("sprites could not be created");
    return;
  }
  const unsigned long flags = present ? 0 : BltFlag::NoPresent;
  const double perFrame = ComposeFrames(state, rig, flags, kAllSprites);
  state.counters["goal_fps"] = present ? kGoalPresentFps : kGoalComposeFps;
  state.counters["x_memcpy"] = perFrame / MemcpySeconds(depth, std::max(state.iterations(), kMinMemcpyRounds));
}
BENCHMARK(BM_ComposeFrame)
    ->ArgNames({"bpp", "present"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Unit(benchmark::kMillisecond);

// The same layers with only the sprites drawn as they are, composed at 32 bits: every copy of
// the frame then waits in one pass, the sprites' lone copies among the tiles' rows.
void BM_ComposePlainSprites(benchmark::State& state) {
  constexpr int kDepth = 32;
  Rig rig(kDepth);
  if (rig.sprites.size() != 200) {
    state.SkipWithError("sprites could not be created");
    return;
  }
  const double perFrame = ComposeFrames(state, rig, BltFlag::NoPresent, kPlainSprites);
  state.counters["x_memcpy"] = perFrame / MemcpySeconds(kDepth, std::max(state.iterations(), kMinMemcpyRounds));
}
BENCHMARK(BM_ComposePlainSprites)->Unit(benchmark::kMillisecond);

// The three tile layers alone, composed at 32 bits with no sprite queued: the tiles' share of
// a frame, beside one memcpy of it.
void BM_ComposeTiles(benchmark::State& state) {
  constexpr int kDepth = 32;
  Rig rig(kDepth);
  const double perFrame = ComposeFrames(state, rig, BltFlag::NoPresent, 0);
  state.counters["x_memcpy"] = perFrame / MemcpySeconds(kDepth, std::max(state.iterations(), kMinMemcpyRounds));
}
BENCHMARK(BM_ComposeTiles)->Unit(benchmark::kMillisecond);

// The sprites' own share at 32 bits. Argument 0: which sprites are queued (bits: 1 the 50
// rotated, 2 the 20 stretched, 4 the 130 drawn as they are).
// Argument 1: 1 draws the layers' tiles under them, 0 the sprites alone on empty maps. A
// frame's sprites cost what the frame with them takes beyond the frame without.
void BM_ComposeSpriteKinds(benchmark::State& state) {
  constexpr int kDepth = 32;
  Rig rig(kDepth);
  if (rig.sprites.size() != 200) {
    state.SkipWithError("sprites could not be created");
    return;
  }
  if (state.range(1) == 0) rig.ClearTiles();
  ComposeFrames(state, rig, BltFlag::NoPresent, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_ComposeSpriteKinds)
    ->ArgNames({"kinds", "tiles"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({7, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

// One 32 x 32 texture of 32-bit pixels rotated into a picture of its size, as a rotated sprite
// of the frame is, at each angle in turn. Argument 0: the widest vector level the rotation may
// use (0 none, 1 AVX2, 2 AVX-512); argument 1: 1 with the colour key.
void BM_RotateSprite(benchmark::State& state) {
  constexpr long kSide = 32;
  std::vector<uint32_t> source(kSide * kSide), picture(kSide * kSide);
  for (size_t i = 0; i < source.size(); ++i) source[i] = i % 7 == 0 ? 0u : static_cast<uint32_t>(i * 2654435761u);
  texrotate::CapVectorLevel(static_cast<pixels::VectorLevel>(state.range(0)));
  texrotate::SpanJob job;
  job.colourKey = state.range(1) != 0;
  job.source = reinterpret_cast<const uint8_t*>(source.data());
  job.sourcePitch = kSide * 4;
  job.width = job.height = job.right = job.bottom = kSide;
  job.dest = reinterpret_cast<uint8_t*>(picture.data());
  job.destPitch = kSide * 4;
  int angle = 0;
  for (auto _ : state) {
    job.angle = angle = (angle + 7) % 360;
    texrotate::RotateTextureSpans(job);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  texrotate::CapVectorLevel(pixels::kWidestVectorLevel);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kSide * kSide), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RotateSprite)->ArgNames({"level", "keyed"})->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({2, 1});

// One 32 x 32 texture of 32-bit pixels sampled onto 48 x 40, as a stretched sprite of the frame is.
void BM_StretchSprite(benchmark::State& state) {
  constexpr int kSide = 32, kWide = 48, kHigh = 40;
  std::vector<uint32_t> source(kSide * kSide), picture(kWide * kHigh);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u);
  for (auto _ : state) {
    plat::rows::StretchNearest(reinterpret_cast<uint8_t*>(picture.data()), kWide * 4, kWide, kHigh,
                               reinterpret_cast<const uint8_t*>(source.data()), kSide * 4, kSide, kSide, 4);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kWide * kHigh), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StretchSprite);

}  // namespace

BENCHMARK_MAIN();
