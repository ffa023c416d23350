/*
 * Runs a closing and opening screen effect as a state machine that the caller advances one call at
 * a time. The single static Transition holds the engine, texture group, layer and sprite between
 * calls. The first call loads and enters the closing state without drawing; later calls place the
 * panels from the elapsed time, draw them and move on through closed and opening. Failure and
 * completion both go through EndNow, which frees everything and resets the state to idle, so a
 * further call with a file starts a new transition.
 */
#include "frontend/screen_transition.h"

#include <algorithm>

#include "engine/veldrakon.h"
#include "platform/time.h"

namespace {

constexpr long kIdealWidth = 1024;
constexpr long kIdealHeight = 768;
constexpr long kTopPanel = 0, kBottomPanel = 1, kMiddleAnimation = 2;
constexpr long kPanelZOrder = 2147483647;
// Frames 0 and 1 of the sprite are the two panels.
constexpr long kFirstMiddleFrame = 2;
constexpr float kMiddleX = 100, kMiddleY = 100;

struct Transition {
  VELDRAKON* engine = nullptr;
  long group = 0;
  bool groupLoaded = false;
  long layer = -1;
  ___VKSPRITE___* sprite = nullptr;
  long middleFrames = 0;
  long middleIndex = 0;
  double panelHeights[2] = {0, 0};
  double topY = 0, topStart = 0, topEnd = 0;
  double bottomY = 0, bottomStart = 0, bottomEnd = 0;
  uint32_t startMs = 0;
  long state = kTransitionIdle;
};

Transition transition;

// Frees only what Start got as far as creating, so it serves a half-built transition too, and a
// second call finds no engine and does nothing but reset. The sprite goes before the layer it was
// created on.
long CleanUp() {
  Transition& t = transition;
  VELDRAKON* engine = t.engine;
  if (engine != nullptr) {
    if (t.groupLoaded) engine->UnloadTexturePalettes(t.group);
    if (t.sprite != nullptr && t.sprite->IsValid()) t.sprite->Release();
    if (t.layer >= 0 && t.layer <= engine->GetNumLayers() - 1) engine->RemoveLayer(t.layer, 0);
  }
  t = Transition{};
  return kTransitionIdle;
}

long EndNow() {
  CleanUp();
  return kTransitionEnded;
}

// A panel scaled to fill the ideal width and its share of the height; a texture wider or taller
// than the screen keeps its size rather than vanishing.
bool ScalePanel(VELDRAKON& engine, long group, long palette) {
  const long width = engine.GetTexWidth(group, palette), height = engine.GetTexHeight(group, palette);
  if (width <= 0 || height <= 0) return false;
  // Whole-number factors: a width of 256 gives 4, while 300 gives 3 and a scaled width of 900. The
  // lower bound of 1 keeps a texture larger than the screen from being scaled by 0.
  const long sx = std::max(1L, kIdealWidth / width), sy = std::max(1L, kIdealHeight / height);
  engine.ScaleTexPalette(double(sx), double(sy), group, palette);
  return true;
}

bool MakeSprite(VELDRAKON& engine, Transition& t) {
  // Palette 2 is optional; without it there are no middle frames and StayClosed lasts a single
  // step.
  t.middleFrames = engine.GetNumTexturePalettes(t.group) > kMiddleAnimation
                       ? std::max(0L, engine.GetNumTextures(t.group, kMiddleAnimation))
                       : 0;
  t.layer = engine.GetNumLayers();
  if (engine.InsertLayer(t.layer) != kVkOk) {
    // Marks that no layer was added, so CleanUp does not remove one.
    t.layer = -1;
    return false;
  }
  if (engine.CreateSpriteBase(t.sprite, t.layer, kPanelZOrder, t.middleFrames + kFirstMiddleFrame, SpriteCaps::Basic) !=
      kVkOk)
    return false;
  t.sprite->SetMapMode(SpriteMapMode::Ideal);
  t.sprite->BindFrame(0, t.group, kTopPanel, 0);
  t.sprite->BindFrame(1, t.group, kBottomPanel, 0);
  for (long i = 0; i < t.middleFrames; ++i)
    t.sprite->BindFrame(short(kFirstMiddleFrame + i), t.group, kMiddleAnimation, i);
  return true;
}

long Start(const char* file, VELDRAKON& engine) {
  Transition& t = transition;
  t.engine = &engine;
  t.group = engine.GetUniqueGroupID();
  if (engine.LoadTexturePalettes(file, t.group, TexLoadPriority::Lowest, 1) != kVkOk) return EndNow();
  t.groupLoaded = true;
  if (!ScalePanel(engine, t.group, kTopPanel) || !ScalePanel(engine, t.group, kBottomPanel)) return EndNow();
  if (!MakeSprite(engine, t)) return EndNow();
  // Measured after ScalePanel, because the panels travel their scaled heights.
  const double h0 = double(t.sprite->GetHeight(0)), h1 = double(t.sprite->GetHeight(1));
  if (h0 <= 0 || h1 <= 0) return EndNow();
  t.panelHeights[0] = h0;
  t.panelHeights[1] = h1;
  // Each panel starts with one pixel row on the screen. With both 384 high, the top one moves from
  // -383 to 0 and the bottom one from 767 to 384.
  t.topStart = t.topY = 1 - h0;
  t.topEnd = 0;
  t.bottomStart = t.bottomY = kIdealHeight - 1;
  t.bottomEnd = kIdealHeight - h1;
  // Taken after the loading, so load time does not count as travel time.
  t.startMs = plat::TickCount();
  t.state = kTransitionClosing;
  return t.state;
}

void DrawPanels(Transition& t) {
  t.sprite->Blt(0.0f, float(t.topY), 0);
  t.sprite->Blt(0.0f, float(t.bottomY), 1);
}

double Elapsed(const Transition& t) { return double(plat::TickCount() - t.startMs); }

long Close(Transition& t, uint32_t durationMs, long finish) {
  const double elapsed = Elapsed(t);
  const double h0 = t.panelHeights[0], h1 = t.panelHeights[1];
  // Halfway through the duration a panel 384 high has moved 192, from -383 to -191; the clamp
  // stops a late step at the end position.
  t.topY = std::min(t.topEnd, elapsed * h0 / durationMs + t.topStart);
  t.bottomY = std::max(t.bottomEnd, t.bottomStart - elapsed * h1 / durationMs);
  DrawPanels(t);
  // Only the top panel is tested; StayClosed puts both at their end positions, wherever this step
  // left them.
  if (t.topY >= t.topEnd || finish != 0) t.state = kTransitionClosed;
  return t.state;
}

long StayClosed(Transition& t, long finish) {
  t.topY = t.topEnd;
  t.bottomY = t.bottomEnd;
  DrawPanels(t);
  if (t.middleFrames > 0) {
    t.sprite->Blt(kMiddleX, kMiddleY, static_cast<unsigned short>(kFirstMiddleFrame + t.middleIndex));
    // The animation advances one frame per call, not by time, and loops until finish is set.
    t.middleIndex = (t.middleIndex + 1) % t.middleFrames;
  }
  if (finish != 0 || t.middleFrames == 0) {
    // Restarts the clock so that Open measures its travel from zero.
    t.startMs = plat::TickCount();
    t.state = kTransitionOpening;
    t.middleIndex = 0;
  }
  return t.state;
}

long Open(Transition& t, uint32_t durationMs, long finish) {
  const double elapsed = Elapsed(t);
  const double h0 = t.panelHeights[0], h1 = t.panelHeights[1];
  t.topY = std::max(t.topStart, -elapsed * h0 / durationMs);
  t.bottomY = std::min(t.bottomStart, t.bottomEnd + elapsed * h1 / durationMs);
  DrawPanels(t);
  // Opening ends when both panels are back at their start positions, or at once when finish is
  // set.
  if ((t.topY <= t.topStart && t.bottomY >= t.bottomStart) || finish != 0) return EndNow();
  return t.state;
}

}  // namespace

long ScreenTransition(const char* file, uint32_t durationMs, VELDRAKON* engine, long finish) {
  // Tested before the engine, since CleanUp uses the engine stored by Start and needs none from
  // the caller.
  if (file == nullptr) return CleanUp();
  if (engine == nullptr) return kTransitionEnded;
  Transition& t = transition;
  // A transition of no time has nothing to show: it ends at once rather than divide by it.
  if (durationMs == 0) return EndNow();
  switch (t.state) {
    case kTransitionIdle: return Start(file, *engine);
    case kTransitionClosing: return Close(t, durationMs, finish);
    case kTransitionClosed: return StayClosed(t, finish);
    case kTransitionOpening: return Open(t, durationMs, finish);
    default: return kTransitionEnded;
  }
}
