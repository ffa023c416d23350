// One cell of a layer's tile map: a texture of a palette, or a chain of animation frames that
// advance by time, by trigger, or play through once triggered.
#pragma once

#include <cstdint>

#include "engine/veldrakon.h"

class TEXPAL;

// The process-wide clock every tile animates against; set once per frame so that all tiles of
// a frame see the same time.
VELDRAKON_API uint32_t UpdateTileClock();
VELDRAKON_API uint32_t GetTileClock();
// Tests drive animation through this instead of waiting.
VELDRAKON_API void SetTileClock(uint32_t ms);
// Advances the tile animation clock once per frame.
void VkAdvanceTileClock();

class VELDRAKON_API TILE {
public:
  static constexpr uint32_t kTimed = 1u << 0;
  static constexpr uint32_t kTriggerPending = 1u << 1;
  static constexpr uint32_t kTriggered = 1u << 2;
  static constexpr uint32_t kLoop = 1u << 3;
  static constexpr uint32_t kAnimationBits = 0x000FFFFFu;  // the flags and the frame time

  TILE();
  ~TILE();
  TILE(const TILE&) = delete;
  TILE& operator=(const TILE& other);

  long Clear();
  int IsEqual(const TILE& other) const;
  int32_t GetMaxFrameWidth() const;
  int32_t GetMaxFrameHeight() const;
  void Resync();
  void SetTrigger() { flags_ |= kTriggerPending; }
  void ReleaseTrigger() { flags_ &= ~kTriggerPending; }
  // Inline: a frame asks it of every tile it draws, and most tiles have one frame.
  long Update() {
    if (!next_) return 0;
    its_Animate();
    return 1;
  }
  long Blt(long x, long y);
  long BltClipped(long x, long y, const RECT* clip);
  long BltWidened(long x, long y, uint8_t widen);
  long BltClippedWidened(long x, long y, uint8_t widen, const RECT* clip);
  long GetDesc(tag_TILEDESC* desc, long n);
  long SetDesc(tag_TILEDESC* desc, TEXPAL* nullPalette);
  long GetNumFrames() const;
  int UsesNullPalette() const;
  long RemoveGroup(long group, TEXPAL* nullPalette);
  long ReinstateGroup(long group, long count, TEXPAL* const* palettes);

  // Read access for the map's blob writer and for tests.
  const TILE* NextFrame() const { return next_; }
  const TILE* CurrentFrame() const { return current_; }
  TEXPAL* Palette() const { return palette_; }
  int32_t PaletteIndex() const { return paletteIndex_; }
  int32_t GroupId() const { return groupId_; }
  int32_t TextureIndex() const { return textureIndex_; }
  int32_t SavedTexture() const { return savedTexture_; }
  uint32_t CycleTime() const { return cycleTime_; }
  uint32_t Flags() const { return flags_; }
  uint32_t FrameTime() const { return (flags_ >> 4) & 0xFFFFu; }

private:
  void its_Animate();
  void its_AnimateTimed();
  void its_AnimateTriggered();
  void its_AnimatePlayed();
  TILE* its_Following(TILE* frame);
  void its_FreeFrames();
  void its_CopyFrameFields(const TILE& from);
  TILE* its_Last();
  void its_SetFrameTime(uint32_t ms) { flags_ = (flags_ & ~0xFFFF0u) | ((ms & 0xFFFFu) << 4); }
  long its_BltCurrent(long x, long y, uint8_t widen, const RECT* clip, bool clipped);

  int32_t paletteIndex_ = -1;
  int32_t groupId_ = 0;
  int32_t textureIndex_ = 0;
  int32_t savedTexture_ = -1;
  TILE* next_ = nullptr;
  uint32_t cycleTime_ = 0;
  TEXPAL* palette_ = nullptr;
  uint32_t nextSwitch_ = 0;
  TILE* current_ = this;
  uint32_t flags_ = kTimed;
  // The last later frame (on the tile only; null without later frames): a blob may chain a great
  // many frames to one tile, and each is appended without walking the chain.
  TILE* last_ = nullptr;
};
