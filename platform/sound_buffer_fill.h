// A whole sound's samples copied into a buffer from its start: how a loaded WAV reaches the
// buffer it plays from.
#pragma once
#include <cstdint>
#include <span>

#include "platform/audio_buffer.h"

namespace plat {

// False when the buffer cannot be locked for the samples.
bool FillSoundBuffer(SoundBuffer& buffer, std::span<const uint8_t> samples);

}  // namespace plat
