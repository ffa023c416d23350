// TEXPAL: one texture palette — a 32-bit source image cut into equal frames, the settings that
// say how those frames become textures of the display's format, and (once activated) the
// surface that holds the converted textures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/file_time.h"
#include "engine/textures/teximage.h"
#include "engine/veldrakon.h"
#include "platform/win_types.h"

class FILEMAPPING;
class TEXPAL;
namespace plat {
class Display;
class Surface;
}  // namespace plat

// Called when a palette must be rebuilt: (palette, flag, argument); flag 0 deactivates.
using TexPalAutoUpdateFn = long (*)(TEXPAL* palette, int flag, void* argument);

// Internal values of the settings (the public constants map onto these).
namespace TexPalValue {
constexpr uint32_t kFilterBicubic1 = 1;
constexpr uint32_t kFilterBicubic2 = 2;
constexpr uint32_t kFilterNone = 4;
constexpr uint32_t kFilterBilinear = 8;
constexpr uint32_t kTransNone = 1;
constexpr uint32_t kTransColorKey = 2;
constexpr uint32_t kTransPseudo = 4;
constexpr uint32_t kTransPseudoOpaque = 8;
constexpr uint32_t kMarkSourceMissing = 1;
constexpr uint32_t kMarkInvalidForcedFilter = 2;
constexpr uint32_t kMarkEngineCopy = 4;
constexpr uint32_t kMaxDitherLevel = 8;
constexpr bool IsFilter(uint32_t v) { return v == 1 || v == 2 || v == 4 || v == 8; }
constexpr bool IsTrans(uint32_t v) { return v == 1 || v == 2 || v == 4 || v == 8; }
}  // namespace TexPalValue

// The settings kept across a reload of a group.
struct TexPalState {
  static constexpr size_t kNameSize = 260;
  int32_t disabled = 0;
  int32_t cutOutWidth = 0, cutOutHeight = 0, disableAtCutOut = 0;
  uint32_t transType = TexPalValue::kTransNone;
  uint32_t filterMethod = TexPalValue::kFilterNone;
  int32_t filterLock = 0;
  double gammaRed = 1.0, gammaGreen = 1.0, gammaBlue = 1.0;
  double scalerX = 1.0, scalerY = 1.0;
  double scaleZone[4] = {0, 0, 0, 0};
  int32_t edgeCorrection = 0;
  uint32_t ditherLevel = 0;
  uint32_t index = 0;
  char name[kNameSize] = {};
  int32_t priority = -1;
  TexPalAutoUpdateFn autoUpdate = nullptr;
  void* autoUpdateArgument = nullptr;
  uint32_t loadMarks = 0;
};

class VELDRAKON_API TEXPAL {
public:
  static constexpr size_t kNameBufferSize = 256;

  TEXPAL();
  ~TEXPAL();
  TEXPAL(const TEXPAL&) = delete;
  // Copies settings, sizes, per-texture arrays and pixels (owned pixels are duplicated); the copy
  // is inactive. On a failed allocation the copy ends empty and the failure is logged.
  TEXPAL& operator=(const TEXPAL& source);

  // 0, or -1 (logged). mapping is the shared file the pixels stay in, or null to copy them.
  long Load(const char* name, uint32_t index, const void* block, uint32_t length, uint32_t transType,
            uint32_t widthTrips, uint32_t heightTrips, uint32_t cutOut, uint32_t disableAtCutOut,
            std::shared_ptr<FILEMAPPING> mapping, int dump);
  void Release();

  int32_t GetFrameWidth() const { return frameWidth_; }
  int32_t GetFrameHeight() const { return frameHeight_; }
  int32_t GetTexWidth() const { return texWidth_; }
  int32_t GetTexHeight() const { return texHeight_; }
  int32_t GetNumTextures() const { return texCount_; }
  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }
  uint32_t GetImageWidth() const { return imageWidth_; }
  uint32_t GetImageHeight() const { return imageHeight_; }
  uint32_t GetIndex() const { return index_; }
  uint32_t GetTransType() const { return transType_; }
  uint32_t GetFilterMethod() const { return filterMethod_; }
  int32_t IsFilterLocked() const { return filterLock_; }
  uint32_t GetDitherLevel() const { return ditherLevel_; }
  int32_t GetPriority() const { return priority_; }
  int32_t GetEdgeCorrection() const { return edgeCorrection_; }
  void GetScalers(double* x, double* y) const;
  void GetScaleZone(double* lowWidth, double* highWidth, double* lowHeight, double* highHeight) const;
  void GetPseudoTransCutOff(int32_t* width, int32_t* height, int32_t* flag) const;
  void GetGamma(double* red, double* green, double* blue) const;
  double GetRenderScaleX() const { return renderScaleX_; }
  double GetRenderScaleY() const { return renderScaleY_; }
  int IsNullPalette() const { return nullPalette_; }
  int IsScaleTripped() const { return scaleTripped_; }
  int IsActive() const { return active_; }
  int IsDisabled() const { return disabled_; }
  FILETIME GetFileTime() const { return fileTime_; }
  FILEMAPPING* GetFileMapping() const { return mapping_.get(); }
  const std::shared_ptr<FILEMAPPING>& SharedFileMapping() const { return mapping_; }
  // The name in this thread's buffer (at most 255 characters), or null without a name.
  const char* GetName() const;
  int32_t GetScaledFrameWidth() const;
  int32_t GetScaledFrameHeight() const;
  uint32_t GetLoadMarks() const { return loadMarks_; }
  void SetLoadMarks(uint32_t marks) { loadMarks_ = marks; }
  TexPalAutoUpdateFn GetAutoUpdate() const { return autoUpdate_; }
  void* GetAutoUpdateArgument() const { return autoUpdateArgument_; }
  const TEXIMAGE& Image() const { return image_; }
  // A palette without pixels (an empty record) has nothing to convert: it is drawn as off.
  bool HasPixels() const { return image_.IsLoaded() != 0; }

  // 1 when the value changed, else 0.
  int SetScalers(double x, double y);
  int SetScaleZone(double lowWidth, double highWidth, double lowHeight, double highHeight);
  int SetPseudoTransCutOff(int32_t width, int32_t height, int32_t flag);
  int SetGamma(double red, double green, double blue);
  int EnableEdgeCorrection(int flag);
  int SetDitherLevel(uint32_t level);
  int Enable();
  int Disable();

  long SetTransType(uint32_t method);
  long SetFilterMethod(uint32_t method);
  void LockFilterMethod(int lock) { filterLock_ = lock != 0 ? 1 : 0; }
  int32_t SetPriority(int32_t priority);
  double SetRenderScaleX(double v) { return renderScaleX_ = v; }
  double SetRenderScaleY(double v) { return renderScaleY_ = v; }
  void SetFileTime(FILETIME t) { fileTime_ = t; }
  void SetAutoUpdate(TexPalAutoUpdateFn callback, void* argument) {
    autoUpdate_ = callback;
    autoUpdateArgument_ = argument;
  }
  long CallAutoUpdate(int flag);

  int IsTextureEnabled(uint32_t k) const;
  int EnableTexture(uint32_t k);
  int DisableAllTextures();

  void GetState(TexPalState* out) const;
  long SetState(const TexPalState& state);

  // Surfaces (texture_surfaces.cpp, null_palette.cpp): 0, or -1 (logged).
  long Activate(plat::Display* device, plat::Surface* target, double renderScaleX, double renderScaleY,
                int videoMemoryAllowed);
  long CreateNullPalette(plat::Display* device, plat::Surface* target, int32_t count, int32_t width, int32_t height,
                         double renderScaleX, double renderScaleY);
  void Deactivate();
  long RestoreTexture();
  // Moves the palette to system memory (software rotation and stretching, direct access); 0,
  // or -1 after logging `failure` (nothing more when it is null).
  long MoveToSystemMemory(const char* failure);
  // The palette's direct-access object, after moving the palette to system memory.
  ___DIRECTTEXACCESS___* CreateAccessTexture();
  plat::Surface* Surface() const { return surface_.get(); }
  plat::Surface* Target() const { return target_; }
  const RECT& FrameRect(uint32_t k) const { return frameRects_[k]; }
  size_t FrameRectCount() const { return frameRects_.size(); }
  int32_t TextureOffset(uint32_t k) const { return texOffsets_[k]; }
  int32_t GetCellWidth() const { return scaledFrameWidth_ + widenByOne_; }
  int32_t GetCellHeight() const { return scaledFrameHeight_ + heightenByOne_; }
  int32_t GetActiveScaledWidth() const { return scaledFrameWidth_; }
  int32_t GetActiveScaledHeight() const { return scaledFrameHeight_; }
  int IsWidened() const { return widenByOne_; }
  int IsHeightened() const { return heightenByOne_; }
  int IsColourKeyOn() const { return colourKeyOn_; }
  uint32_t GetSurfaceBitDepth() const { return surfaceBitDepth_; }

  // Blits into the target of the last activation (texture_blit.cpp): 0 drawn or clipped away,
  // -1 target lost or failed.
  long BltTex(uint32_t k, long x, long y);
  long BltTexExtended(uint32_t k, long x, long y, uint8_t edges);
  long BltTexClipped(uint32_t k, long x, long y, const RECT* clip, const RECT* inset);
  long BltTexClippedExtended(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, const RECT* inset);
  long BltTexStretch(uint32_t k, const RECT* dest, const RECT* clip, const RECT* inset);
  long BltTexRotate(uint32_t k, long x, long y, int angle, const RECT* clip, const RECT* inset);
  // Whether a tile blit of texture k at (x, y), edges and clip (null: unclipped) as the two
  // blits above take them, is sure to copy every pixel of *dst onto the target as it stands:
  // an opaque palette of real textures, both surfaces drawable, the rectangles on them. Asks no
  // random texture and changes nothing. False when it might leave a pixel of *dst unwritten;
  // *dst is empty when the clip leaves nothing to copy.
  bool CopiesOpaquely(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, RECT* dst) const;
  // The rectangles of a tile blit of texture k (edges and clip as the two tile blits take
  // them) when it is a plain copy of a real texture between drawable-looking surfaces: 1 with
  // *src and *dst, 0 when the clip leaves nothing, -1 when only the blit itself can tell.
  int PlainTileRects(uint32_t k, long x, long y, uint8_t edges, const RECT* clip, RECT* src, RECT* dst) const;
  // Whether its tile blits can be plain copies at all: both surfaces there, real textures.
  bool MakesPlainTiles() const { return surface_ && target_ != nullptr && scaleTripped_ == 0 && nullPalette_ == 0; }
  // 1 when drawn, 0 on failure (logged).
  int StretchToDC(uint32_t k, HDC dc, const RECT* dest, const RECT* source);

  // The texture-load dump lines of this palette's transparency, scale zone and cut-out.
  // fileForm: a cut-out without pseudo transparency is reported as a fault of the file.
  void AppendSettingsDump(bool fileForm) const;

private:
  void its_ResetDefaults(bool keepPersistent);
  bool its_CopyArrays(const TEXPAL& source);
  void its_SetName(const char* name);

  uint32_t loadMarks_ = 0;
  uint32_t imageWidth_ = 0, imageHeight_ = 0;
  int32_t frameWidth_ = 0, frameHeight_ = 0;
  int32_t scaledFrameWidth_ = 0, scaledFrameHeight_ = 0;
  int32_t texWidth_ = 0, texHeight_ = 0;
  int32_t columns_ = 0, rows_ = 0, texCount_ = 0;
  uint32_t index_ = 0;
  std::vector<RECT> frameRects_;
  double renderScaleX_ = 1.0, renderScaleY_ = 1.0;
  double scalerX_ = 1.0, scalerY_ = 1.0;
  uint32_t filterMethod_ = TexPalValue::kFilterNone;
  int32_t filterLock_ = 0;
  uint32_t transType_ = TexPalValue::kTransNone;
  int32_t edgeCorrection_ = 0;
  uint32_t ditherLevel_ = 0;
  std::string name_;
  bool hasName_ = false;
  double scaleZone_[4] = {0, 0, 0, 0};
  int32_t cutOutWidth_ = 0, cutOutHeight_ = 0;
  int32_t disableAtCutOut_ = 0;
  int32_t active_ = 0;
  int32_t disabled_ = 0;
  int32_t nullPalette_ = 0;
  int32_t priority_ = -1;
  int32_t widenByOne_ = 0, heightenByOne_ = 0;
  int32_t colourKeyOn_ = 0;
  int32_t scaleTripped_ = 0;
  double gammaRed_ = 1.0, gammaGreen_ = 1.0, gammaBlue_ = 1.0;
  TEXIMAGE image_;
  int32_t lastLayout_[5] = {0, 0, -1, 0, 1};
  // Shared by every palette, handle copy and group that uses the file's pixels; the last
  // owner to let go frees the file's buffer.
  std::shared_ptr<FILEMAPPING> mapping_;
  FILETIME fileTime_{};
  TexPalAutoUpdateFn autoUpdate_ = nullptr;
  void* autoUpdateArgument_ = nullptr;  // pointer-sized: it carries the engine object
  uint32_t surfaceBitDepth_ = 0;
  std::vector<int32_t> texOffsets_;
  std::vector<int32_t> texDisabled_;  // empty: every texture enabled
  int dumpOn_ = 0;
  // The converted textures side by side, and the device and render target they were made for.
  std::unique_ptr<plat::Surface> surface_;
  plat::Display* device_ = nullptr;
  plat::Surface* target_ = nullptr;
  bool drawnOff_ = false;  // the last activation drew the palette disabled: 1 by 1 black frames
  ___DIRECTTEXACCESS___ access_;

  void its_ReleaseSurface();
  // Scaled frame size, texture size and the scale-tripped flag for the stored render scales.
  void its_ComputeSizes();
  long its_CreateSurface(int32_t width, int32_t height, bool videoMemory);
  long its_RenderTextures(bool restoring);
  void its_CopyEdges(uint8_t* bits, long pitch, const RECT& r) const;
  void its_LogLayout(int32_t columns, int32_t rows, int32_t empty, int32_t active, bool off, int32_t surfaceWidth,
                     int32_t surfaceHeight);
  long its_BltRect(const RECT& dst, const RECT& src, int form);
  // The rectangles of a tile blit of the texture whose frame is `frame` at (x, y); fitted: cut
  // to clip and inset as the clipped blits are. False when the cut leaves nothing.
  bool its_TileRects(const RECT& frame, long x, long y, uint8_t edges, bool fitted, const RECT* clip, const RECT* inset,
                     RECT* src, RECT* dst) const;
  long its_PickTexture(uint32_t k) const;
};
