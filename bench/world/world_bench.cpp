// Segment traces through the blocks of the sectors they cross: the world query that runs
// most, as bots trace lines of sight many times a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "game/maps/map_records.h"
#include "game/world/block.h"
#include "game/world/segment_trace.h"

namespace {

// A 4 x 3 sector arena with a wall block every 90 pixels along a grid of pillars.
struct Arena {
  Arena() {
    sectors.Create(4, 3, 2520, 1890);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6; ++i)
          for (int j = 0; j < 6; ++j) {
            MapBlockRecord rec;
            rec.type = 34 + static_cast<uint32_t>((i + j) % 9);
            rec.left = c * 630.0f + 60 + i * 90.0f, rec.right = rec.left + 30;
            rec.bottom = r * 630.0f + 60 + j * 90.0f, rec.top = rec.bottom + 30;
            blocks.push_back(CreateBlock(rec));
            sectors.ListOf(r * 4 + c)->Insert(blocks.back().get(), static_cast<uint8_t>(r * 4 + c));
          }
  }
  SectorLists sectors;
  std::vector<std::unique_ptr<Block>> blocks;
};

void BM_TraceSegment(benchmark::State& state) {
  Arena arena;
  std::mt19937 random(1);
  std::uniform_real_distribution<float> x(0, 2520), y(0, 1890), step(-300, 300);
  std::vector<std::pair<WorldPoint, WorldPoint>> segments(1024);
  for (auto& s : segments) {
    s.first = {x(random), y(random)};
    s.second = {s.first.x + step(random), s.first.y + step(random)};
  }
  size_t i = 0, clear = 0;
  for (auto _ : state) {
    auto& s = segments[i++ & 1023];
    WorldPoint end = s.second;
    TraceResult r;
    clear += TraceSegment(arena.sectors, 2520, 1890, s.first, &end, {end.x - s.first.x, end.y - s.first.y},
                          kTraceStopAtFirst | kTraceOneWay, &r);
  }
  benchmark::DoNotOptimize(clear);
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Our own estimate of the need: 16 bots x 8 traces x 60 frames/s = 7680 queries/s.
  state.counters["bound queries/s"] = 7680;
}
BENCHMARK(BM_TraceSegment);

}  // namespace

BENCHMARK_MAIN();
