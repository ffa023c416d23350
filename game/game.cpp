#include "game/game.h"

#include <cmath>
#include <string>

#include "base/log_line.h"
#include "base/registry_settings.h"
#include "game/texture_loader_thread.h"

std::atomic<uint32_t> SoundsReady{0};

namespace {

constexpr int kTableDegrees = 360;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

std::unique_ptr<float[]> TrigTable(double (*f)(double)) {
  auto table = std::make_unique<float[]>(kTableDegrees);
  for (int k = 0; k < kTableDegrees; ++k) table[k] = static_cast<float>(f(k * kRadiansPerDegree));
  return table;
}

}  // namespace

Game::Game() {
  sineTable = TrigTable([](double r) { return std::sin(r); });
  cosineTable = TrigTable([](double r) { return std::cos(r); });
}

// What the match and the map list hold goes first; the members then go in reverse order of
// declaration, the engine before the pooled objects and the map texture group list.
Game::~Game() {
  StopSoundCacheThread();
  FinishTextureLoaders(&engine);
  sineTable.reset();
  cosineTable.reset();
  objectList.DeleteAll();
  FreeSectors();
  FreeSpriteTables();
  mapList.clear();
  FreeNavGrid();
}

bool Game::IsSoundEnabled() const { return DISABLESFX == 0; }

void Game::ApplySoundSwitches() {
  if (!soundStarted) return;
  sound.SetSoundOff(DISABLESFX != 0);
  sound.SetMusicOff(DISABLEMUSIC != 0);
}

namespace {

// The order in which the sounds are cached, by slot.
constexpr int32_t kSoundCacheOrder[] = {0,  36, 1,  2,  3,  4,  5,  6,  8,  7,  10, 9,  11, 12, 13, 14,
                                        15, 16, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 19, 20, 21, 22,
                                        23, 24, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
static_assert(sizeof(kSoundCacheOrder) / sizeof(kSoundCacheOrder[0]) == kSoundSlotCount);

constexpr int32_t kVolumeOffset = 2500;

}  // namespace

void Game::CacheSounds() {
  if (!soundStarted) {
    sound.Init(window, SDEVICE, kSoundSlotCount, 1, int32_t(CHANNELS), int32_t(SFXVOL) - kVolumeOffset,
               int32_t(MUSICVOL) - kVolumeOffset, REVERSESTEREO != 0, BALANCE);
    soundStarted = 1;
  }
  ApplySoundSwitches();
  LogLineAsync("Cacheing sounds:");
  for (int32_t slot : kSoundCacheOrder) {
    // Quitting must not wait for every remaining sound, nor pull the engine away under one.
    if (SoundCacheCancelled()) return;
    std::string path = SoundFilePath(slot);
    sound.LoadSound(slot, path);
    LogLineAsync(path.c_str());
  }
}

bool Game::StartSoundCacheThread() {
  if (soundCacheThread.Running()) return true;
  soundCacheCancel.store(false, std::memory_order_release);
  try {
    soundCacheThread = plat::Thread([this] {
      if (SoundsReady.load(std::memory_order_acquire)) return;
      CacheSounds();
      if (!SoundCacheCancelled()) SoundsReady.store(1, std::memory_order_release);
    });
  } catch (...) {
    return false;
  }
  return true;
}

void Game::StopSoundCacheThread() {
  soundCacheCancel.store(true, std::memory_order_release);
  soundCacheThread.Join();
}
