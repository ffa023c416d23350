// Arbitrary bytes as a texture-palette file: first through the record walk alone, then as a
// file on disk through GetHTP, the handle install and the file form of LoadTexturePalettes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/veldrakon.h"
#include "formats/texpal/texpal_file.h"

namespace {

VELDRAKON& Engine() {
  static char options[] = "Do not verify quality, Do not enumerate device";
  static VELDRAKON* engine = [] {
    // The engine writes its log in the working folder; keep it out of the corpus folder.
    const std::string dir = "/tmp/texpal_file_fuzz_" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    if (::chdir(dir.c_str()) != 0) std::perror("chdir");
    return new VELDRAKON(options);
  }();
  return *engine;
}

void WalkRecords(const uint8_t* data, size_t size) {
  const texpal::Head head = texpal::ReadHead(data, size);
  if (head.status != texpal::HeadStatus::kOk) return;
  size_t offset = texpal::kFileHeaderBytes;
  texpal::Record r;
  for (int32_t k = 0; k < head.count && texpal::ReadRecord(data, size, &offset, &r); ++k)
    if (r.blockLength > 0 && (r.block < data || r.block + r.blockLength > data + size)) __builtin_trap();
}

bool WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WalkRecords(data, size);
  VELDRAKON& engine = Engine();
  static const char kName[] = "fuzz.tex";
  if (!WriteInput(kName, data, size)) return 0;
  const int copy = size > 0 ? data[size - 1] & 1 : 1;
  if (__HTEXPAL* h = engine.GetHTP(kName, copy)) {
    engine.LoadTexturePalettes(h, 1, 9);
    engine.LoadTexturePalettes(h, 2, 13);
    engine.ReleaseHTP(h);
  }
  engine.LoadTexturePalettes(kName, 3, 99, copy ^ 1);
  engine.UnloadAllTexturePalettes();
  return 0;
}
