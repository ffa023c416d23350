// Feeds arbitrary bytes to the clip player's platform side as a clip file: open, the first
// frames, a run on the clock with its sound, seeks forward and back, to the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/time.h"
#include "platform/video_clip.h"

namespace {

constexpr int kUpdates = 8;
constexpr uint32_t kStepMs = 120;

// The file each input is written to, removed when the run ends. The clock is virtual and the
// sound goes to no device, so a run neither waits nor plays.
struct ClipFile {
  ClipFile() : path(plat::MakeTempFile("hexarm-fuzz-clip")) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::VirtualClockEnable(16);
  }
  ~ClipFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::string& ClipPath() {
  static const ClipFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(ClipPath().c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  for (const int depth : {16, 24}) {
    std::unique_ptr<plat::VideoClip> clip;
    if (plat::VideoClip::Open(ClipPath().c_str(), plat::FormatForDepth(depth), &clip, nullptr) != plat::VideoResult::Ok)
      return 0;
    if (clip->Width() < 1 || clip->Height() < 1 || clip->Frame().Format().depth != depth) __builtin_trap();
    clip->Update(0);
    clip->Run();
    for (int i = 0; i < kUpdates && !clip->EndOfStream(); ++i) {
      plat::Sleep(kStepMs);
      clip->Update(kStepMs);
    }
    clip->Seek(clip->CurrentTime() / 2);
    clip->Update(0);
    clip->Seek(plat::kClipUnitsPerSecond * 3600);
    clip->Update(0);
    clip->Stop();
  }
  return 0;
}
