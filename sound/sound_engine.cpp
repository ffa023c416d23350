/*
 * Turns WAV files into device buffers and plays copies of them. Init sizes the slot, music and
 * channel tables and opens the device; LoadSound then fills a slot, and Play clears finished
 * channels, takes a free one and starts a duplicate of the slot's buffer in it. The distance and
 * reset calls change the slot's own buffer, not channels already playing. The sound-off flag
 * starts set, so it has to be cleared before loads and plays have any effect.
 */
#include "sound/sound_engine.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "base/log_line.h"
#include "platform/files.h"
#include "platform/sound_buffer_fill.h"
#include "platform/wav.h"

namespace {

// Static, with frequency, pan and volume control.
constexpr uint32_t kSlotBufferFlags = 0xE2;
constexpr uint32_t kCooperativeNormal = 1;
// Our longest sound is far below this; a larger file is not one of ours, and copying it would
// fill memory and hold the sound-cache thread (and so the quit) for seconds.
constexpr int64_t kMaxSoundFileBytes = int64_t{8} << 20;

}  // namespace

SoundEngine::SoundEngine() = default;

SoundEngine::~SoundEngine() { Release(); }

// Init runs this before it builds anything and again on each failure, so a failed Init leaves
// empty tables and no device. The device choice, volumes and pan are kept.
void SoundEngine::Release() {
  // Channels share their slots' memory; the device goes last.
  channels_.clear();
  musicSlots_.clear();
  slots_.clear();
  device_.reset();
  loadedCount_ = 0;
}

bool SoundEngine::Init(HWND window, uint32_t deviceIndex, uint32_t slotCount, uint32_t musicCount, int32_t channelCount,
                       int32_t effectsVolume, int32_t musicVolume, uint8_t reverseStereo, int32_t balance) {
  Release();
  deviceId_.reset();
  plat::AudioDeviceId id{};
  // The identifier is looked up only for a non-zero index below the count: with 3 devices, index 5
  // leaves deviceId_ empty, which selects the default device. The list must be enumerated first
  // for another device to be chosen.
  if (deviceIndex != 0 && static_cast<int64_t>(deviceIndex) < devices_.Count() && devices_.GetGuid(deviceIndex, &id))
    deviceId_ = id;

  window_ = window;
  reverseStereo_ = reverseStereo != 0;
  balance = std::clamp(balance, -kMaxBalance, kMaxBalance);
  // Reversed stereo only flips the sign: a balance of 3000 gives a pan of -3000.
  pan_ = reverseStereo_ ? -balance : balance;
  effectsVolume_ = std::clamp(effectsVolume, kMinVolume, kMaxVolume);
  musicVolume_ = std::clamp(musicVolume, kMinVolume, kMaxVolume);
  try {
    slots_.resize(slotCount);
    musicSlots_.resize(musicCount);
    // A request for 3 channels gives 5, and one for 500 gives 100.
    channels_.resize(static_cast<size_t>(std::clamp(channelCount, kMinChannels, kMaxChannels)));
  } catch (const std::exception&) {
    Release();
    return false;
  }
  const plat::AudioDeviceId* wanted = SelectedDevice();
  if (plat::AudioDevice::Create(wanted, &device_) != plat::kAudioOk ||
      device_->SetCooperativeLevel(window_, kCooperativeNormal) != plat::kAudioOk) {
    Release();
    return false;
  }
  return true;
}

// Serves both a slot's load and the reload of a channel whose buffer was lost. The size check
// comes before WavLoad, so an oversized file is never read into memory.
bool SoundEngine::FillBuffer(std::unique_ptr<plat::SoundBuffer>* buffer, const std::string& path) {
  if (const int64_t bytes = plat::FileSize(path); bytes > kMaxSoundFileBytes) {
    LogLineAsync(("Skipped the sound " + path + ": its " + std::to_string(bytes) + " bytes are more than the " +
                  std::to_string(kMaxSoundFileBytes) + " a sound may have")
                     .c_str());
    return false;
  }
  plat::WavData wav;
  if (plat::WavLoad(path, &wav) != 0) return false;
  // A buffer is reused only for a sound of the same size and format; anything else would
  // play part of the new sound or read it in the old format.
  if (!*buffer || (*buffer)->Size() != wav.size || !((*buffer)->Format() == *wav.format)) {
    plat::SoundBufferDesc desc;
    desc.flags = kSlotBufferFlags;
    desc.bytes = wav.size;
    desc.format = wav.format.get();
    // The new buffer is held here until creation succeeds, so a failure leaves the caller's old
    // buffer in place.
    std::unique_ptr<plat::SoundBuffer> made;
    if (device_->CreateBuffer(desc, &made) != plat::kAudioOk) return false;
    *buffer = std::move(made);
  }
  return plat::FillSoundBuffer(**buffer, wav.data);
}

bool SoundEngine::LoadSound(int32_t slot, std::string_view path) {
  // With sound off this reports success although the slot stays as it was, so callers do not see a
  // muted game as a failed load.
  if (soundOff_) return true;
  if (!device_ || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return false;
  Slot& s = slots_[static_cast<size_t>(slot)];
  const std::string file(path);
  if (!FillBuffer(&s.buffer, file)) return false;
  // Stored only after a successful fill, because StartChannel reads this file again when a buffer
  // is lost.
  s.fileName = file;
  s.buffer->SetVolume(effectsVolume_);
  s.buffer->SetPan(pan_);
  ++loadedCount_;
  return true;
}

SoundEngine::Slot* SoundEngine::FilledSlot(int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
  Slot& s = slots_[static_cast<size_t>(slot)];
  return s.buffer ? &s : nullptr;
}

// Only Play calls this, so a finished or stopped sound keeps its buffer and channel until the next
// play.
void SoundEngine::ReapChannels() {
  for (Channel& c : channels_) {
    if (!c.buffer) continue;
    uint32_t status = 0;
    c.buffer->GetStatus(&status);
    if (!(status & plat::kBufferStatusPlaying)) c.buffer.reset();
  }
}

// On failure the channel may still hold a duplicate; Play resets it.
bool SoundEngine::StartChannel(Channel& channel, const Slot& slot, uint32_t flags) {
  if (device_->DuplicateBuffer(*slot.buffer, &channel.buffer) != plat::kAudioOk) return false;
  channel.buffer->SetCurrentPosition(0);
  const plat::AudioResult played = channel.buffer->Play(0, 0, flags);
  if (played == plat::kAudioOk) return true;
  // Only a lost buffer is worth a second try. Restoring it does not bring the samples back, so
  // they are read from the slot's file before the single retry.
  if (played != plat::kAudioBufferLost) return false;
  return channel.buffer->Restore() == plat::kAudioOk && FillBuffer(&channel.buffer, slot.fileName) &&
         channel.buffer->Play(0, 0, flags) == plat::kAudioOk;
}

SoundChannel SoundEngine::Play(int32_t slot, uint32_t flags) {
  if (soundOff_ || !device_) return {};
  Slot* s = FilledSlot(slot);
  if (!s) return {};
  ReapChannels();
  auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.buffer; });
  if (free == channels_.end()) return {};
  // Raised before the start, so a failed start uses up a number too. If channel 0 played as
  // generation 1 and is reused as 2, the handle {0, 1} no longer matches in ChannelBuffer.
  ++free->generation;
  if (!StartChannel(*free, *s, flags)) {
    free->buffer.reset();
    return {};
  }
  return SoundChannel{static_cast<int32_t>(free - channels_.begin()), free->generation};
}

// A matching generation can still give null, when the channel was reaped and not yet reused.
plat::SoundBuffer* SoundEngine::ChannelBuffer(SoundChannel channel) const {
  if (channel.index < 0 || static_cast<size_t>(channel.index) >= channels_.size()) return nullptr;
  const Channel& c = channels_[static_cast<size_t>(channel.index)];
  return c.generation == channel.generation ? c.buffer.get() : nullptr;
}

bool SoundEngine::StopChannel(SoundChannel channel, int32_t mode) {
  if (soundOff_) return true;
  plat::SoundBuffer* buffer = ChannelBuffer(channel);
  if (!buffer) return false;
  // The buffer stays in the channel, so the handle remains valid until a later play reaps it.
  buffer->Stop();
  if (mode != 0) buffer->SetCurrentPosition(0);
  return true;
}

bool SoundEngine::SetVolumeByDistance(int32_t slot, float sourceX, float sourceY, float listenerX, float listenerY,
                                      int32_t maximumDistance) {
  if (soundOff_) return true;
  Slot* s = FilledSlot(slot);
  if (!s) return false;
  const double dx = double{listenerX} - sourceX;
  const double dy = double{listenerY} - sourceY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Written as a negated comparison so that a distance that is not a number is rejected as well.
  if (!(d <= maximumDistance)) return false;
  // A maximum of 0 or less leaves only a source at the listener, heard at full effects volume.
  const double attenuation = maximumDistance > 0 ? std::trunc(d * 10000.0 / maximumDistance) : 0.0;
  // With an effects volume of -1000, a source at 50 of 200 is attenuated by 2500 and set to -3500;
  // at 190 of 200 the sum is -10500 and is held at -10000.
  const double volume =
      std::clamp(effectsVolume_ - attenuation, static_cast<double>(kMinVolume), static_cast<double>(effectsVolume_));
  return s->buffer->SetVolume(static_cast<int32_t>(volume)) == plat::kAudioOk;
}

// A distance volume stays on the slot's buffer, so this is needed before the slot is used for a
// sound without a position.
bool SoundEngine::ResetVolume(int32_t slot) {
  if (soundOff_) return true;
  Slot* s = FilledSlot(slot);
  return s && s->buffer->SetVolume(effectsVolume_) == plat::kAudioOk;
}

// Channels are neither rewound nor emptied here; the next play frees them. Slot buffers need no
// stop, since only their duplicates are played.
void SoundEngine::StopAll() {
  if (soundOff_) return;
  for (auto& music : musicSlots_)
    if (music) music->Stop();
  for (Channel& c : channels_)
    if (c.buffer) c.buffer->Stop();
}

plat::SoundBuffer* SoundEngine::SlotBuffer(int32_t slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
  return slots_[static_cast<size_t>(slot)].buffer.get();
}

plat::AudioResult SoundEngine::EnumerateDevices() {
  // A second run of the pre-game dialog lists every device once, not twice.
  devices_.Free();
  const plat::AudioResult result = plat::EnumerateAudioOutputDevices(&SoundDeviceList::EnumCallback, &devices_);
  // Set whatever the result, so after a failed enumeration the count and names come from whatever
  // was appended before it failed.
  enumerated_ = true;
  return result;
}

int32_t SoundEngine::GetDeviceCount() const { return enumerated_ ? devices_.Count() : 0; }

int32_t SoundEngine::GetDeviceName(uint32_t index, char* out, size_t outSize) const {
  return enumerated_ ? devices_.GetName(index, out, outSize) : -1;
}
