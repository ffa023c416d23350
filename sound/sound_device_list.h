// The list of output devices the pre-game dialog shows and SoundEngine::Init picks from by
// index: index 0 is the first device reported (the default one, without an identifier).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_device.h"

class SoundDeviceList {
public:
  SoundDeviceList();

  // 0, or -1 when it cannot grow. A device reported without an identifier is the default one.
  int32_t Append(const char* description, const char* module, const plat::AudioDeviceId* guid);
  // The enumeration callback: appends, and goes on while appends succeed.
  static bool EnumCallback(const plat::AudioDeviceId* guid, const char* description, const char* module, void* list);

  int32_t Count() const;
  // The device's identifier copied to *out, or null for an unknown index or the default device.
  const plat::AudioDeviceId* GetGuid(uint32_t index, plat::AudioDeviceId* out) const;
  // Copies the description into out, at most outSize bytes with its terminator; -1 when no
  // device has the index. out may be null to test an index.
  int32_t GetName(uint32_t index, char* out, size_t outSize) const;
  void Free();

private:
  struct Node {
    uint32_t index = 0;
    bool isDefault = false;
    plat::AudioDeviceId guid{};
    std::optional<std::string> module;
    std::optional<std::string> description;

    bool Empty() const { return !module && !description; }
  };

  const Node* Find(uint32_t index) const;

  std::vector<Node> nodes_;
};
