// The four-character codes of a RIFF WAVE file, as its reader and its writer compare and store
// them.
#pragma once
#include <cstdint>

#include "platform/audio_bytes.h"

namespace plat {

inline constexpr uint32_t kRiffId = le::FourCC("RIFF");
inline constexpr uint32_t kListId = le::FourCC("LIST");
inline constexpr uint32_t kWaveForm = le::FourCC("WAVE");
inline constexpr uint32_t kFormatId = le::FourCC("fmt ");
inline constexpr uint32_t kFactId = le::FourCC("fact");
inline constexpr uint32_t kDataId = le::FourCC("data");

}  // namespace plat
