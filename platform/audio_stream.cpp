/*
 * Fills and controls a ring of stereo frames that the mixer reads. Write moves writeFrame on,
 * playback moves readFrame on, and their difference is what is queued. The core's lock guards both
 * counters, and calls that use or change them run CatchUp under it first. CapacityFrames takes no
 * lock, as the ring keeps its size after the constructor.
 */
#include "platform/audio_stream.h"

#include <algorithm>
#include <mutex>

#include "platform/audio_core.h"

namespace plat {

AudioStream::AudioStream(std::shared_ptr<AudioCore> core, uint32_t rate, size_t capacityFrames)
    : core_(std::move(core)), ring_(std::make_unique<StreamRing>()), rate_(rate) {
  ring_->samples.assign(capacityFrames * 2, 0);
}

AudioStream::~AudioStream() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  // Done in the body because ring_ is destroyed after it, and the ring must outlive its
  // registration.
  core_->mixer().RemoveStream(slot_);
}

size_t AudioStream::Write(const int16_t* frames, size_t count) {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  StreamRing& r = *ring_;
  const size_t capacity = r.CapacityFrames();
  const size_t n = std::min(count, capacity - r.QueuedFrames());
  for (size_t i = 0; i < n; ++i) {
    // The counters run on without wrapping; the remainder picks the place. With capacity 4, frame
    // 7 goes to place 3, samples 6 and 7.
    const size_t at = static_cast<size_t>((r.writeFrame + i) % capacity) * 2;
    r.samples[at] = frames[2 * i];
    r.samples[at + 1] = frames[2 * i + 1];
  }
  r.writeFrame += n;
  return n;
}

size_t AudioStream::QueuedFrames() const {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  return ring_->QueuedFrames();
}

size_t AudioStream::CapacityFrames() const { return ring_->CapacityFrames(); }

void AudioStream::Play() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  ring_->playing = true;
}

void AudioStream::Stop() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  ring_->playing = false;
}

bool AudioStream::Playing() const {
  std::lock_guard<std::mutex> hold(core_->Lock());
  return ring_->playing;
}

void AudioStream::Flush() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  // Empties the ring without clearing samples; later writes carry on from the same writeFrame.
  ring_->readFrame = ring_->writeFrame;
}

}  // namespace plat
