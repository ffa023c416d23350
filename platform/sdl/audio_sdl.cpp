/*
 * Runs up to eight output streams on SDL, each a slot in gStreams that pairs a device with the
 * caller's fill function. SDL calls Callback on its own thread, and Callback passes the buffer to
 * that function. gStreamsLock guards opening and closing but not the callback, so a slot's target
 * has to be set before its device opens and kept until the device is closed.
 */
#include "platform/sdl/audio_sdl.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace plat::sdl {
namespace {

constexpr Uint16 kCallbackFrames = 1024;

struct FillTarget {
  AudioFill fill;
  void* context;
};

void Callback(void* userdata, Uint8* stream, int len) {
  auto* target = static_cast<FillTarget*>(userdata);
  // A frame is two 16-bit samples, 4 bytes, so 4096 bytes are 1024 frames.
  const size_t frames = static_cast<size_t>(len) / (2 * sizeof(int16_t));
  // SDL hands over suitably aligned memory for the format it was asked for.
  target->fill(target->context, reinterpret_cast<int16_t*>(stream), frames);
}

// One fill target per open stream, kept beside SDL's device id.
struct OpenStream {
  SDL_AudioDeviceID id = 0;
  FillTarget target{};
};
constexpr int kMaxStreams = 8;
OpenStream gStreams[kMaxStreams];
std::mutex gStreamsLock;

}  // namespace

bool StartAudio() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }
void StopAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

std::string AudioDriverName() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

std::vector<std::string> AudioOutputNames() {
  std::vector<std::string> names;
  // The argument 0 asks for outputs. SDL may return -1 when it cannot list them, which leaves the
  // result empty.
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.emplace_back(name ? name : "");
  }
  return names;
}

uint32_t OpenAudioStream(const std::string& name, uint32_t rate, AudioFill fill, void* context) {
  std::lock_guard<std::mutex> hold(gStreamsLock);
  int slot = 0;
  while (slot < kMaxStreams && gStreams[slot].id != 0) ++slot;
  if (slot == kMaxStreams) return 0;
  OpenStream& s = gStreams[slot];
  s.target = FillTarget{fill, context};
  SDL_AudioSpec want;
  std::memset(&want, 0, sizeof want);
  want.freq = static_cast<int>(rate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = Callback;
  // The slot is static storage, so this address stays valid while the device runs.
  want.userdata = &s.target;
  SDL_AudioSpec have;
  // Passing 0 for the allowed changes makes SDL convert to the requested format if the device
  // differs, so Callback can count on stereo 16-bit.
  s.id = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
  if (s.id == 0) return 0;
  // SDL opens devices paused; this starts the callbacks.
  SDL_PauseAudioDevice(s.id, 0);
  return static_cast<uint32_t>(slot + 1);
}

void CloseAudioStream(uint32_t stream) {
  if (stream == 0 || stream > kMaxStreams) return;
  std::lock_guard<std::mutex> hold(gStreamsLock);
  OpenStream& s = gStreams[stream - 1];
  // The device is closed before the slot is cleared, so no callback sees an empty target. The fill
  // function must not open or close streams itself, as this waits for it with the lock held.
  if (s.id != 0) SDL_CloseAudioDevice(s.id);
  s = OpenStream{};
}

}  // namespace plat::sdl
