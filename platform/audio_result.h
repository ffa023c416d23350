// Result codes of the audio calls: 0 is success; failures keep the numbers the game's callers
// know (a lost buffer is 0x88780096).
#pragma once
#include <cstdint>

namespace plat {

using AudioResult = int32_t;

constexpr AudioResult kAudioOk = 0;
constexpr AudioResult kAudioFailed = static_cast<AudioResult>(0x80004005);
constexpr AudioResult kAudioOutOfMemory = static_cast<AudioResult>(0x8007000E);
constexpr AudioResult kAudioInvalidParam = static_cast<AudioResult>(0x80070057);
constexpr AudioResult kAudioBadFormat = static_cast<AudioResult>(0x88780064);
constexpr AudioResult kAudioNoDriver = static_cast<AudioResult>(0x88780078);
constexpr AudioResult kAudioBufferLost = static_cast<AudioResult>(0x88780096);

constexpr bool AudioSucceeded(AudioResult r) { return r >= 0; }

}  // namespace plat
