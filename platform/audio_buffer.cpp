/*
 * Puts a playable buffer over a shared sample block and one voice of the audio core's mixer.
 * Attach has to succeed before playback calls, as it obtains the voice they use. Volume, pan and
 * frequency are stored here and handed to the mixer by Play, while position and playing state are
 * read from the mixer. Those mixer calls are made under the core's lock after CatchUp; Lock gives
 * direct access to the block's bytes instead.
 */
#include "platform/audio_buffer.h"

#include <algorithm>
#include <mutex>

#include "platform/audio_core.h"
#include "platform/audio_mixer.h"

namespace plat {

// frequency_ reads the member format_, since the parameter has been moved from by then; format_
// must stay declared before frequency_.
SoundBuffer::SoundBuffer(std::shared_ptr<AudioCore> core, WaveFormat format, std::shared_ptr<SampleBlock> block)
    : core_(std::move(core)), format_(std::move(format)), block_(std::move(block)), frequency_(format_.samplesPerSec) {}

bool SoundBuffer::Attach() {
  VoiceSource source;
  // The voice gets a raw pointer into the block, so the bytes must not be reallocated while it is
  // attached. Frames are whole: 1000 bytes at blockAlign 4 make 250.
  source.data = block_->bytes.data();
  source.frames = static_cast<uint32_t>(block_->bytes.size() / format_.blockAlign);
  source.channels = format_.channels;
  source.bitsPerSample = format_.bitsPerSample;
  std::lock_guard<std::mutex> hold(core_->Lock());
  voice_ = core_->AddVoice(block_.get(), source);
  return voice_ >= 0;
}

SoundBuffer::~SoundBuffer() {
  if (voice_ < 0) return;
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  core_->RemoveVoice(voice_);
}

uint32_t SoundBuffer::Size() const { return static_cast<uint32_t>(block_->bytes.size()); }

AudioResult SoundBuffer::SetVolume(int32_t volume) {
  if (volume < kVolumeMin || volume > kVolumeMax) return kAudioInvalidParam;
  volume_ = volume;
  return kAudioOk;
}

AudioResult SoundBuffer::GetVolume(int32_t* volume) const {
  if (!volume) return kAudioInvalidParam;
  *volume = volume_;
  return kAudioOk;
}

AudioResult SoundBuffer::SetPan(int32_t pan) {
  if (pan < kPanLeft || pan > kPanRight) return kAudioInvalidParam;
  pan_ = pan;
  return kAudioOk;
}

AudioResult SoundBuffer::GetPan(int32_t* pan) const {
  if (!pan) return kAudioInvalidParam;
  *pan = pan_;
  return kAudioOk;
}

AudioResult SoundBuffer::SetFrequency(uint32_t hz) {
  if (hz == 0) hz = format_.samplesPerSec;
  if (hz < kMinSampleRate || hz > kMaxSampleRate) return kAudioInvalidParam;
  frequency_ = hz;
  return kAudioOk;
}

AudioResult SoundBuffer::GetFrequency(uint32_t* hz) const {
  if (!hz) return kAudioInvalidParam;
  *hz = frequency_;
  return kAudioOk;
}

AudioResult SoundBuffer::Play(uint32_t, uint32_t, uint32_t) {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  if (block_->lost) return kAudioBufferLost;
  float left = 0, right = 0;
  VolumeAndPanToGains(volume_, pan_, &left, &right);
  core_->mixer().Start(voice_, frequency_, left, right);
  return kAudioOk;
}

AudioResult SoundBuffer::Stop() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  core_->mixer().Stop(voice_);
  return kAudioOk;
}

AudioResult SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
  if (byteOffset > Size()) return kAudioInvalidParam;
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  // Rounds down to a whole frame: byte 10 at blockAlign 4 selects frame 2, which starts at byte 8.
  core_->mixer().SetPosition(voice_, byteOffset / format_.blockAlign);
  return kAudioOk;
}

AudioResult SoundBuffer::GetCurrentPosition(uint32_t* playByte, uint32_t* writeByte) const {
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  const uint32_t at = core_->mixer().Position(voice_) * format_.blockAlign;
  if (playByte) *playByte = at;
  if (writeByte) *writeByte = at;
  return kAudioOk;
}

AudioResult SoundBuffer::GetStatus(uint32_t* status) const {
  if (!status) return kAudioInvalidParam;
  std::lock_guard<std::mutex> hold(core_->Lock());
  core_->CatchUp();
  *status = (core_->mixer().Playing(voice_) ? kBufferStatusPlaying : 0) | (block_->lost ? kBufferStatusLost : 0);
  return kAudioOk;
}

AudioResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                              uint32_t* bytes2, uint32_t flags) {
  if (!part1 || !bytes1) return kAudioInvalidParam;
  const uint32_t size = Size();
  // GetCurrentPosition takes the core's mutex itself; std::mutex is not recursive, so it must not
  // be held here.
  if (flags & kLockFromWriteCursor) GetCurrentPosition(nullptr, &offset);
  if (flags & kLockEntireBuffer) bytes = size;
  if (offset >= size || bytes == 0 || bytes > size) return kAudioInvalidParam;
  if (block_->lost) return kAudioBufferLost;
  uint8_t* base = block_->bytes.data();
  // A range past the end wraps to the start: size 1000, offset 900 and 300 bytes give 100 bytes in
  // part1 and 200 from the base in part2.
  const uint32_t first = std::min(bytes, size - offset);
  if (first < bytes && (!part2 || !bytes2)) return kAudioInvalidParam;
  *part1 = base + offset;
  *bytes1 = first;
  if (part2) *part2 = first < bytes ? base : nullptr;
  if (bytes2) *bytes2 = bytes - first;
  return kAudioOk;
}

// Lock hands out the block's own memory, so writes are already in place and nothing is copied
// back.
AudioResult SoundBuffer::Unlock(void*, uint32_t, void*, uint32_t) { return kAudioOk; }

AudioResult SoundBuffer::Restore() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  if (block_->lost) {
    // Silence is 0x80 in unsigned 8-bit samples and 0 in signed wider ones. The old sound is
    // overwritten, so the owner must write it again.
    std::fill(block_->bytes.begin(), block_->bytes.end(), format_.bitsPerSample == 8 ? 0x80 : 0);
    block_->lost = false;
  }
  return kAudioOk;
}

}  // namespace plat
