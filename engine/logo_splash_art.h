// The logo splash's picture (a 24-bit Windows bitmap file) and sound (a RIFF WAVE file), each
// held whole in the library: the content tools draw them and the build embeds their bytes.
#pragma once
#include <cstdint>
#include <span>

std::span<const uint8_t> VkLogoPictureFile();
std::span<const uint8_t> VkLogoSoundFile();
