#include "frontend/map_preview_stream.h"

#include "frontend/map_preview.h"
#include "frontend/menu_system.h"
#include "game/game.h"
#include "game/texture_loader_thread.h"

namespace {

constexpr double kPreviewTextureScale = 0.33333333334;
constexpr uint32_t kBoostDelayMs = 800;
// Below normal in a window, so the menu keeps its frame rate while the preview fills in.
constexpr uint32_t kReadPriorityMode = 3;
constexpr int32_t kCopyFile = 1;

struct Stream {
  TextureLoaderThread loader;
  std::vector<PreviewTexture> textures;
  size_t next = 0;  // the next texture to start reading; textures is emptied once all started

  void Drop() {
    textures.clear();
    next = 0;
  }
};

// Built with the program's other globals; a read it still runs when the game goes is finished
// by the game's own teardown of its engine's loaders.
Stream stream;

void Install(VELDRAKON& engine, __HTEXPAL* handle, long group) {
  // A group the preview loaded before under the same id gives way to the new file.
  if (engine.IsValidGroupID(group)) engine.UnloadTexturePalettes(group);
  if (engine.LoadTexturePalettes(handle, group, TexLoadPriority::Auto) == kVkOk)
    engine.ScaleTexPalette(kPreviewTextureScale, kPreviewTextureScale, group, kVkAllPalettes);
}

void StartNext(VELDRAKON& engine) {
  const PreviewTexture& t = stream.textures[stream.next++];
  TextureLoaderThread& loader = stream.loader;
  loader.SetGroupID(t.group);
  loader.SetMinDuration(0);
  loader.SetBoostDelay(kBoostDelayMs);
  loader.SetPriorityMode(kReadPriorityMode);
  loader.Start(&engine, t.path.c_str(), kCopyFile);
  if (stream.next == stream.textures.size()) stream.Drop();
}

}  // namespace

void SetPreviewTextureStream(std::vector<PreviewTexture> textures) {
  stream.textures = std::move(textures);
  stream.next = 0;
}

void MapPreview::StepTextureStream() {
  Game* game = MenuGame();
  if (!game) return;
  TextureLoaderThread& loader = stream.loader;
  if (!loader.IsDone()) {
    loader.BoostIfSlow();
    return;
  }
  if (__HTEXPAL* handle = loader.GetHTP()) Install(game->engine, handle, loader.GetGroupID());
  loader.Finish();
  if (stream.next < stream.textures.size()) StartNext(game->engine);
}

void MapPreview::CancelTextureStream() {
  stream.Drop();
  stream.loader.Finish();
}

bool MapPreview::IsTextureReadRunning() { return !stream.loader.IsDone(); }
