/*
 * Lists the output devices and builds devices, buffers and streams around one shared AudioCore.
 * Create settles what drives the mixer: SDL's callback through FillFromCore, or the clock, in
 * which case no SDL stream is opened and the catch-up calls do the mixing. The destructor closes
 * the stream, finishes the core, gives up the capture file and stops SDL audio, in that order.
 */
#include "platform/audio_device.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/audio_core.h"
#include "platform/sdl/audio_sdl.h"
#include "platform/time.h"

namespace plat {
namespace {

// Two FNV-1a hashes with different seeds make the 16 bytes; the name carries the
// occurrence number so two outputs of the same name keep distinct identifiers.
AudioDeviceId IdForName(const std::string& name, int occurrence) {
  const std::string key = name + "#" + std::to_string(occurrence);
  AudioDeviceId id{};
  uint64_t seeds[2] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
  for (int half = 0; half < 2; ++half) {
    uint64_t h = seeds[half];
    for (unsigned char c : key) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
    // Each 64-bit hash is stored low byte first, so the identifier does not depend on the host's
    // byte order.
    for (int i = 0; i < 8; ++i) id[static_cast<size_t>(half * 8 + i)] = static_cast<uint8_t>(h >> (8 * i));
  }
  return id;
}

struct NamedOutput {
  AudioDeviceId id;
  std::string name;
};

std::vector<NamedOutput> Outputs() {
  std::vector<NamedOutput> outputs;
  const std::vector<std::string> names = sdl::AudioOutputNames();
  for (size_t i = 0; i < names.size(); ++i) {
    int occurrence = 0;
    // Counts earlier outputs of the same name: the list A, B, A gets occurrences 0, 0 and 1.
    for (size_t j = 0; j < i; ++j) occurrence += names[j] == names[i];
    outputs.push_back({IdForName(names[i], occurrence), names[i]});
  }
  return outputs;
}

const char* CapturePath() {
  const char* path = std::getenv("HEXARM_AUDIO_CAPTURE");
  return path && *path ? path : nullptr;
}

// One capture file is written by one device at a time; the next device to open after it
// is released starts the file again.
std::atomic<bool> gCaptureTaken{false};

// The context is a plain pointer that keeps nothing alive; the device's core_ must outlast the SDL
// stream that uses it.
void FillFromCore(void* context, int16_t* samples, size_t frames) {
  static_cast<AudioCore*>(context)->MixFromCallback(samples, frames);
}

}  // namespace

AudioResult EnumerateAudioOutputDevices(AudioEnumCallback callback, void* context) {
  // Audio has not been started yet, so there is no driver name to give, and a callback that stops
  // here leaves nothing to shut down.
  if (!callback(nullptr, kDefaultAudioDeviceName, "", context)) return kAudioOk;
  if (!sdl::StartAudio()) return kAudioNoDriver;
  const std::string module = sdl::AudioDriverName();
  for (const NamedOutput& out : Outputs())
    if (!callback(&out.id, out.name.c_str(), module.c_str(), context)) break;
  // Reached after an early stop by the callback too, so the start above is matched either way.
  sdl::StopAudio();
  return kAudioOk;
}

AudioDevice::AudioDevice(std::shared_ptr<AudioCore> core, bool clockDriven)
    : core_(std::move(core)), clockDriven_(clockDriven) {}

AudioResult AudioDevice::Create(const AudioDeviceId* id, std::unique_ptr<AudioDevice>* device) {
  device->reset();
  // A failed start is not an error yet, since a clock-driven device can do without SDL. An
  // explicit identifier cannot: it is only matched against the outputs SDL lists.
  const bool sdlStarted = sdl::StartAudio();
  std::string name;
  if (id) {
    bool found = false;
    if (sdlStarted)
      for (const NamedOutput& out : Outputs())
        if (out.id == *id) {
          name = out.name;
          found = true;
        }
    if (!found) {
      if (sdlStarted) sdl::StopAudio();
      return kAudioNoDriver;
    }
  }
  const bool clockDriven =
      VirtualClockEnabled() || CapturePath() != nullptr || (sdlStarted && sdl::AudioDriverName() == "dummy");
  if (!sdlStarted && !clockDriven) return kAudioNoDriver;

  std::unique_ptr<AudioDevice> made(new AudioDevice(std::make_shared<AudioCore>(clockDriven), clockDriven));
  // Set before any later return, so that the destructor of a device that fails to open also stops
  // SDL audio.
  made->sdlStarted_ = sdlStarted;
  // The exchange claims the file and learns in one atomic step whether another device holds it. A
  // device that finds it taken still runs on the clock but captures nothing.
  if (const char* capture = CapturePath(); capture && !gCaptureTaken.exchange(true)) {
    made->capturing_ = made->core_->StartCapture(capture);
    // The claim is given back here because capturing_ is false, and the destructor releases it
    // only when that flag is set.
    if (!made->capturing_) gCaptureTaken = false;
  }
  if (!clockDriven) {
    made->stream_ = sdl::OpenAudioStream(name, made->OutputRate(), FillFromCore, made->core_.get());
    if (made->stream_ == 0) return kAudioNoDriver;
  }
  *device = std::move(made);
  return kAudioOk;
}

AudioDevice::~AudioDevice() {
  // The stream stops before the core can go; buffers may keep the core alive after this.
  sdl::CloseAudioStream(stream_);
  {
    std::lock_guard<std::mutex> hold(core_->Lock());
    core_->Finish();
  }
  // Finish has closed the file by now; releasing the claim earlier would let another device open
  // it while this one was still writing.
  if (capturing_) gCaptureTaken = false;
  if (sdlStarted_) sdl::StopAudio();
}

AudioResult AudioDevice::SetCooperativeLevel(HWND, uint32_t) { return kAudioOk; }

uint32_t AudioDevice::OutputRate() const { return core_->mixer().OutputRate(); }

AudioResult AudioDevice::CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>* buffer) {
  if (!buffer) return kAudioInvalidParam;
  buffer->reset();
  if (!desc.format || desc.bytes < kMinBufferBytes || desc.bytes > kMaxBufferBytes) return kAudioInvalidParam;
  if (!IsPlayablePcm(*desc.format)) return kAudioBadFormat;
  auto block = std::make_shared<SampleBlock>();
  // Silence is the midpoint of the sample range: 0x80 for unsigned 8-bit samples, 0 for signed
  // 16-bit ones.
  block->bytes.assign(desc.bytes, desc.format->bitsPerSample == 8 ? 0x80 : 0);
  std::unique_ptr<SoundBuffer> made(new SoundBuffer(core_, *desc.format, std::move(block)));
  if (!made->Attach()) return kAudioOutOfMemory;
  *buffer = std::move(made);
  return kAudioOk;
}

AudioResult AudioDevice::DuplicateBuffer(const SoundBuffer& original, std::unique_ptr<SoundBuffer>* duplicate) {
  if (!duplicate) return kAudioInvalidParam;
  duplicate->reset();
  std::unique_ptr<SoundBuffer> made(new SoundBuffer(core_, original.format_, original.block_));
  // The settings are copied once; after this each buffer changes its own.
  made->volume_ = original.volume_;
  made->pan_ = original.pan_;
  made->frequency_ = original.frequency_;
  if (!made->Attach()) return kAudioOutOfMemory;
  *duplicate = std::move(made);
  return kAudioOk;
}

AudioResult AudioDevice::CreateStream(size_t capacityFrames, std::unique_ptr<AudioStream>* stream) {
  if (!stream) return kAudioInvalidParam;
  stream->reset();
  if (capacityFrames == 0 || capacityFrames > kMaxStreamFrames) return kAudioInvalidParam;
  std::unique_ptr<AudioStream> made(new AudioStream(core_, OutputRate(), capacityFrames));
  {
    std::lock_guard<std::mutex> hold(core_->Lock());
    // The time already passed is mixed before the stream joins, so it takes no part in frames that
    // were due earlier.
    core_->CatchUp();
    made->slot_ = core_->mixer().AddStream(made->ring_.get());
  }
  if (made->slot_ < 0) return kAudioOutOfMemory;
  *stream = std::move(made);
  return kAudioOk;
}

void AudioDevice::LoseAllBuffers() {
  std::lock_guard<std::mutex> hold(core_->Lock());
  // Sound due before the loss is still mixed; LoseAll then stops the voices.
  core_->CatchUp();
  core_->LoseAll();
}

}  // namespace plat
