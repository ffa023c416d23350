// Sprite bases on layers: creation from a layer's free pool in z-order, releasing and freeing
// all of them, and drawing the queues once per frame.
#include "engine/sprites/sprite_layers.h"

#include <climits>
#include <cmath>
#include <new>

#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ptrtrack.h"
#include "engine/sprites/sprite_blit.h"
#include "engine/textures/texture_pictures.h"
#include "engine/tiles/tilemap.h"

namespace {
constexpr unsigned long kMaxCaps = 31;
long Trunc(double v) { return static_cast<long>(v); }
// Positions come from the game's objects, some of them from the network: one that is not a
// number, or lies beyond any surface, has no pixel and is not drawn.
bool OnAnySurface(double x, double y) {
  constexpr double kFar = 1e9;
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kFar && std::fabs(y) < kFar;
}
// Whether an enabled layer up to this one has tiles that the frame draws under its sprites.
bool TilesUnder(const std::vector<std::unique_ptr<VkLayer>>& layers, long index) {
  for (long i = 0; i <= index && i < static_cast<long>(layers.size()); ++i) {
    const VkLayer* l = layers[static_cast<size_t>(i)].get();
    if (l && l->enabled && l->tileMap && l->tileMap->HasTiles()) return true;
  }
  return false;
}
}  // namespace

void ___VKSPRITE___::its_SetInternalRef(TEXPAL* nullPalette, PALGROUP* groups, std::vector<TEXPAL*>* palettes) {
  if (!its_Tail) {
    its_Tail = this;
    its_LiveStale = true;
  }
  its_AnchorNode = this;
  for (___VKSPRITE___* s = this; s; s = s == its_Tail ? nullptr : s->its_NextNode) {
    s->its_NullPalette = nullPalette;
    s->its_Groups = groups;
    s->its_Palettes = palettes;
    s->its_AnchorNode = this;
  }
}

___VKSPRITE___* ___VKSPRITE___::its_Create(long frames, long z, unsigned long caps) {
  its_LiveStale = true;
  ___VKSPRITE___* node = its_Tail->its_NextNode;
  if (!node) {
    node = new (std::nothrow) ___VKSPRITE___();
    if (!node) {
      VkLogError("[EXCEPTION] Out of memory: not enough memory to create a new sprite.");
      return nullptr;
    }
    node->its_Previous = its_Tail;
    its_Tail->its_NextNode = node;
  }
  its_Tail = node;
  // A reused node starts as a new one.
  node->its_AnchorNode = this;
  node->its_FrameGroups.clear();
  node->its_FramePalettes.clear();
  node->its_FrameTextures.clear();
  node->its_FramePals.clear();
  node->its_Name.reset();
  for (float& m : node->its_Clip) m = 0;
  if (z == LONG_MIN) {
    node->its_ZOrder = node->its_Previous->its_ZOrder;
  } else {
    node->its_ZOrder = z;
    ___VKSPRITE___* after = node->its_Previous;
    while (after != this && after->its_ZOrder > z) after = after->its_Previous;
    if (after != node->its_Previous) {
      node->its_Unlink();
      node->its_LinkAfter(after);
    }
  }
  if (caps > kMaxCaps) {
    VkLogError(
        "[EXCEPTION] Invalid sprite base capabilities were specified during sprite creation: sprite base will "
        "be set with basic capabilities.");
    caps = SpriteCaps::Basic;
  }
  node->its_NullPalette = its_NullPalette;
  node->its_Groups = its_Groups;
  node->its_Palettes = its_Palettes;
  node->its_NumQueued = 0;
  node->its_Active = 1;
  node->its_MapMode = SpriteMapMode::World;
  if (!node->its_AllocateFrames(frames, true) || its_VPT.Add(node) == 0) {
    // Not valid yet, so Release would leave it: take it out of the list here.
    its_VPT.Remove(node);
    node->its_Unlink();
    delete node;
    return nullptr;
  }
  if (!node->SetCaps(caps)) {
    VkLogError("[EXCEPTION] Could not set sprite base capabilities during creation: new sprite creation failed.");
    its_VPT.Remove(node);
    return nullptr;
  }
  return node;
}

void ___VKSPRITE___::its_ReleaseAll() {
  if (its_Tail != this)
    for (___VKSPRITE___* s = its_NextNode; s; s = s->its_NextNode) {
      its_VPT.Remove(s);
      s->its_NumQueued = 0;  // leaves the registry with nothing to draw
      if (s == its_Tail) break;
    }
  its_Tail = this;
  its_LiveStale = true;
}

void ___VKSPRITE___::its_ClearQueues() {
  its_QueuesEmptied();
  if (its_Tail == this) return;
  for (___VKSPRITE___* s = its_NextNode; s; s = s->its_NextNode) {
    s->its_NumQueued = 0;
    if (s == its_Tail) break;
  }
}

const std::vector<___VKSPRITE___*>& ___VKSPRITE___::its_LiveSprites() {
  if (!its_LiveStale) return its_Live;
  its_Live.clear();
  if (its_Tail != this)
    for (___VKSPRITE___* s = its_NextNode; s; s = s->its_NextNode) {
      its_Live.push_back(s);
      if (s == its_Tail) break;
    }
  its_LiveStale = false;
  return its_Live;
}

// Into the second-level cache: a layer's nodes and queues together are more than the first holds.
constexpr int kPrefetchRead = 0, kPrefetchToSecondLevel = 2;

void ___VKSPRITE___::its_Prefetch() const {
  __builtin_prefetch(&its_NumQueued, kPrefetchRead, kPrefetchToSecondLevel);
  __builtin_prefetch(&its_Caps, kPrefetchRead, kPrefetchToSecondLevel);
}

void ___VKSPRITE___::its_PrefetchQueue() const {
  __builtin_prefetch(its_QueueEntries.data(), kPrefetchRead, kPrefetchToSecondLevel);
  __builtin_prefetch(its_FramePals.data(), kPrefetchRead, kPrefetchToSecondLevel);
  __builtin_prefetch(its_FrameTextures.data(), kPrefetchRead, kPrefetchToSecondLevel);
}

void ___VKSPRITE___::its_FreeAll() {
  its_ReleaseAll();
  ___VKSPRITE___* n = its_NextNode;
  its_NextNode = nullptr;
  while (n) {
    ___VKSPRITE___* m = n->its_NextNode;
    n->its_NextNode = nullptr;
    its_VPT.Remove(n);
    delete n;
    n = m;
  }
}

void ___VKSPRITE___::its_RemoveTexPalGroup(long group) {
  if (its_Tail == this) return;
  for (___VKSPRITE___* s = its_NextNode; s; s = s->its_NextNode) {
    for (size_t f = 0; f < s->its_FrameGroups.size(); ++f)
      if (s->its_FrameGroups[f] == group) s->its_FramePals[f] = its_NullPalette;
    if (s == its_Tail) break;
  }
}

void ___VKSPRITE___::its_ReinstateTexPalGroup(long group) {
  if (its_Tail == this) return;
  for (___VKSPRITE___* s = its_NextNode; s; s = s->its_NextNode) {
    for (size_t f = 0; f < s->its_FrameGroups.size(); ++f)
      if (s->its_FrameGroups[f] == group) s->its_Resolve(f);
    if (s == its_Tail) break;
  }
}

void VELDRAKON::its_SpritesRemoveGroup(long group) {
  for (auto& layer : its_Layers)
    if (layer && layer->sprites) layer->sprites->its_RemoveTexPalGroup(group);
}

void VELDRAKON::its_SpritesReinstateGroup(long group) {
  for (auto& layer : its_Layers)
    if (layer && layer->sprites) {
      layer->sprites->its_SetInternalRef(its_NullPalette, its_GroupHead, &its_Palettes);
      layer->sprites->its_ReinstateTexPalGroup(group);
    }
}

___VKSPRITE___& VELDRAKON::its_SpriteAnchor(long index) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(index)];
  if (!layer.sprites) {
    layer.sprites = std::make_unique<___VKSPRITE___>();
    layer.sprites->its_SetInternalRef(its_NullPalette, its_GroupHead, &its_Palettes);
  }
  return *layer.sprites;
}

long VELDRAKON::CreateSpriteBase(___VKSPRITE___*& sprite, long layer, long zOrder, long frames, unsigned long caps) {
  if (its_NumLayers < 1) {
    VkLogError("CreateSpriteBase() failed: no layers currently exist");
    return kVkBadLayer;
  }
  if (layer == -1) layer = its_NumLayers - 1;
  if (layer < 0) {
    VkLogError("CreateSpriteBase() was passed an invalid layer");
    return kVkBadLayer;
  }
  if (layer >= its_NumLayers) {
    VkLogError("CreateSpriteBase() was passed an invalid layer (%ld.)", layer);
    return kVkBadLayer;
  }
  if (frames < 1) {
    VkLogError("CreateSpriteBase() failed: you must specify at least 1 frame.. %ld frames were received.", frames);
    return kVkBadValue;
  }
  if (sprite && ___VKSPRITE___::its_VPT.IsTracked(sprite))
    VkLogWarning("Potential short term memory leak: the sprite base passed to CreateSpriteBase() is still valid.");
  ___VKSPRITE___& anchor = its_SpriteAnchor(layer);
  anchor.its_SetInternalRef(its_NullPalette, its_GroupHead, &its_Palettes);
  ___VKSPRITE___* made = anchor.its_Create(frames, zOrder, caps);
  if (!made) return kVkFailed;
  sprite = made;
  return kVkOk;
}

void VELDRAKON::ReleaseAllSprites() {
  for (auto& layer : its_Layers)
    if (layer && layer->sprites) layer->sprites->its_ReleaseAll();
}

void VELDRAKON::FreeAllSprites() {
  for (auto& layer : its_Layers)
    if (layer && layer->sprites) layer->sprites->its_FreeAll();
}

bool VELDRAKON::its_DrawSprites(long index, unsigned long flags) {
  VkLayer& layer = *its_Layers[static_cast<size_t>(index)];
  if (!layer.sprites) return true;
  ___VKSPRITE___& anchor = *layer.sprites;
  texpictures::Allow(TilesUnder(its_Layers, index));
  // No live sprites (what follows the anchor is the free pool, which is never drawn), or none
  // that became drawable since the queues were last emptied: no node need be fetched.
  if (*anchor.its_TailSlot() == &anchor || !anchor.its_AnyDrawable()) return true;
  const std::vector<___VKSPRITE___*>& live = anchor.its_LiveSprites();
  // The nodes lie all over the heap and the frame's tiles have pushed them out of the cache:
  // every node is asked for at once, then the queues of those that draw, so that their fetches
  // overlap instead of following each other.
  for (const ___VKSPRITE___* s : live) s->its_Prefetch();
  for (const ___VKSPRITE___* s : live)
    if (s->its_Drawable()) s->its_PrefetchQueue();
  const double sx = its_ScaleX, sy = its_ScaleY, h = static_cast<double>(its_IdealHeight);
  const bool cameraOk = OnAnySurface(layer.cameraX * sx, layer.cameraY * sy);
  const long cx = cameraOk ? Trunc(layer.cameraX * sx) : 0, cy = cameraOk ? Trunc(layer.cameraY * sy) : 0;
  bool ok = true;
  const TEXPAL* checked = nullptr;
  bool checkedHeld = false;
  for (___VKSPRITE___* s : live) {
    if (!s->its_Drawable()) continue;
    const unsigned long caps = s->its_CapsValue();
    const long mode = s->its_MapModeValue();
    const bool world = mode == SpriteMapMode::World || mode == SpriteMapMode::WorldYDown;
    const ___VKSPRITE___::Entry* entries = s->its_Entries();
    const long queued = s->its_Queued();
    for (long i = 0; i < queued; ++i) {
      const ___VKSPRITE___::Entry& e = entries[i];
      if (!OnAnySurface(e.x * sx, e.y * sy) || (world && !cameraOk)) continue;
      long x = Trunc(e.x * sx), y = 0;
      if (world) x -= cx;
      if (mode == SpriteMapMode::World)
        y = Trunc((h - 1 - e.y) * sy) + cy;
      else if (mode == SpriteMapMode::IdealYUp)
        y = Trunc((h - 1 - e.y) * sy);
      else if (mode == SpriteMapMode::WorldYDown)
        y = Trunc(e.y * sy) - cy;
      else
        y = Trunc(e.y * sy);
      TEXPAL* palette = s->its_FramePalette(e.frame);
      // A palette that left the engine (its group unloaded) is never drawn from.
      if (palette != checked) {
        checked = palette;
        checkedHeld = palette == its_NullPalette || its_HoldsPalette(palette);
      }
      if (!checkedHeld) palette = its_NullPalette;
      const VkSpriteDraw d{s,  palette,           s->its_FrameTexture(e.frame), x, y, &e, caps, &layer.view, sx,
                           sy, its_HWStretch != 0};
      if (VkSpriteBlit(d) == -1) ok = false;
    }
    if (!(flags & BltFlag::KeepQueues)) s->its_EmptyQueue();
  }
  if (!(flags & BltFlag::KeepQueues)) anchor.its_QueuesEmptied();
  return ok;
}

bool VkDrawLayerSprites(VELDRAKON* engine, long layer, unsigned long flags) {
  return engine->its_DrawSprites(layer, flags);
}

void VkClearSpriteQueues(VELDRAKON* engine, long layer) { engine->its_SpriteAnchor(layer).its_ClearQueues(); }
