// CPU time to mix one second of 100 voices (22050 Hz 16-bit mono sources) into 48000 Hz
// stereo, reported as a fraction of real time; the goal is below 1 %.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

constexpr int kVoices = 100;
constexpr uint32_t kSourceRate = 22050;
constexpr double kGoalFraction = 0.01;

void BM_MixOneSecondOf100Voices(benchmark::State& state) {
  // Two seconds of a tone per voice, so every voice plays through the whole measured second.
  std::vector<std::vector<uint8_t>> sources(kVoices);
  for (int v = 0; v < kVoices; ++v) {
    sources[v].resize(2 * kSourceRate * 2);
    for (uint32_t i = 0; i < 2 * kSourceRate; ++i) {
      const auto s = static_cast<int16_t>(300 * std::sin(0.01 * (v + 1) * i));
      sources[v][2 * i] = static_cast<uint8_t>(s);
      sources[v][2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
    }
  }
  plat::Mixer mixer(plat::Mixer::kDefaultOutputRate);
  std::vector<int> voices;
  for (int v = 0; v < kVoices; ++v) {
    plat::VoiceSource src;
    src.data = sources[v].data();
    src.frames = 2 * kSourceRate;
    voices.push_back(mixer.AddVoice(src));
  }
  const uint32_t outRate = mixer.OutputRate();
  std::vector<int16_t> out(2 * outRate);
  for (auto _ : state) {
    state.PauseTiming();
    for (int v = 0; v < kVoices; ++v) {
      float l, r;
      plat::VolumeAndPanToGains(-100 * (v % 20), (v % 11 - 5) * 1000, &l, &r);
      mixer.SetPosition(voices[v], 0);
      mixer.Start(voices[v], kSourceRate, l, r);
    }
    state.ResumeTiming();
    mixer.Mix(out.data(), outRate);
    benchmark::DoNotOptimize(out.data());
  }
  // Each iteration mixes one second of sound, so the CPU seconds per iteration are the fraction
  // of real time the mixer takes (shown as a time: 10 ms is 1 %).
  state.counters["cpu_per_audio_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["goal_per_audio_second"] = benchmark::Counter(kGoalFraction);
}

BENCHMARK(BM_MixOneSecondOf100Voices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
