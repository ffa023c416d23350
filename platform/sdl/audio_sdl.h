// The SDL side of audio output: the audio subsystem, its output device names and a stream
// that calls back for 16-bit stereo samples. Only this folder includes SDL.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::sdl {

// Counted like SDL's subsystems: every successful start needs one stop.
bool StartAudio();
void StopAudio();

std::string AudioDriverName();
std::vector<std::string> AudioOutputNames();

using AudioFill = void (*)(void* context, int16_t* samples, size_t frames);

// Opens the named output (empty: the default) at rate Hz, stereo 16-bit, and starts it.
// Returns 0 on failure, else an id for CloseAudioStream.
uint32_t OpenAudioStream(const std::string& name, uint32_t rate, AudioFill fill, void* context);
void CloseAudioStream(uint32_t stream);

}  // namespace plat::sdl
