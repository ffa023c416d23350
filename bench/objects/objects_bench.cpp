// The objects' part of a match frame with every pool in use: sixteen walking mechs and all
// their projectiles updated and collided, the finished shots launched again. Once in one
// sector with 100 blocks, once spread over 10 x 10 sectors. Play must not allocate: the
// program counts every allocation made while the frames run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "base/frame_clock.h"
#include "bench/objects/allocation_counter.h"
#include "game/game.h"
#include "game/input/command_bits.h"
#include "game/mechs/mech.h"
#include "game/projectiles/projectiles.h"
#include "game/world/block.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kPlayers = 16;
constexpr int kBlocks = 100;

// Projectile kinds with the speed, extra value, lifetime and damage their weapons give them.
struct ShotKind {
  uint32_t kind;
  float speed, extra;
  double lifetime;
  uint8_t damage;
};
constexpr ShotKind kShotKinds[] = {
    {kBoltShot, 8.5f, 0, 4, 5},          {kNfbBall, 8.2f, 0, 2, 32},  {kPellet, 9, 2, 0.5, 4},
    {kPhangShot, 8.7f, 1, 4, 10},        {kRmpBeam, 25, 0, 0.9, 20},  {kHornetMissile, 8.4f, 1, 4.2, 45},
    {kRepeaterMissile, 1, 12.2f, 4, 50}, {kSpassBall, 8, 0, 3.5, 40},
};

class Arena {
public:
  explicit Arena(int side) : side_(side), random_(7) {
    game_ = std::make_unique<Game>();
    game_->CreateSectors(side, side);
    game_->AppState = kAppStateClient;  // peers hurt mechs but never kill them
    mechRows_.assign(1, SpriteRecord{0, 0, 22.5f, 22.5f, nullptr});
    shotRows_ = {{0, 0, 5, 5, nullptr}, {0, 0, 5, 5, nullptr}, {0, 0, 5, 5, nullptr},
                 {0, 0, 7, 7, nullptr}, {0, 0, 7, 7, nullptr}, {0, 0, 10, 4, nullptr},
                 {0, 0, 7, 7, nullptr}, {0, 0, 7, 7, nullptr}, {0, 0, 20, 20, nullptr}};
    game_->objectPool.Preallocate(kPlayers, 0, 0, mechRows_, shotRows_, nullptr);
    PlaceBlocks();
    for (uint32_t id = 1; id <= kPlayers; ++id) {
      Mech* mech = game_->AddPlayer(id, "bench", 0, 0, 4);
      const WorldPoint at = OpenPoint();
      mech->x = at.x, mech->y = at.y;
      mech->top = at.y + 22.5f, mech->bottom = at.y - 22.5f, mech->left = at.x - 22.5f, mech->right = at.x + 22.5f;
      game_->UpdateSectors(mech);
      mechs_[id - 1] = mech;
    }
    Refill();
  }
  ~Arena() {
    game_.reset();
    GameTime = 0;
  }

  void Frame() {
    Steer();
    game_->UpdateObjects();
    game_->CollideCells();
    Refill();
    GameTime += kFrameSeconds;
  }
  size_t Objects() const { return game_->objectList.Count(); }

private:
  float Width() const { return static_cast<float>(side_) * kSectorSidePixels; }

  void PlaceBlocks() {
    const int perRow = 10;
    for (int i = 0; i < kBlocks; ++i) {
      const float cell = Width() / perRow;
      MapBlockRecord r;
      r.type = 34 + static_cast<uint32_t>(i % 9);
      r.centreX = cell * static_cast<float>(i % perRow) + cell / 2;
      r.centreY = cell * static_cast<float>(i / perRow) + cell / 2;
      r.halfWidth = r.halfHeight = 12;
      r.left = r.centreX - 12, r.right = r.centreX + 12, r.bottom = r.centreY - 12, r.top = r.centreY + 12;
      Block* block = CreateBlock(r).release();
      game_->objectList.Insert(block, kMainChain);
      const int sector = game_->sectors.Grid().SectorOf({r.centreX, r.centreY});
      game_->sectors.ListOf(sector)->Insert(block, static_cast<uint8_t>(sector));
    }
    game_->InitSectors();
  }

  // A point between the blocks' rows and columns.
  WorldPoint OpenPoint() {
    const float cell = Width() / 10;
    std::uniform_int_distribution<int> index(0, 9);
    return {cell * static_cast<float>(index(random_)) + 5, cell * static_cast<float>(index(random_)) + 5};
  }

  // Mechs walk a new way every now and then, and turn back to the middle near the edges.
  void Steer() {
    std::uniform_int_distribution<int> way(0, 3);
    const float middle = Width() / 2;
    for (Mech* mech : mechs_) {
      if (std::uniform_int_distribution<int>(0, 30)(random_) == 0)
        mech->commands = way(random_) < 2 ? CommandBits::kMoveUp | CommandBits::kMoveRight
                                          : CommandBits::kMoveDown | CommandBits::kMoveLeft;
      if (mech->x < 100 || mech->x > Width() - 100 || mech->y < 100 || mech->y > Width() - 100)
        mech->commands = (mech->x < middle ? CommandBits::kMoveRight : CommandBits::kMoveLeft) |
                         (mech->y < middle ? CommandBits::kMoveUp : CommandBits::kMoveDown);
      const int32_t aim[2] = {static_cast<int32_t>(middle), static_cast<int32_t>(middle)};
      mech->SetAimPoint(aim);
    }
  }

  // Every shot back in its pool is launched again from a mech, so the pools stay in use.
  void Refill() {
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    for (const ShotKind& k : kShotKinds) {
      while (Projectile* shot = TakeProjectile(*game_, k.kind)) {
        const Mech* from = mechs_[static_cast<size_t>(++next_) % kPlayers];
        const float a = angle(random_);
        shot->Launch(from->playerId, 0, {from->x, from->y}, {std::cos(a), std::sin(a)}, k.speed, k.extra, k.lifetime,
                     k.damage, nullptr);
      }
    }
  }

  int side_;
  std::mt19937 random_;
  std::unique_ptr<Game> game_;
  std::vector<SpriteRecord> mechRows_, shotRows_;
  Mech* mechs_[kPlayers] = {};
  int next_ = 0;
};

void BM_ObjectFrame(benchmark::State& state) {
  FrameRate = 60;
  GameSpeedPercent = 100;
  GameTime = 100;
  Arena arena(static_cast<int>(state.range(0)));
  // Warm-up: every list and the explosions' target lists reach their size.
  for (int i = 0; i < 600; ++i) arena.Frame();
  const size_t before = AllocationCount();
  for (auto _ : state) arena.Frame();
  const size_t during = AllocationCount() - before;
  state.counters["objects/frame"] = static_cast<double>(arena.Objects());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // A match frame runs at 60 Hz; the objects have at most a quarter of it.
  state.counters["bound frames/s"] = 240;
  state.counters["allocations/frame"] = static_cast<double>(during) / static_cast<double>(state.iterations());
  state.counters["bound allocations/frame"] = 0;
}
// 1: one sector holding everything and the 100 blocks; 10: the same over 10 x 10 sectors.
BENCHMARK(BM_ObjectFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
