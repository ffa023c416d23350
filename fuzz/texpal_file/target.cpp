// Arbitrary bytes as a texture-palette file: first through the record walk alone, then as a
// file on disk through GetHTP, the handle install and the file form of LoadTexturePalettes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/veldrakon.h"
#include "formats/texpal/texpal_file.h"
#include "fuzz/scratch_folder.h"

namespace {

// Made before the engine, so it is removed at exit after everything the run wrote.
const fuzz::ScratchFolder& Scratch() {
  static const fuzz::ScratchFolder scratch("texpal_file_fuzz_");
  return scratch;
}

VELDRAKON& Engine() {
  static char options[] = "Do not verify quality, Do not enumerate device";
  // The engine opens its log in the working folder; keep it out of the corpus folder.
  static VELDRAKON* engine = Scratch().Inside([] { return new VELDRAKON(options); });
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
  static const std::string name = Scratch().File("fuzz.tex");
  const char* kName = name.c_str();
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
