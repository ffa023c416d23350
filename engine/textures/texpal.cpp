/*
 * Keeps one texture palette: an image cut into a grid of equal frames, a rectangle, offset and
 * disabled flag for each frame, and the settings that govern scaling, transparency, filtering and
 * gamma. Load empties the palette through Release, stores the settings, hands the block to the
 * image and sizes the per-frame arrays from the result; a failure on the way leaves an empty
 * palette. Setters returning int report whether a value changed, while those returning long,
 * SetPriority aside, give 0 or -1. GetState and SetState carry the settings through a plain
 * record, without the image or the per-frame flags.
 */
#include "engine/textures/texpal.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/log.h"
#include "engine/textures/filemapping.h"
#include "engine/textures/texture_layout.h"
#include "platform/surface.h"

namespace {

// One buffer per thread: the loader thread names palettes while the main thread draws.
thread_local char tNameBuffer[TEXPAL::kNameBufferSize];

double NotNegative(double v) { return v < 0.0 ? 0.0 : v; }

// Returns 1 when the field really changed, so a setter can join several results with | and tell
// its caller whether there is anything to redo.
template <typename T>
int Store(T& field, T value) {
  if (field == value) return 0;
  field = value;
  return 1;
}

const char* TransText(uint32_t method) {
  switch (method) {
    case TexPalValue::kTransColorKey: return " Normal transparency will be used.";
    case TexPalValue::kTransPseudo: return " Transparent psuedo transparency will be used.";
    case TexPalValue::kTransPseudoOpaque: return " Non transparent psuedo transparency will be used.";
    default: return " No transparency will be used.";
  }
}

}  // namespace

TEXPAL::TEXPAL() { access_.Create(this); }

TEXPAL::~TEXPAL() { Release(); }

void TEXPAL::its_SetName(const char* name) {
  // The text is assigned before the flag is set, so an allocation failure cannot leave a palette
  // that claims a name it does not hold.
  name_.assign(name);
  hasName_ = true;
}

// The result lives in a buffer shared by all palettes on this thread, so the next GetName call on
// a named palette overwrites it. A caller that needs two names at once must copy the first.
const char* TEXPAL::GetName() const {
  if (!hasName_) return nullptr;
  std::strncpy(tNameBuffer, name_.c_str(), kNameBufferSize - 1);
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
  tNameBuffer[kNameBufferSize - 1] = '\0';
  return tNameBuffer;
}

long TEXPAL::Load(const char* name, uint32_t index, const void* block, uint32_t length, uint32_t transType,
                  uint32_t widthTrips, uint32_t heightTrips, uint32_t cutOut, uint32_t disableAtCutOut,
                  std::shared_ptr<FILEMAPPING> mapping, int dump) {
  // An absent or empty block counts as success and leaves the present palette untouched, since
  // this comes before Release.
  if (block == nullptr || length == 0) return 0;
  Release();
  // Set after Release, which puts the dump flag back to 0.
  dumpOn_ = dump;
  index_ = index;
  if (name != nullptr) {
    try {
      its_SetName(name);
    } catch (const std::bad_alloc&) {
      VkLogError("[EXCEPTION] Out of memory: Could not allocate %ld bytes for tex pal name.",
                 static_cast<long>(std::strlen(name) + 1));
      // Nothing but the index and the dump flag has been stored since Release, so there is nothing
      // to undo here.
      return -1;
    }
  } else {
    VkLogWarning("[EXCEPTION] No name was given to texture palette %d.", static_cast<int>(index));
  }
  if (!TexPalValue::IsTrans(transType)) {
    VkLogWarning("Invalid transparency method was specified for tex pal ");
    if (hasName_) VkLogAppend("%d of \"%s\":", static_cast<int>(index), name_.c_str());
    VkLogAppend("\nNo transparency will be used for this texture palette.");
    // An unknown transparency method does not stop the load; it is replaced by none after the
    // warning.
    transType = TexPalValue::kTransNone;
  }
  transType_ = transType;
  disableAtCutOut_ = disableAtCutOut != 0 ? 1 : 0;
  // The low word is the low trip and the high word the high trip: widthTrips 0x00800020 gives a
  // zone from 32 to 128.
  SetScaleZone(widthTrips & 0xFFFF, widthTrips >> 16, heightTrips & 0xFFFF, heightTrips >> 16);
  // The cut-out is packed the other way round, width in the high word: 0x00100008 means 16 wide
  // and 8 high.
  cutOutWidth_ = static_cast<int32_t>(cutOut >> 16);
  cutOutHeight_ = static_cast<int32_t>(cutOut & 0xFFFF);
  // Dumped before the image is tried, so the settings reach the log even when the image is
  // refused.
  if (dump != 0) AppendSettingsDump(true);

  // With a mapping the image is asked to share the mapped pixels; without one it must copy them,
  // because the palette does not keep the caller's block.
  if (const char* refused = image_.SetImage(block, length, mapping ? 0 : 1)) {
    VkLogError("[EXCEPTION] Unable to load tex pal");
    if (hasName_)
      VkLogAppend(" %d of \"%s\": ", static_cast<int>(index), name_.c_str());
    else
      VkLogAppend(": ");
    VkLogAppend("%s", refused);
    // Release follows the logging because it clears the name used in the message.
    Release();
    return -1;
  }
  imageWidth_ = image_.GetWidth();
  imageHeight_ = image_.GetHeight();
  frameWidth_ = static_cast<int32_t>(image_.GetFrameWidth());
  frameHeight_ = static_cast<int32_t>(image_.GetFrameHeight());
  scaledFrameWidth_ = texWidth_ = frameWidth_;
  scaledFrameHeight_ = texHeight_ = frameHeight_;
  // Only whole frames count: an image 256 wide with frames 60 wide has 4 columns, and the last 16
  // pixels of each row belong to no frame. SetImage has refused zero frame sizes and frames larger
  // than the image, so both counts are at least 1.
  columns_ = static_cast<int32_t>(imageWidth_ / image_.GetFrameWidth());
  rows_ = static_cast<int32_t>(imageHeight_ / image_.GetFrameHeight());
  // Both factors are bounded by the pixels actually held, so the product fits.
  texCount_ = columns_ * rows_;
  try {
    // The three arrays hold one entry per frame and are indexed by frame number, so their size
    // must stay equal to texCount_.
    frameRects_.assign(static_cast<size_t>(texCount_), RECT{});
    texOffsets_.assign(static_cast<size_t>(texCount_), 0);
    texDisabled_.assign(static_cast<size_t>(texCount_), 0);
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: Could not allocate %d palette frame datas for tex pal %d of \"%s.\"",
               texCount_, static_cast<int>(index), hasName_ ? name_.c_str() : "");
    Release();
    return -1;
  }
  // The image may point into the mapped file, so the palette holds the mapping until Release. It
  // is taken over last, when nothing can fail any more.
  mapping_ = std::move(mapping);
  return 0;
}

// Empties the palette so that it can be loaded again. The image lets go of its pixels before the
// mapping behind them is dropped.
void TEXPAL::Release() {
  its_ReleaseSurface();
  frameRects_ = {};
  texOffsets_ = {};
  texDisabled_ = {};
  name_ = {};
  hasName_ = false;
  image_.FreePixels();
  mapping_.reset();
  its_ResetDefaults(true);
  // Going through the setter lets a locked filter survive a release or a reload; its_ResetDefaults
  // leaves filterMethod_ alone for this reason.
  SetFilterMethod(TexPalValue::kFilterNone);
}

// Everything back to the constructor's values except what outlives a reload: the load marks,
// the index, the filter lock, the memory priority, the file time and the auto-update callback.
void TEXPAL::its_ResetDefaults(bool keepPersistent) {
  imageWidth_ = imageHeight_ = 0;
  frameWidth_ = frameHeight_ = 0;
  scaledFrameWidth_ = scaledFrameHeight_ = 0;
  texWidth_ = texHeight_ = 0;
  columns_ = rows_ = texCount_ = 0;
  renderScaleX_ = renderScaleY_ = 1.0;
  scalerX_ = scalerY_ = 1.0;
  transType_ = TexPalValue::kTransNone;
  edgeCorrection_ = 0;
  ditherLevel_ = 0;
  for (double& z : scaleZone_) z = 0.0;
  cutOutWidth_ = cutOutHeight_ = 0;
  disableAtCutOut_ = 0;
  active_ = 0;
  disabled_ = 0;
  nullPalette_ = 0;
  widenByOne_ = heightenByOne_ = 0;
  colourKeyOn_ = 0;
  scaleTripped_ = 0;
  gammaRed_ = gammaGreen_ = gammaBlue_ = 1.0;
  const int32_t kDefaultLayout[5] = {0, 0, -1, 0, 1};
  std::memcpy(lastLayout_, kDefaultLayout, sizeof lastLayout_);
  surfaceBitDepth_ = 0;
  dumpOn_ = 0;
  if (keepPersistent) return;
  loadMarks_ = 0;
  index_ = 0;
  filterLock_ = 0;
  priority_ = -1;
  fileTime_ = FILETIME{};
  autoUpdate_ = nullptr;
  autoUpdateArgument_ = nullptr;
}

// Assignment first brings this palette back to full defaults, persistent fields included, then
// copies field by field. active_ and dumpOn_ are not taken from the source and stay 0.
TEXPAL& TEXPAL::operator=(const TEXPAL& source) {
  if (this == &source) return *this;
  Release();
  its_ResetDefaults(false);
  loadMarks_ = source.loadMarks_;
  imageWidth_ = source.imageWidth_;
  imageHeight_ = source.imageHeight_;
  frameWidth_ = source.frameWidth_;
  frameHeight_ = source.frameHeight_;
  scaledFrameWidth_ = source.scaledFrameWidth_;
  scaledFrameHeight_ = source.scaledFrameHeight_;
  texWidth_ = source.texWidth_;
  texHeight_ = source.texHeight_;
  columns_ = source.columns_;
  rows_ = source.rows_;
  texCount_ = source.texCount_;
  index_ = source.index_;
  renderScaleX_ = source.renderScaleX_;
  renderScaleY_ = source.renderScaleY_;
  scalerX_ = source.scalerX_;
  scalerY_ = source.scalerY_;
  // Filter and lock are copied directly, since SetFilterMethod would ignore the method if a lock
  // were already in place.
  filterMethod_ = source.filterMethod_;
  filterLock_ = source.filterLock_;
  transType_ = source.transType_;
  edgeCorrection_ = source.edgeCorrection_;
  ditherLevel_ = source.ditherLevel_;
  std::memcpy(scaleZone_, source.scaleZone_, sizeof scaleZone_);
  cutOutWidth_ = source.cutOutWidth_;
  cutOutHeight_ = source.cutOutHeight_;
  disableAtCutOut_ = source.disableAtCutOut_;
  disabled_ = source.disabled_;
  nullPalette_ = source.nullPalette_;
  priority_ = source.priority_;
  widenByOne_ = source.widenByOne_;
  heightenByOne_ = source.heightenByOne_;
  colourKeyOn_ = source.colourKeyOn_;
  scaleTripped_ = source.scaleTripped_;
  gammaRed_ = source.gammaRed_;
  gammaGreen_ = source.gammaGreen_;
  gammaBlue_ = source.gammaBlue_;
  std::memcpy(lastLayout_, source.lastLayout_, sizeof lastLayout_);
  // Sharing the mapping keeps the mapped pixels alive for this copy even after the source is
  // released, which matters when the image below copies just a pointer.
  mapping_ = source.mapping_;
  fileTime_ = source.fileTime_;
  autoUpdate_ = source.autoUpdate_;
  autoUpdateArgument_ = source.autoUpdateArgument_;
  surfaceBitDepth_ = source.surfaceBitDepth_;
  image_ = source.image_;
  // Image assignment reports no error, so lost pixels are recognised by comparing the two loaded
  // states.
  if (source.image_.IsLoaded() && !image_.IsLoaded()) {
    Release();
    VkLogError("[EXCEPTION] Out of memory: could not copy image data during tex pal copy.");
    return *this;
  }
  // The arrays may be partly copied when this fails, so the palette is emptied rather than left
  // with arrays that do not match texCount_.
  if (!its_CopyArrays(source)) Release();
  return *this;
}

// Stops at the first failed allocation and leaves what was copied so far, so the caller must
// release the palette on false. An unnamed source needs no branch, because the target's name was
// cleared beforehand.
bool TEXPAL::its_CopyArrays(const TEXPAL& source) {
  if (source.hasName_) {
    try {
      name_ = source.name_;
      hasName_ = true;
    } catch (const std::bad_alloc&) {
      VkLogError("[EXCEPTION] Out of memory: could not allocate %ld bytes for name copy during tex pal object copy.",
                 static_cast<long>(source.name_.size() + 1));
      return false;
    }
  }
  try {
    frameRects_ = source.frameRects_;
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: could create %ld rects during tex pal object copy.",
               static_cast<long>(source.frameRects_.size()));
    return false;
  }
  try {
    texOffsets_ = source.texOffsets_;
    texDisabled_ = source.texDisabled_;
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: could allocate %ld bytes during tex pal object copy.",
               static_cast<long>(source.texOffsets_.size() * sizeof(int32_t)));
    return false;
  }
  return true;
}

void TEXPAL::GetScalers(double* x, double* y) const {
  if (x != nullptr) *x = scalerX_;
  if (y != nullptr) *y = scalerY_;
}

void TEXPAL::GetScaleZone(double* lowWidth, double* highWidth, double* lowHeight, double* highHeight) const {
  // The order matches scaleZone_: low width, high width, low height, high height. A null pointer
  // skips that value.
  double* out[4] = {lowWidth, highWidth, lowHeight, highHeight};
  for (int i = 0; i < 4; ++i)
    if (out[i] != nullptr) *out[i] = scaleZone_[i];
}

void TEXPAL::GetPseudoTransCutOff(int32_t* width, int32_t* height, int32_t* flag) const {
  if (width != nullptr) *width = cutOutWidth_;
  if (height != nullptr) *height = cutOutHeight_;
  if (flag != nullptr) *flag = disableAtCutOut_;
}

void TEXPAL::GetGamma(double* red, double* green, double* blue) const {
  if (red != nullptr) *red = gammaRed_;
  if (green != nullptr) *green = gammaGreen_;
  if (blue != nullptr) *blue = gammaBlue_;
}

// Worked out from the current scaler at each call; the stored scaledFrameWidth_ is not read, so
// the two can differ after SetScalers.
int32_t TEXPAL::GetScaledFrameWidth() const { return texlayout::FloorPixels(frameWidth_ * scalerX_); }

int32_t TEXPAL::GetScaledFrameHeight() const { return texlayout::FloorPixels(frameHeight_ * scalerY_); }

// A negative scaler is stored as 0 rather than refused: (-2, 0.5) becomes (0, 0.5). Both values
// are stored before the results are joined, so a change in the first cannot skip the second.
int TEXPAL::SetScalers(double x, double y) {
  const int a = Store(scalerX_, NotNegative(x));
  const int b = Store(scalerY_, NotNegative(y));
  return a | b;
}

int TEXPAL::SetScaleZone(double lowWidth, double highWidth, double lowHeight, double highHeight) {
  const double lw = NotNegative(lowWidth), lh = NotNegative(lowHeight);
  // A high trip below its low trip is raised to it, so a zone is never inverted: widths (64, 32)
  // are stored as (64, 64). Equal trips on both axes are what the settings dump reports as no
  // clipping.
  const double hw = std::max(NotNegative(highWidth), lw), hh = std::max(NotNegative(highHeight), lh);
  const double zone[4] = {lw, hw, lh, hh};
  int changed = 0;
  for (int i = 0; i < 4; ++i) changed |= Store(scaleZone_[i], zone[i]);
  return changed;
}

int TEXPAL::SetPseudoTransCutOff(int32_t width, int32_t height, int32_t flag) {
  const int a = Store(cutOutWidth_, width);
  const int b = Store(cutOutHeight_, height);
  // Flags are reduced to 0 or 1 before the comparison, so going from 1 to 5 is not reported as a
  // change. The sizes are stored as given, without limits.
  const int c = Store(disableAtCutOut_, flag != 0 ? 1 : 0);
  return a | b | c;
}

// Only the palette's own factors are stored; the image and its channel tables are not touched
// here.
int TEXPAL::SetGamma(double red, double green, double blue) {
  const int a = Store(gammaRed_, NotNegative(red));
  const int b = Store(gammaGreen_, NotNegative(green));
  const int c = Store(gammaBlue_, NotNegative(blue));
  return a | b | c;
}

int TEXPAL::EnableEdgeCorrection(int flag) { return Store(edgeCorrection_, flag != 0 ? 1 : 0); }

int TEXPAL::SetDitherLevel(uint32_t level) {
  // Levels above the maximum are cut to it, so asking twice for too high a level reports a change
  // at most once.
  return Store(ditherLevel_, level > TexPalValue::kMaxDitherLevel ? TexPalValue::kMaxDitherLevel : level);
}

// The palette-wide switch leaves the per-frame flags as they are and does not call the auto-update
// callback, unlike the per-frame calls below.
int TEXPAL::Enable() { return Store(disabled_, 0); }

int TEXPAL::Disable() { return Store(disabled_, 1); }

long TEXPAL::SetTransType(uint32_t method) {
  if (TexPalValue::IsTrans(method)) {
    transType_ = method;
    return 0;
  }
  VkLogWarning("[EXCEPTION] Invalid transparency method was specified: no transparency will be used.");
  // An invalid method still replaces the old one, with none, so -1 does not mean that the setting
  // was kept.
  transType_ = TexPalValue::kTransNone;
  return -1;
}

long TEXPAL::SetFilterMethod(uint32_t method) {
  // While the lock is set, a request is ignored and reported as success, without even checking the
  // method.
  if (filterLock_ != 0) return 0;
  if (TexPalValue::IsFilter(method)) {
    filterMethod_ = method;
    return 0;
  }
  VkLogWarning("[EXCEPTION] Invalid filter method was specified: no filtering will be used.");
  filterMethod_ = TexPalValue::kFilterNone;
  return -1;
}

// Hands back the old priority, which lets a caller restore it later.
int32_t TEXPAL::SetPriority(int32_t priority) {
  const int32_t previous = priority_;
  priority_ = priority;
  return previous;
}

long TEXPAL::CallAutoUpdate(int flag) {
  return autoUpdate_ != nullptr ? autoUpdate_(this, flag, autoUpdateArgument_) : 0;
}

int TEXPAL::IsTextureEnabled(uint32_t k) const {
  if (k >= static_cast<uint32_t>(texCount_)) return 0;
  // Without a flag array no frame has been disabled, so each valid frame counts as enabled.
  if (texDisabled_.empty()) return 1;
  return texDisabled_[k] == 0 ? 1 : 0;
}

int TEXPAL::EnableTexture(uint32_t k) {
  if (nullPalette_ != 0 || k >= static_cast<uint32_t>(texCount_) || texDisabled_.empty() || texDisabled_[k] == 0)
    return 0;
  texDisabled_[k] = 0;
  // The callback runs after the flag has changed, so it sees the new state; it is skipped while
  // the whole palette is disabled.
  if (disabled_ == 0) CallAutoUpdate(0);
  return 1;
}

int TEXPAL::DisableAllTextures() {
  if (nullPalette_ != 0 || texCount_ <= 0) return 0;
  if (texDisabled_.empty()) {
    try {
      // New flags start at 0 so that the loop below sees a change and the callback is made.
      texDisabled_.assign(static_cast<size_t>(texCount_), 0);
    } catch (const std::bad_alloc&) {
      VkLogError("[EXCEPTION] Out of memory: could not allocate %ld bytes in DisableTexture().",
                 static_cast<long>(texCount_ * sizeof(int32_t)));
      return 0;
    }
  }
  int changed = 0;
  for (int32_t& flag : texDisabled_) changed |= Store(flag, 1);
  // One callback covers all the frames, and there is none if they were all disabled already.
  if (changed != 0 && disabled_ == 0) CallAutoUpdate(0);
  return changed;
}

void TEXPAL::GetState(TexPalState* out) const {
  if (out == nullptr) return;
  out->disabled = disabled_;
  out->cutOutWidth = cutOutWidth_;
  out->cutOutHeight = cutOutHeight_;
  out->disableAtCutOut = disableAtCutOut_;
  out->transType = transType_;
  out->filterMethod = filterMethod_;
  out->filterLock = filterLock_;
  out->gammaRed = gammaRed_;
  out->gammaGreen = gammaGreen_;
  out->gammaBlue = gammaBlue_;
  out->scalerX = scalerX_;
  out->scalerY = scalerY_;
  std::memcpy(out->scaleZone, scaleZone_, sizeof scaleZone_);
  out->edgeCorrection = edgeCorrection_;
  out->ditherLevel = ditherLevel_;
  out->index = index_;
  // The name is cut to the record's buffer, and an unnamed palette is written as an empty text,
  // which SetState turns back into no name.
  std::strncpy(out->name, hasName_ ? name_.c_str() : "", TexPalState::kNameSize - 1);
  out->name[TexPalState::kNameSize - 1] = '\0';
  out->priority = priority_;
  out->autoUpdate = autoUpdate_;
  out->autoUpdateArgument = autoUpdateArgument_;
  out->loadMarks = loadMarks_;
}

// Most values pass through the ordinary setters, so a record filled by hand gets the same limits
// and fallbacks; an unknown transparency method becomes none without making this call fail.
long TEXPAL::SetState(const TexPalState& s) {
  disabled_ = s.disabled != 0 ? 1 : 0;
  SetPseudoTransCutOff(s.cutOutWidth, s.cutOutHeight, s.disableAtCutOut);
  SetTransType(s.transType);
  // The old lock must be lifted first, or SetFilterMethod would ignore the record's filter; the
  // record's own lock is applied after it.
  filterLock_ = 0;
  SetFilterMethod(s.filterMethod);
  LockFilterMethod(s.filterLock);
  SetGamma(s.gammaRed, s.gammaGreen, s.gammaBlue);
  SetScalers(s.scalerX, s.scalerY);
  SetScaleZone(s.scaleZone[0], s.scaleZone[1], s.scaleZone[2], s.scaleZone[3]);
  EnableEdgeCorrection(s.edgeCorrection);
  SetDitherLevel(s.ditherLevel);
  index_ = s.index;
  priority_ = s.priority;
  SetAutoUpdate(s.autoUpdate, s.autoUpdateArgument);
  loadMarks_ = s.loadMarks;
  // The record's name is cut to its buffer however it was filled.
  const size_t length = strnlen(s.name, TexPalState::kNameSize - 1);
  try {
    name_.assign(s.name, length);
    hasName_ = length > 0;
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: Could not allocate %ld bytes for a palette name in SetState().",
               static_cast<long>(length + 1));
    // Everything but the name has been applied by now, so -1 means a missing name change, not an
    // unchanged palette.
    return -1;
  }
  return 0;
}

// Writes the settings as a continuation of the current log entry. fileForm, which Load passes as
// true, adds a verdict on whether the cut-out fits the transparency method.
void TEXPAL::AppendSettingsDump(bool fileForm) const {
  VkLogAppend("%s", TransText(transType_));
  if (scaleZone_[0] == scaleZone_[1] && scaleZone_[2] == scaleZone_[3]) {
    VkLogAppend("\n    No scale clipping.");
  } else {
    // The casts drop fractions, so a trip of 63.9 is logged as 63.
    VkLogAppend("\n    Low  width/height scale trip:   (%ld, %ld)", static_cast<long>(scaleZone_[0]),
                static_cast<long>(scaleZone_[2]));
    VkLogAppend("\n    High width/height scale trip:   (%ld, %ld)", static_cast<long>(scaleZone_[1]),
                static_cast<long>(scaleZone_[3]));
  }
  // The dump ends here when both cut-out sizes are 0; one non-zero size is enough to print the
  // rest.
  if (cutOutWidth_ == 0 && cutOutHeight_ == 0) return;
  VkLogAppend("\n    Low psuedo cut out width/height:(%ld, %ld)", static_cast<long>(cutOutWidth_),
              static_cast<long>(cutOutHeight_));
  const bool pseudo = transType_ == TexPalValue::kTransPseudo || transType_ == TexPalValue::kTransPseudoOpaque;
  // Without fileForm, a cut-out on a palette with no pseudo transparency is described by the
  // disable or remain-active line instead.
  if (fileForm && !pseudo)
    VkLogAppend(
        "\n    THE FORMAT OF THIS TEXTURE FILE IS INVALID: cannot have psuedo cutout if psuedo transparency is not "
        "selected.");
  else if (disableAtCutOut_ != 0)
    VkLogAppend("\n    This texture will be disabled at cut out.");
  else
    VkLogAppend("\n    This texture will remain active at cut out.");
}
