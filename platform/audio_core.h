// The state a device shares with its buffers: the mixer, its lock and, when the mixer runs on
// the clock instead of a device callback, the clock position and the capture file. Buffers
// hold it by shared pointer, so a buffer released after its device is still safe.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_capture.h"
#include "platform/audio_mixer.h"

namespace plat {

// Sample memory shared by a buffer and its duplicates; its lost flag is theirs too.
struct SampleBlock {
  std::vector<uint8_t> bytes;
  bool lost = false;
};

class AudioCore {
public:
  explicit AudioCore(bool clockDriven);

  std::mutex& Lock() { return lock_; }
  Mixer& mixer() { return mixer_; }

  // Under the lock: registers a voice for a block, -1 when the mixer is full.
  int AddVoice(SampleBlock* block, const VoiceSource& source);
  void RemoveVoice(int voice);
  // Marks every block with a voice lost and stops its voices (a test can trigger a loss).
  void LoseAll();

  // Under the lock: on the clock, mixes everything due up to now (and captures it).
  void CatchUp();
  // The device callback's work: mixes frames into out (takes the lock itself).
  void MixFromCallback(int16_t* out, size_t frames);

  bool StartCapture(const char* hostPath);
  // Under the lock, when the device goes: the last catch-up, the capture closed, and no more
  // mixing for buffers released later.
  void Finish();

private:
  uint64_t FramesDue() const;

  std::mutex lock_;
  Mixer mixer_;
  std::vector<SampleBlock*> blocks_;
  bool clockDriven_;
  uint64_t startMs_ = 0;
  uint64_t framesMixed_ = 0;
  std::vector<int16_t> scratch_;
  std::unique_ptr<WavCaptureWriter> capture_;
};

}  // namespace plat
