// Plays a WAV file by name, asynchronously, on the default output device (the pre-game
// dialog's Audio page). A new call replaces the sound playing; PurgeSoundFile stops it and
// closes the device.
#pragma once
#include <string_view>

namespace plat {

// False when the file cannot be read, is not a sound the mixer plays, or there is no device.
bool PlaySoundFile(std::string_view gamePath);
void PurgeSoundFile();
// Whether the last sound started by PlaySoundFile is still sounding.
bool SoundFilePlaying();

}  // namespace plat
