/*
 * Ties the mixer to the sample blocks its voices play and, in clock-driven mode, to elapsed time.
 * CatchUp compares the frames owed since startMs_ with framesMixed_ and mixes the difference in
 * chunks, handing each to the capture if there is one. In callback mode CatchUp does nothing and
 * MixFromCallback mixes instead.
 */
#include "platform/audio_core.h"

#include <algorithm>

#include "platform/time.h"

namespace plat {
namespace {
constexpr size_t kCatchUpChunkFrames = 4096;
}

AudioCore::AudioCore(bool clockDriven)
    : blocks_(Mixer::kDefaultVoiceCapacity, nullptr),
      clockDriven_(clockDriven),
      startMs_(TickCount64()),
      scratch_(kCatchUpChunkFrames * Mixer::kOutputChannels) {}

void AudioCore::Finish() {
  // The last catch-up has to come before the capture is dropped, or the final stretch would miss
  // the file.
  CatchUp();
  capture_.reset();
  clockDriven_ = false;
}

int AudioCore::AddVoice(SampleBlock* block, const VoiceSource& source) {
  const int voice = mixer_.AddVoice(source);
  if (voice >= 0) blocks_[static_cast<size_t>(voice)] = block;
  return voice;
}

void AudioCore::RemoveVoice(int voice) {
  mixer_.RemoveVoice(voice);
  if (voice >= 0 && static_cast<size_t>(voice) < blocks_.size()) blocks_[static_cast<size_t>(voice)] = nullptr;
}

void AudioCore::LoseAll() {
  for (size_t i = 0; i < blocks_.size(); ++i) {
    if (!blocks_[i]) continue;
    blocks_[i]->lost = true;
    mixer_.Stop(static_cast<int>(i));
  }
}

uint64_t AudioCore::FramesDue() const {
  const uint64_t elapsedMs = TickCount64() - startMs_;
  // Counted from the total time, so rounding does not build up: at 44100 Hz, 15 ms give 661 frames
  // and 30 ms give 1323.
  return elapsedMs * mixer_.OutputRate() / 1000;
}

void AudioCore::CatchUp() {
  if (!clockDriven_) return;
  // A test that switches the virtual clock off can move time backwards: start counting again
  // from there rather than owe the mixer a huge span.
  if (TickCount64() < startMs_) {
    startMs_ = TickCount64();
    framesMixed_ = 0;
  }
  const uint64_t due = FramesDue();
  // With nothing playing the span is silence and can be skipped, but a capture needs that silence
  // written to keep its timing.
  if (!capture_ && !mixer_.AnyPlaying()) {
    framesMixed_ = due;
    return;
  }
  while (framesMixed_ < due) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(due - framesMixed_, kCatchUpChunkFrames));
    mixer_.Mix(scratch_.data(), n);
    if (capture_) capture_->Write(scratch_.data(), n);
    framesMixed_ += n;
  }
}

void AudioCore::MixFromCallback(int16_t* out, size_t frames) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.Mix(out, frames);
}

bool AudioCore::StartCapture(const char* hostPath) {
  auto writer = std::make_unique<WavCaptureWriter>();
  if (!writer->Open(hostPath, mixer_.OutputRate(), Mixer::kOutputChannels)) return false;
  capture_ = std::move(writer);
  return true;
}

}  // namespace plat
