// The one RIFF WAVE writer: the bytes of a PCM WAV file up to its samples, for the content
// tools' sounds and the mixer's capture file.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio_format.h"

namespace plat {

// The RIFF header, the "fmt " chunk, a "fact" chunk with the frame count when asked, and the
// "data" chunk's header for dataBytes of samples. The RIFF size counts the samples and the
// pad byte an odd count is followed by.
std::vector<uint8_t> WavHeader(const WaveFormat& format, uint32_t dataBytes, bool factChunk);

}  // namespace plat
