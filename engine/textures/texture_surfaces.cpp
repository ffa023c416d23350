// Activation of a texture palette: the on-screen size of its textures, one surface of the
// target's format holding every enabled texture in a grid of cells, the conversion of each
// frame into its cell, and the edge copies that keep tiles seamless at fractional scales.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/textures/texpal.h"
#include "engine/textures/texture_layout.h"
#include "platform/surface.h"

namespace {

// Source-image transparency methods: bit 0 colour key, bit 1 pseudo transparency.
constexpr int32_t kImageNone = 0, kImageKey = 1, kImagePseudo = 2, kImageBoth = 3;

// What a transparency method comes down to: the method given to the image, whether blits use the
// colour key, and whether the whole palette is drawn as off.
struct Transparency {
  int32_t image;
  bool key;
  bool off;
};

// The pseudo methods depend on the scaled size. Above the cut-out they blend; at or below it they
// fall back to the plain key or to none, and the palette goes off only if disableAtCutOut asks for
// it. The plain colour key ignores the size.
Transparency ChooseTransparency(uint32_t method, bool aboveCutOut, bool disableAtCutOut) {
  switch (method) {
    case TexPalValue::kTransColorKey: return {kImageKey, true, false};
    case TexPalValue::kTransPseudo:
      if (aboveCutOut) return {kImageBoth, true, false};
      return {kImageKey, true, disableAtCutOut};
    case TexPalValue::kTransPseudoOpaque:
      if (aboveCutOut) return {kImagePseudo, false, false};
      return {kImageNone, false, disableAtCutOut};
    default: return {kImageNone, false, false};
  }
}

// Methods not listed here fall back to 1.
int32_t ImageFilter(uint32_t method) {
  switch (method) {
    case TexPalValue::kFilterBicubic1: return 4;
    case TexPalValue::kFilterBicubic2: return 8;
    case TexPalValue::kFilterBilinear: return 2;
    default: return 1;
  }
}

// Keeps a double representable as a positive float: 0 and negative values become FLT_MIN, and huge
// ones FLT_MAX instead of infinity.
double FloatRange(double v) { return std::clamp(v, static_cast<double>(FLT_MIN), static_cast<double>(FLT_MAX)); }

// The log formats print the name with %s, which must not be given a null pointer.
const char* NameOf(const TEXPAL& p) {
  const char* n = p.GetName();
  return n != nullptr ? n : "";
}

}  // namespace

// Also clears device_ and target_, so Activate can set them only after calling this.
void TEXPAL::its_ReleaseSurface() {
  // A lock would outlive the pixels it points at.
  access_.ReleaseAllAccess();
  surface_.reset();
  drawnOff_ = false;
  active_ = 0;
  nullPalette_ = 0;
  device_ = nullptr;
  target_ = nullptr;
}

// Works from the frame size and scales alone, so it also replaces the 1 by 1 size that an off
// activation stores.
void TEXPAL::its_ComputeSizes() {
  texlayout::SizeInput in;
  in.frameWidth = frameWidth_;
  in.frameHeight = frameHeight_;
  in.scalerX = scalerX_;
  in.scalerY = scalerY_;
  in.renderScaleX = renderScaleX_;
  in.renderScaleY = renderScaleY_;
  std::copy(std::begin(scaleZone_), std::end(scaleZone_), in.zone);
  const texlayout::Sizes s = texlayout::ComputeSizes(in);
  scaledFrameWidth_ = s.scaledWidth;
  scaledFrameHeight_ = s.scaledHeight;
  texWidth_ = s.texWidth;
  texHeight_ = s.texHeight;
  scaleTripped_ = s.tripped ? 1 : 0;
}

// The sizes are recomputed because an off activation may have left them at 1 by 1.
void TEXPAL::Deactivate() {
  its_ComputeSizes();
  its_ReleaseSurface();
}

// Needs target_ set, as the surface takes its format. A failed request for video memory falls back
// to system memory; only when that fails too is the result -1, with surface_ left empty.
long TEXPAL::its_CreateSurface(int32_t width, int32_t height, bool videoMemory) {
  const plat::MemoryPlacement placement = videoMemory ? plat::MemoryPlacement::Video : plat::MemoryPlacement::System;
  plat::Result r = plat::CreateOffscreenSurface(width, height, target_->Format(), placement, &surface_);
  if (!plat::Succeeded(r))
    r = plat::CreateOffscreenSurface(width, height, target_->Format(), plat::MemoryPlacement::System, &surface_);
  if (!plat::Succeeded(r)) {
    VkLogError("[EXCEPTION] Cannot create tex pal #%d of \"%s\": ", static_cast<int>(index_), NameOf(*this));
    VkLogAppendPlatError(r);
    surface_.reset();
    return -1;
  }
  return 0;
}

// Writes to the log only when the layout, cell size or priority differs from the last one logged,
// so repeated activations stay quiet. The cell size is packed into one number: 64 by 32 gives 64 *
// 65536 + 32 = 4194336.
void TEXPAL::its_LogLayout(int32_t columns, int32_t rows, int32_t empty, int32_t active, bool off, int32_t surfaceWidth,
                           int32_t surfaceHeight) {
  const int32_t layout[5] = {columns, rows, active, GetCellWidth() << 16 | GetCellHeight(), priority_};
  if (std::equal(std::begin(layout), std::end(layout), std::begin(lastLayout_))) return;
  // Read before the copy below overwrites it; the tail of the message depends on whether the
  // priority changed.
  const int32_t previousPriority = lastLayout_[4];
  std::copy(std::begin(layout), std::end(layout), lastLayout_);
  if (off) {
    VkLogStatus("CP#%ld: %s: Deactivation.", static_cast<long>(index_), NameOf(*this));
    return;
  }
  VkLogStatus("CP#%ld: \"%s\" - Siz(%ldx%ld, Pix(%ldx%ld)) - Buf(%ld, %ld)", static_cast<long>(index_), NameOf(*this),
              static_cast<long>(columns), static_cast<long>(rows), static_cast<long>(GetCellWidth()),
              static_cast<long>(GetCellHeight()), static_cast<long>(surfaceWidth), static_cast<long>(surfaceHeight));
  VkLogAppend(image_.OwnsPixels() ? ": (BUFFERED)" : ": (NON-BUFFERED)");
  const long efficiency = std::lround(100.0 * (texCount_ - empty) / std::max(texCount_, 1));
  const long used = std::lround(100.0 * active / std::max(texCount_, 1));
  const char* tail = " - TF(%ld) - WS(%ld): Activation.";
  if (priority_ != previousPriority && priority_ == 1) tail = " - TF(%ld) - WS(%ld): Activation... MOVED TO VIDEO";
  if (priority_ != previousPriority && priority_ == 0) tail = " - TF(%ld) - WS(%ld): Activation... MOVED TO SYSTEM";
  VkLogStatus("      Efficiency(%ld%%) - Used(%ld%%)", efficiency, used);
  VkLogAppend(tail, static_cast<long>(texCount_), static_cast<long>(empty));
}

// Repeats the last column and row of r just outside it, so the cell must have room there. With
// r.right at 64, column 63 is copied to column 64.
void TEXPAL::its_CopyEdges(uint8_t* bits, long pitch, const RECT& r) const {
  const int bpp = static_cast<int>(surface_->Format().BytesPerPixel());
  if (widenByOne_ != 0) {
    for (long y = r.top; y < r.bottom; ++y) {
      uint8_t* row = bits + y * pitch;
      std::memcpy(row + r.right * bpp, row + (r.right - 1) * bpp, static_cast<size_t>(bpp));
    }
  }
  if (heightenByOne_ != 0) {
    // Done after the columns and over the full cell width, so the last row's copied column pixel
    // goes along into the corner.
    const size_t bytes = static_cast<size_t>(GetCellWidth()) * static_cast<size_t>(bpp);
    std::memcpy(bits + r.bottom * pitch + r.left * bpp, bits + (r.bottom - 1) * pitch + r.left * bpp, bytes);
  }
}

// Converts the enabled textures into their cells under a single lock, so frameRects_ must be laid
// out first. Only a failed lock returns -1; a texture the image refuses is logged and skipped, and
// the others still go in. The restoring flag changes just the wording of the log.
long TEXPAL::its_RenderTextures(bool restoring) {
  void* locked = nullptr;
  long pitch = 0;
  const plat::Result r = surface_->Lock(nullptr, &locked, &pitch);
  if (!plat::Succeeded(r) || locked == nullptr) {
    // A lock that succeeded without giving a pointer is still held and has to be released.
    if (plat::Succeeded(r)) surface_->Unlock();
    VkLogError("[EXCEPTION] Could not create texture: direct texture access is not functioning correctly.");
    return -1;
  }
  auto* bits = static_cast<uint8_t*>(locked);
  for (int32_t k = 0; k < texCount_; ++k) {
    if (IsTextureEnabled(static_cast<uint32_t>(k)) == 0) continue;
    const RECT& cell = frameRects_[static_cast<size_t>(k)];
    if (cell.right <= cell.left) continue;  // left over after the last row
    const char* refused = image_.Render(bits, static_cast<uint32_t>(pitch), surfaceBitDepth_, cell.left, cell.top,
                                        cell.right, cell.bottom, static_cast<uint32_t>(k));
    if (refused != nullptr) {
      if (restoring)
        VkLogError("[ EXCEPTION] Could not restore texture #%d in tex pal #%d of \"%s\": %s ", k,
                   static_cast<int>(index_), NameOf(*this), refused);
      else
        VkLogError("[EXCEPTION] Cannot create texture #%d in tex pal #%d of \"%s\": %s", k, static_cast<int>(index_),
                   NameOf(*this), refused);
      continue;
    }
    its_CopyEdges(bits, pitch, cell);
  }
  surface_->Unlock();
  return 0;
}

// Rebuilds the palette for a target: sizes and edge copies, image settings, grid, surface, cells,
// then pixels. The order matters, as each step reads members set by those before it. A null device
// or target is refused before anything changes, so an earlier surface survives that; later
// failures leave the palette without a surface.
long TEXPAL::Activate(plat::Display* device, plat::Surface* target, double renderScaleX, double renderScaleY,
                      int videoMemoryAllowed) {
  // A record without pixels has nothing to convert; it is drawn as off rather than failing
  // the frame's creation of every palette after it.
  const bool empty = !HasPixels();
  if (device == nullptr) {
    VkLogError("[EXCEPTION] Cannot create tex pal #%d of \"%s\": a rendering device was not specified.",
               static_cast<int>(index_), NameOf(*this));
    return -1;
  }
  if (target == nullptr) {
    VkLogError("[EXCEPTION] Cannot create tex pal #%d of \"%s\": no blitting destination was specified.",
               static_cast<int>(index_), NameOf(*this));
    return -1;
  }
  const int32_t W = target->Width(), H = target->Height();
  renderScaleX_ = renderScaleX;
  renderScaleY_ = renderScaleY;
  its_ComputeSizes();
  texlayout::SizeInput in;
  in.frameWidth = frameWidth_;
  in.frameHeight = frameHeight_;
  in.scalerX = scalerX_;
  in.scalerY = scalerY_;
  in.renderScaleX = renderScaleX;
  in.renderScaleY = renderScaleY;
  std::copy(std::begin(scaleZone_), std::end(scaleZone_), in.zone);
  // its_ComputeSizes keeps its result to itself, and the edge decision needs the whole of it, so
  // it is computed again from the same inputs.
  const texlayout::Sizes sizes = texlayout::ComputeSizes(in);
  const texlayout::EdgeCopies edges = texlayout::DecideEdgeCopies(sizes, in, W, H);
  widenByOne_ = edges.widen ? 1 : 0;
  heightenByOne_ = edges.heighten ? 1 : 0;
  // Clears the members device_ and target_, but the parameters are copies, so a caller may pass
  // those very members, as MoveToSystemMemory does.
  its_ReleaseSurface();

  // Both sides must exceed the cut-out: a width equal to cutOutWidth_ counts as not above it.
  const bool above = scaledFrameWidth_ > cutOutWidth_ && scaledFrameHeight_ > cutOutHeight_;
  const Transparency t = ChooseTransparency(transType_, above, disableAtCutOut_ != 0);
  colourKeyOn_ = t.key ? 1 : 0;
  image_.SetTransparencyMethod(t.image);
  image_.SetFilterMethod(ImageFilter(filterMethod_));
  image_.SetAntialiasMethod(edgeCorrection_ != 0 ? 1 : 0);
  image_.SetDitherLevel(static_cast<uint8_t>(ditherLevel_));
  gammaRed_ = FloatRange(gammaRed_);
  gammaGreen_ = FloatRange(gammaGreen_);
  gammaBlue_ = FloatRange(gammaBlue_);
  image_.SetGamma(static_cast<float>(gammaRed_), static_cast<float>(gammaGreen_), static_cast<float>(gammaBlue_));

  int32_t active = 0;
  for (int32_t k = 0; k < texCount_; ++k) active += IsTextureEnabled(static_cast<uint32_t>(k));
  bool off = disabled_ != 0 || t.off || empty;
  // With no texture enabled the palette is off; the count set here then only reaches the log,
  // since an off palette skips the layout search.
  if (active == 0) {
    off = true;
    active = texCount_;
  }
  if (off) {
    // An off palette shrinks to one keyed pixel without edge copies. This has to come before the
    // cell size is read below.
    scaledFrameWidth_ = scaledFrameHeight_ = 1;
    widenByOne_ = heightenByOne_ = 0;
    colourKeyOn_ = 1;
  }
  // Set after the release, which clears both, and before its_CreateSurface, which reads the
  // target's format.
  device_ = device;
  target_ = target;
  const int32_t bpp = target->Format().BytesPerPixel();
  const int32_t cellW = GetCellWidth(), cellH = GetCellHeight();
  const int32_t gap = texlayout::CellGap(bpp, cellW);
  const texlayout::Grid grid =
      off ? texlayout::Grid{1, 1, 0} : texlayout::SearchLayout(active, cellW, cellH, gap, W, H);
  const int32_t surfaceW = texlayout::SurfaceWidth(grid, cellW, gap), surfaceH = texlayout::SurfaceHeight(grid, cellH);
  its_LogLayout(grid.columns, grid.rows, grid.empty, active, off, surfaceW, surfaceH);

  // Video memory needs all of these at once: a nonzero priority, a surface no wider than the
  // target, a target itself outside system memory, the caller's permission and a palette that is
  // not off.
  const bool video = priority_ != 0 && surfaceW <= W && target->Placement() != plat::MemoryPlacement::System &&
                     videoMemoryAllowed != 0 && !off;
  // its_CreateSurface has already dropped the surface on failure, so only the two pointers are
  // left to clear.
  if (its_CreateSurface(surfaceW, surfaceH, video) != 0) {
    device_ = nullptr;
    target_ = nullptr;
    return -1;
  }
  const int depth = surface_->Format().depth;
  if (depth != 15 && depth != 16 && depth != 24 && depth != 32) {
    VkLogError("[EXCEPTION] Cannot create tex pal #%d of \"%s\": %d is an unsupported bit depth.",
               static_cast<int>(index_), NameOf(*this), depth);
    its_ReleaseSurface();
    return -1;
  }
  surfaceBitDepth_ = static_cast<uint32_t>(depth);
  drawnOff_ = off;
  if (off) {
    // Every index leads to the single pixel, so drawing any texture of an off palette stays inside
    // the surface. A failed fill is only warned about, and the palette still counts as active.
    std::fill(frameRects_.begin(), frameRects_.end(), RECT{0, 0, 1, 1});
    std::fill(texOffsets_.begin(), texOffsets_.end(), 0);
    const plat::Result r = surface_->Fill(nullptr, 0);
    if (!plat::Succeeded(r)) {
      VkLogWarning("[EXCEPTION] Could not clear disabled texture palette \"%s\": ", NameOf(*this));
      VkLogAppendPlatError(r);
    }
    active_ = 1;
    return 0;
  }
  int32_t cell = 0;
  const long pitch = surface_->Pitch();
  for (int32_t k = 0; k < texCount_; ++k) {
    RECT& rect = frameRects_[static_cast<size_t>(k)];
    int32_t& offset = texOffsets_[static_cast<size_t>(k)];
    // Cells go to enabled textures in index order; a disabled one uses none up.
    const bool placed = IsTextureEnabled(static_cast<uint32_t>(k)) != 0 && cell < grid.columns * grid.rows;
    if (!placed) {
      // Points at the first cell, so the rectangle still lies within the surface.
      rect = RECT{0, 0, scaledFrameWidth_, scaledFrameHeight_};
      offset = 0;
      continue;
    }
    const int32_t c = cell % grid.columns, r = cell / grid.columns;
    // With 4 columns, cells of 65 by 65 and a gap of 3, cell 5 is column 1, row 1: left 68, top
    // 65. At a pitch of 1088 and 4 bytes per pixel its offset is 65 * 1088 + 68 * 4 = 70992. A
    // 64-wide texture ends at 132, leaving column 132 for the edge copy.
    const long left = long{c} * (cellW + gap), top = long{r} * cellH;
    rect = RECT{left, top, left + scaledFrameWidth_, top + scaledFrameHeight_};
    offset = static_cast<int32_t>(top * pitch + left * bpp);
    ++cell;
  }
  if (its_RenderTextures(false) != 0) {
    its_ReleaseSurface();
    return -1;
  }
  active_ = 1;
  return 0;
}

// Gets the surface back and then redraws its pixels: a fill of 0 when the palette was drawn as
// off, otherwise a fresh conversion, skipped for a null palette or one without pixels. Returns -1
// only when there is no surface or its restore fails.
long TEXPAL::RestoreTexture() {
  if (!surface_ || !plat::Succeeded(surface_->Restore())) return -1;
  if (drawnOff_)
    surface_->Fill(nullptr, 0);
  else if (nullPalette_ == 0 && HasPixels())
    its_RenderTextures(true);
  return 0;
}

// Clearing priority_ is what forces system memory, even though Activate is told that video is
// allowed. An inactive palette just records the choice for its next activation, and once priority_
// is 0 further calls return at once.
long TEXPAL::MoveToSystemMemory(const char* failure) {
  if (priority_ == 0) return 0;
  priority_ = 0;
  if (active_ == 0) return 0;
  if (Activate(device_, target_, renderScaleX_, renderScaleY_, 1) != 0) {
    if (failure != nullptr) VkLogError("%s", failure);
    return -1;
  }
  return 0;
}

___DIRECTTEXACCESS___* TEXPAL::CreateAccessTexture() {
  // Comes before the pointer is handed out because a reactivation goes through its_ReleaseSurface,
  // which ends all access held through access_. The returned object is a member of the palette, so
  // the caller must not delete it.
  MoveToSystemMemory("[EXCEPTION] Could not create texture for direct access.");
  return &access_;
}
