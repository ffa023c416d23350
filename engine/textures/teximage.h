// TEXIMAGE: the 32-bit source image of one texture palette, its conversion settings, its own
// colour factors and the six 512-entry channel tables built from them and the world factors.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/veldrakon.h"
#include "platform/win_types.h"

class VELDRAKON_API TEXIMAGE {
public:
  static constexpr uint32_t kTableSize = 512;
  static constexpr uint32_t kMessageSize = 300;

  TEXIMAGE();
  ~TEXIMAGE();
  TEXIMAGE(const TEXIMAGE& other);
  TEXIMAGE& operator=(const TEXIMAGE& other);

  void FreePixels();

  // Operations that can fail return nullptr or a message in this thread's message buffer,
  // valid until the next failing image operation on the same thread.
  const char* SetImage(const void* block, uint32_t length, int copy);
  const char* RenderToDC(uint32_t frame, HDC dc, const RECT* dest, const RECT* source);
  // Converts one frame into a locked surface; right and bottom are exclusive.
  const char* Render(uint8_t* dest, uint32_t pitch, uint32_t bitDepth, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, uint32_t frame);

  int IsLoaded() const { return pixels_ != nullptr ? 1 : 0; }
  uint32_t GetWidth() const { return imageWidth_; }
  uint32_t GetHeight() const { return imageHeight_; }
  uint32_t GetFrameWidth() const { return frameWidth_; }
  uint32_t GetFrameHeight() const { return frameHeight_; }

  void SetTransparent(uint32_t flag) { colourKey_ = static_cast<int32_t>(flag); }
  const char* SetFilterMethod(int32_t method);
  const char* SetAntialiasMethod(int32_t method);
  const char* SetTransparencyMethod(int32_t method);
  int SetDitherLevel(uint8_t level) {
    ditherLevel_ = level;
    return 0;
  }
  const char* SetGamma(float red, float green, float blue);

  static const char* SetWorldGamma(float red, float green, float blue);
  static int GetWorldGamma(float* red, float* green, float* blue);
  static bool WorldGammaSet();

  // Read access for the converters and for tests.
  const uint32_t* Pixels() const { return pixels_; }
  int OwnsPixels() const { return ownsPixels_; }
  int32_t FilterMethod() const { return filterMethod_; }
  int32_t AntialiasMethod() const { return antialiasMethod_; }
  int32_t ColourKey() const { return colourKey_; }
  int32_t PseudoTransparency() const { return pseudoTransparency_; }
  uint8_t DitherLevel() const { return ditherLevel_; }
  int32_t OwnFactorsSet() const { return ownFactorsSet_; }
  float RedFactor() const { return redFactor_; }
  float GreenFactor() const { return greenFactor_; }
  float BlueFactor() const { return blueFactor_; }
  const uint8_t* BlueTable() const { return blueTable_; }
  const uint8_t* GreenTable() const { return greenTable_; }
  const uint8_t* RedTable() const { return redTable_; }
  const uint8_t* KeyedBlueTable() const { return keyedBlueTable_; }
  const uint8_t* KeyedGreenTable() const { return keyedGreenTable_; }
  const uint8_t* KeyedRedTable() const { return keyedRedTable_; }

  // Formats a failure into this thread's message buffer (cut to fit) and returns it.
  static const char* Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
  // The frame drivers; each returns 0.
  int its_Render32(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
  int its_Render24(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
  int its_Render16(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
  int its_Render15(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
  int its_Render32Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);
  int its_Render24Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);
  int its_Render16Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);
  int its_Render15Filtered(uint8_t* dest, uint32_t pitch, const uint32_t* frame, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);

  void its_BuildTables();
  void its_CopyFrom(const TEXIMAGE& other);

  float blueFactor_ = 1.0f;
  float greenFactor_ = 1.0f;
  float redFactor_ = 1.0f;
  int32_t ownFactorsSet_ = 0;
  int32_t antialiasMethod_ = 0;
  int32_t colourKey_ = 0;
  int32_t pseudoTransparency_ = 0;
  uint8_t ditherLevel_ = 0;
  int32_t filterMethod_ = 1;
  uint32_t imageWidth_ = 0;
  uint32_t imageHeight_ = 0;
  uint32_t frameWidth_ = 0;
  uint32_t frameHeight_ = 0;
  int32_t ownsPixels_ = 1;
  const uint32_t* pixels_ = nullptr;
  // The block behind pixels_ when this image owns it.
  std::unique_ptr<uint32_t[]> ownedPixels_;
  uint8_t blueTable_[kTableSize];
  uint8_t greenTable_[kTableSize];
  uint8_t redTable_[kTableSize];
  uint8_t keyedBlueTable_[kTableSize];
  uint8_t keyedGreenTable_[kTableSize];
  uint8_t keyedRedTable_[kTableSize];
};
