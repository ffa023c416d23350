// Plays a WAV file by name or a whole WAV file held in memory, asynchronously, on the default
// output device (the pre-game dialog's Audio page, the engine's logo splash). A new call of
// either replaces the sound playing; PurgeSoundFile stops it and closes the device.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace plat {

// False when the file cannot be read, is not a sound the mixer plays, or there is no device.
bool PlaySoundFile(std::string_view gamePath);
// The same for the bytes of a whole WAV file (copied; the caller may let them go at once).
bool PlaySoundMemory(std::span<const uint8_t> wavFile);
void PurgeSoundFile();
// Whether the last sound started by either call is still sounding.
bool SoundFilePlaying();

}  // namespace plat
