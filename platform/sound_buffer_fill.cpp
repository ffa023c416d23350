/*
 * Locks the buffer from offset 0, copies the samples into the regions handed back, then unlocks.
 */
#include "platform/sound_buffer_fill.h"

#include <cstring>

namespace plat {

bool FillSoundBuffer(SoundBuffer& buffer, std::span<const uint8_t> samples) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  const uint32_t size = static_cast<uint32_t>(samples.size());
  if (buffer.Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0) != kAudioOk) return false;
  std::memcpy(part1, samples.data(), bytes1);
  // The second region continues the first: if bytes1 is 60, it reads from samples offset 60.
  if (part2 && bytes2) std::memcpy(part2, samples.data() + bytes1, bytes2);
  buffer.Unlock(part1, bytes1, part2, bytes2);
  return true;
}

}  // namespace plat
