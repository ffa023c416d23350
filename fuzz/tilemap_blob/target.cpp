// Arbitrary bytes as a tile-map blob: loaded into a layer, then saved and loaded again, and
// queried and drawn the way a frame would, so that whatever the reader accepted stays
// consistent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/tiles/tile_drawer.h"
#include "engine/tiles/tilemap.h"
#include "engine/veldrakon.h"
#include "fuzz/scratch_folder.h"

namespace {

const fuzz::ScratchFolder& Scratch() {
  static const fuzz::ScratchFolder scratch("tilemap_blob_fuzz_");
  return scratch;
}

VELDRAKON& Engine() {
  static char options[] = "Do not verify quality, Do not enumerate device";
  // The engine opens its log in the working folder; keep it out of the corpus folder.
  static VELDRAKON* engine = Scratch().Inside([] {
    auto* e = new VELDRAKON(options);
    e->CreateLayers(2);
    return e;
  });
  return *engine;
}

// Touches every tile it is handed, so a position outside the array shows up under ASan.
class Toucher : public TileDrawer {
public:
  long Draw(TILE& tile, long, long, uint8_t, const RECT*) override { return tile.GetNumFrames() >= 0 ? 0 : -1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VELDRAKON& e = Engine();
  const long n = static_cast<long>(size);
  const unsigned long used = e.LoadTileMap(0, data, n);
  if (used > size) __builtin_trap();
  const unsigned long need = e.SaveTileMap(0, nullptr, 0);
  std::vector<uint8_t> out(need);
  const unsigned long wrote = e.SaveTileMap(0, out.data(), static_cast<long>(out.size()));
  if (wrote != 0 && wrote != need) __builtin_trap();
  if (wrote != 0 && e.LoadTileMap(1, out.data(), static_cast<long>(wrote)) != wrote) __builtin_trap();
  tag_TILEDESC d;
  const long count = e.GetTileMapWidth(0) * e.GetTileMapHeight(0);
  for (long i = 0; i < count && i < 64; ++i) e.GetTile(0, i, &d, -1);
  // Drawing walks the tiles through the same sizes the loader accepted.
  TILEMAP m;
  const unsigned long body = m.Load(TileMapTextures{}, size > 48 ? data + 48 : nullptr, n - 48, nullptr);
  (void)body;
  Toucher t;
  for (bool wrap : {true, false}) {
    if (wrap)
      m.EnableWrap();
    else
      m.DisableWrap();
    m.Render(-1.0 - static_cast<double>(size), -7.5, RECT{0, 0, 160, 120}, &t);
  }
  return 0;
}
