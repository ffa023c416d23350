// The game's sound engine: one static buffer per SoundId slot, filled from its WAV file once;
// a play duplicates the slot's buffer into a free channel, so one effect can sound several
// times at once. Volumes are in hundredths of a decibel; positional effects fall off linearly
// with the distance to the listener. It also lists the output devices for the pre-game dialog.
//
// Init and the loads run on the sound-cache thread while the main thread waits for them;
// afterwards only the main thread uses the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_device.h"
#include "platform/win_types.h"
#include "sound/sound_device_list.h"
#include "sound/sound_ids.h"

// A channel a play went to. It names the channel and the play: once the channel has been
// reaped and reused, an old handle no longer reaches it.
struct SoundChannel {
  int32_t index = -1;
  uint32_t generation = 0;

  explicit operator bool() const { return index >= 0; }
};

class SoundEngine {
public:
  // The ranges Init holds its settings to.
  static constexpr int32_t kMinChannels = 5;
  static constexpr int32_t kMaxChannels = 100;
  static constexpr int32_t kMinVolume = -10000;
  static constexpr int32_t kMaxVolume = 0;
  static constexpr int32_t kMaxBalance = 10000;

  SoundEngine();
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // Device index 0, or one not below the enumerated count, selects the default device.
  // On failure nothing is held and every count is zero.
  bool Init(HWND window, uint32_t deviceIndex, uint32_t slotCount, uint32_t musicCount, int32_t channelCount,
            int32_t effectsVolume, int32_t musicVolume, uint8_t reverseStereo, int32_t balance);
  void SetSoundOff(uint8_t off) { soundOff_ = off; }
  void SetMusicOff(uint32_t off) { musicOff_ = off != 0; }

  bool LoadSound(int32_t slot, std::string_view path);
  // The channel playing the slot, or a null handle (sound off, empty slot, no free channel).
  SoundChannel Play(int32_t slot, uint32_t flags);
  // Mode 0 stops; any other mode also rewinds. A stale or null handle does nothing (false).
  bool StopChannel(SoundChannel channel, int32_t mode);
  // Sets the slot's volume for a source at that distance from the listener; false (do not
  // play) beyond maximumDistance or for an empty slot.
  bool SetVolumeByDistance(int32_t slot, float sourceX, float sourceY, float listenerX, float listenerY,
                           int32_t maximumDistance);
  bool ResetVolume(int32_t slot);
  void StopAll();

  plat::AudioResult EnumerateDevices();
  int32_t GetDeviceCount() const;
  int32_t GetDeviceName(uint32_t index, char* out, size_t outSize) const;

  // For tests and diagnostics.
  SoundDeviceList& Devices() { return devices_; }
  plat::AudioDevice* Device() const { return device_.get(); }
  // The device Init asked for; null for the default device.
  const plat::AudioDeviceId* SelectedDevice() const { return deviceId_ ? &*deviceId_ : nullptr; }
  plat::SoundBuffer* SlotBuffer(int32_t slot) const;
  plat::SoundBuffer* ChannelBuffer(SoundChannel channel) const;
  int32_t ChannelCount() const { return static_cast<int32_t>(channels_.size()); }
  uint32_t SlotCount() const { return static_cast<uint32_t>(slots_.size()); }
  uint32_t MusicCount() const { return static_cast<uint32_t>(musicSlots_.size()); }
  uint32_t LoadedCount() const { return loadedCount_; }
  int32_t EffectsVolume() const { return effectsVolume_; }
  int32_t MusicVolume() const { return musicVolume_; }
  int32_t Pan() const { return pan_; }
  bool SoundOff() const { return soundOff_ != 0; }

private:
  struct Slot {
    std::unique_ptr<plat::SoundBuffer> buffer;
    std::string fileName;
  };
  struct Channel {
    std::unique_ptr<plat::SoundBuffer> buffer;
    uint32_t generation = 0;
  };

  void Release();
  Slot* FilledSlot(int32_t slot);
  bool FillBuffer(std::unique_ptr<plat::SoundBuffer>* buffer, const std::string& path);
  void ReapChannels();
  bool StartChannel(Channel& channel, const Slot& slot, uint32_t flags);

  HWND window_ = nullptr;
  std::unique_ptr<plat::AudioDevice> device_;
  SoundDeviceList devices_;
  std::optional<plat::AudioDeviceId> deviceId_;
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<plat::SoundBuffer>> musicSlots_;
  std::vector<Channel> channels_;
  uint32_t loadedCount_ = 0;
  int32_t effectsVolume_ = 0;
  int32_t musicVolume_ = 0;
  int32_t pan_ = 0;
  bool enumerated_ = false;
  bool reverseStereo_ = false;
  uint8_t soundOff_ = 1;
  bool musicOff_ = true;
};
