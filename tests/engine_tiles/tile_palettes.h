// Small loaded palettes and an engine for tile tests: the engine owns the run-time log that
// the tile code writes its messages to.
#pragma once

#include <memory>

#include "engine/textures/texpal.h"
#include "engine/veldrakon.h"

namespace tiles_test {

// A palette of `frames` square textures of `size` pixels.
std::unique_ptr<TEXPAL> Palette(uint32_t size, uint32_t frames);
std::unique_ptr<VELDRAKON> Engine();
// The last error's text without the log's framing.
std::string LastError(VELDRAKON& engine);

}  // namespace tiles_test
