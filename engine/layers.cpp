// Layers: creation, insertion, swapping and removal keeping all per-layer data in step, and the
// camera, clip and enable operations.
#include <new>

#include "engine/coordinates.h"
#include "engine/layer.h"
#include "engine/line_queue.h"
#include "engine/log.h"
#include "platform/gdi.h"

namespace {
// Passing this count only brings a warning; the layers are still created.
constexpr long kLargeLayerCount = 100;
}

VkLayer::VkLayer() = default;

// A layer removed in the middle of a frame still holds its recording.
VkLayer::~VkLayer() {
  if (!dc) return;
  if (font) {
    plat::SelectObject(dc, plat::GetStockObject(SYSTEM_FONT));
    plat::DeleteObject(font);
  }
  // Closing a recording yields a metafile handle that must be deleted in turn, even though nothing
  // will play it.
  if (HENHMETAFILE meta = plat::CloseEnhMetaFile(dc)) plat::DeleteEnhMetaFile(meta);
}

namespace {

// Gives null when memory runs out instead of throwing; both callers test for it and turn it into
// bad_alloc. The view starts as the whole render area, which matches insets of 0.
std::unique_ptr<VkLayer> NewLayer(long renderWidth, long renderHeight) {
  auto layer = std::unique_ptr<VkLayer>(new (std::nothrow) VkLayer());
  if (layer) layer->view = RECT{0, 0, renderWidth, renderHeight};
  return layer;
}

}  // namespace

// Closing the recordings first means failures are logged with their layer number, and the
// destructors then find no context. its_NumLayers is not touched, so the caller has to set it to
// 0.
void VELDRAKON::its_DeleteAllLayers() {
  its_ClearAllVHDC();
  its_Layers.clear();
}

// Replaces all layers with n new ones. The old ones go in every case: 0 is a plain request to
// delete them, a negative n deletes them and reports an error, and running out of memory leaves no
// layers at all.
long VELDRAKON::CreateLayers(long n) {
  if (n == 0) {
    its_ReleaseClip();
    its_DeleteAllLayers();
    its_NumLayers = 0;
    return kVkOk;
  }
  if (n < 0) {
    VkLogError("Cannot create %ld layers: all existing layers will be deleted.", n);
    its_ReleaseClip();
    its_DeleteAllLayers();
    its_NumLayers = 0;
    return kVkBadValue;
  }
  if (n > kLargeLayerCount) VkLogWarning("Number of layers to be created is abnormally large (%ld.)", n);
  // The clip's layer goes with the old layers, and the clip with it.
  its_ReleaseClip();
  its_DeleteAllLayers();
  // Zeroed before the allocation, so the count agrees with the empty its_Layers if that fails.
  its_NumLayers = 0;
  // Built aside and moved in only when complete. If one allocation fails, the layers made so far
  // are freed with this vector.
  std::vector<std::unique_ptr<VkLayer>> layers;
  try {
    // A count past what a vector can hold would throw length_error out of reserve.
    if (static_cast<unsigned long>(n) > layers.max_size()) throw std::bad_alloc();
    layers.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
      layers.push_back(NewLayer(its_RenderWidth, its_RenderHeight));
      if (!layers.back()) throw std::bad_alloc();
    }
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: could not create %ld layers.", n);
    return kVkOutOfMemory;
  }
  its_Layers = std::move(layers);
  its_NumLayers = n;
  // Keeps the highest count reached; removing layers does not lower it.
  if (its_NumLayers > its_MaxLayers) its_MaxLayers = its_NumLayers;
  return kVkOk;
}

// Puts a new layer at the index and moves that layer and those above it up by one. An index equal
// to the count, or kVkTopLayer, adds it on top.
long VELDRAKON::InsertLayer(long index) {
  if (index == kVkTopLayer) index = its_NumLayers;
  if (index < 0 || index > its_NumLayers) {
    VkLogError("InsertLayer() cannot insert the specified layer: Invalid params.");
    return kVkBadLayer;
  }
  std::unique_ptr<VkLayer> layer = NewLayer(its_RenderWidth, its_RenderHeight);
  try {
    if (!layer) throw std::bad_alloc();
    // A new layer inserted into an ideal area 480 high starts with its camera at y 479.
    layer->cameraY = static_cast<double>(its_IdealHeight - 1);
    its_Layers.insert(its_Layers.begin() + index, std::move(layer));
  } catch (const std::bad_alloc&) {
    VkLogError("[EXCEPTION] Out of memory: not enough memory to add a new layer.");
    return kVkOutOfMemory;
  }
  // The clip stays with its layer, not with its number: a clip on layer 2 belongs to layer 3 after
  // an insertion at 1. This runs only after the insertion succeeded.
  if (its_ClipLayer >= index) ++its_ClipLayer;
  ++its_NumLayers;
  if (its_NumLayers > its_MaxLayers) its_MaxLayers = its_NumLayers;
  return kVkOk;
}

// Exchanges the two owning pointers, so lines, sprites, tiles, camera, clip insets and any open
// recording move together and no layer object changes its address.
long VELDRAKON::SwapLayers(long a, long b) {
  if (a == kVkTopLayer) a = its_NumLayers - 1;
  if (b == kVkTopLayer) b = its_NumLayers - 1;
  if (a < 0 || a >= its_NumLayers) {
    VkLogError("SwapLayers() failed: the first layer given (%ld) is invalid.", a);
    return kVkBadLayer;
  }
  if (b < 0 || b >= its_NumLayers) {
    VkLogError("SwapLayers() failed: the second layer given (%ld) is invalid.", b);
    return kVkBadLayer;
  }
  if (a == b) {
    VkLogError(
        "SwapLayers() failed: the two given layer references (%ld, %ld) are the same: cannot swap a layer with "
        "itself.",
        a, b);
    return kVkBadValue;
  }
  // The clip layer's number follows its layer to the new place.
  if (its_ClipLayer == a)
    its_ClipLayer = b;
  else if (its_ClipLayer == b)
    its_ClipLayer = a;
  std::swap(its_Layers[static_cast<size_t>(a)], its_Layers[static_cast<size_t>(b)]);
  return kVkOk;
}

long VELDRAKON::RemoveLayer(long index, int) {
  if (its_NumLayers < 1) {
    // With no layers, the two special values fail without a message, while a plain number is
    // logged.
    if (index == kVkAllLayers || index == kVkTopLayer) return kVkBadLayer;
    if (index < 0)
      VkLogError("RemoveLayer() was passed an invalid layer (%ld)", index);
    else
      VkLogError("RemoveLayer() cannot remove layer %ld: no layers are created.", index);
    return kVkBadLayer;
  }
  if (index == kVkAllLayers) {
    its_ReleaseClip();
    its_DeleteAllLayers();
    its_NumLayers = 0;
    return kVkOk;
  }
  if (index == kVkTopLayer) index = its_NumLayers - 1;
  if (index < 0 || index >= its_NumLayers) {
    VkLogError("RemoveLayer() cannot remove layer %ld: the layer does not exist.", index);
    return kVkBadLayer;
  }
  // The erase below relies on the vector and the count being in step, so a mismatch stops the
  // removal before anything changes.
  if (static_cast<long>(its_Layers.size()) != its_NumLayers) {
    VkLogError("[EXCEPTION] Could not remove layer %ld: layer data is corrupted.", index);
    return kVkFailed;
  }
  // Destroys the layer at once; its destructor closes a recording that is still open.
  its_Layers.erase(its_Layers.begin() + index);
  --its_NumLayers;
  // A clip on the removed layer is released. One on a higher layer moves down with it: removing
  // layer 2 turns a clip layer of 4 into 3.
  if (its_ClipLayer == index)
    its_ReleaseClip();
  else if (its_ClipLayer > index)
    --its_ClipLayer;
  return kVkOk;
}

long VELDRAKON::SetCameraPos(long layer, double x, double y) {
  long first = layer, last = layer;
  // kVkAllLayers is handled here only when layers exist; otherwise it goes to its_ResolveLayer
  // like any other value.
  if (layer == kVkAllLayers && its_NumLayers > 0) {
    first = 0;
    last = its_NumLayers - 1;
  } else if (its_ResolveLayer(layer, "SetCameraPos() was passed an invalid layer (%ld.)",
                              "SetCameraPos() was passed an invalid layer", &first) != kVkOk) {
    return kVkBadLayer;
  } else {
    last = first;
  }
  for (long i = first; i <= last; ++i) {
    VkLayer& l = *its_Layers[static_cast<size_t>(i)];
    l.cameraX = x;
    l.cameraY = y;
  }
  return kVkOk;
}

long VELDRAKON::SetCameraPos(long layer, int x, int y) { return SetCameraPos(layer, double(x), double(y)); }
long VELDRAKON::SetCameraPos(long layer, long x, long y) { return SetCameraPos(layer, double(x), double(y)); }
long VELDRAKON::SetCameraPos(long layer, float x, float y) { return SetCameraPos(layer, double(x), double(y)); }

long VELDRAKON::GetCameraPos(long layer, double* x, double* y) {
  long index = 0;
  if (its_ResolveLayer(layer, "GetCameraPos() was passed an invalid layer (%ld.)",
                       "GetCameraPos() was passed an invalid layer", &index) != kVkOk)
    return kVkBadLayer;
  const VkLayer& l = *its_Layers[static_cast<size_t>(index)];
  // Either pointer may be null when the caller wants just one coordinate.
  if (x) *x = l.cameraX;
  if (y) *y = l.cameraY;
  return kVkOk;
}

long VELDRAKON::GetCameraPos(long layer, long* x, long* y) {
  double dx = 0, dy = 0;
  const long r = GetCameraPos(layer, &dx, &dy);
  if (r != kVkOk) return r;
  if (x) *x = VkTrunc(dx);
  if (y) *y = VkTrunc(dy);
  return kVkOk;
}

long VELDRAKON::GetCameraPos(long layer, float* x, float* y) {
  double dx = 0, dy = 0;
  const long r = GetCameraPos(layer, &dx, &dy);
  if (r != kVkOk) return r;
  // The fraction is cut off toward zero in this overload too: a camera at -2.7 is reported as -2.
  // Only the double overload gives the exact position.
  if (x) *x = static_cast<float>(std::trunc(dx));
  if (y) *y = static_cast<float>(std::trunc(dy));
  return kVkOk;
}

namespace {

// Insets limited to the ideal area, and a pair that meets or crosses pulled apart.
void ClampInsets(float* top, float* left, float* bottom, float* right, long idealW, long idealH) {
  // Brings one inset into the range from 0 to size - 1: on a size of 480, an inset of 500 becomes
  // 479 and -3 becomes 0.
  auto clamp = [](float* v, long size) {
    if (*v < 0) *v = 0;
    if (*v >= static_cast<float>(size)) *v = static_cast<float>(size - 1);
  };
  clamp(top, idealH);
  clamp(bottom, idealH);
  clamp(left, idealW);
  clamp(right, idealW);
  // The larger inset gives way until one unit is left between the two. On a height of 480, top 300
  // and bottom 200 add up to 500, so top becomes 480 - 200 - 1 = 279. The earlier clamping keeps
  // that result from going below 0.
  auto separate = [](float* a, float* b, long size) {
    if (*a + *b < static_cast<float>(size)) return;
    if (*a <= *b)
      *b = static_cast<float>(size) - *a - 1;
    else
      *a = static_cast<float>(size) - *b - 1;
  };
  separate(top, bottom, idealH);
  separate(left, right, idealW);
}

// At least one pixel high and wide.
void KeepVisible(long* low, long* high, long size) {
  // On a size of 240, a range from 120 to 120 becomes 120 to 121, while one that starts at 240
  // becomes the last pixel, 239 to 240.
  if (*high - *low >= 1) return;
  if (*low >= size) {
    *low = size - 1;
    *high = size;
  } else {
    *high = *low + 1;
  }
}

}  // namespace

// Sets the clip of one layer or all of them from insets in ideal units, measured inward from each
// edge. The insets are stored for GetDC, which clips in ideal units, next to the view in render
// pixels. An invalid layer leaves everything unchanged.
long VELDRAKON::ClipLayer(long layer, float top, float left, float bottom, float right) {
  long first = 0, last = -1;
  if (its_NumLayers > 0) {
    if (layer >= its_NumLayers) {
      VkLogError("ClipLayer() cannot clip layer %d: only %d layers exist.", static_cast<int>(layer),
                 static_cast<int>(its_NumLayers));
      return kVkBadLayer;
    }
    if (layer == kVkAllLayers) {
      last = its_NumLayers - 1;
    } else if (layer == kVkTopLayer) {
      first = last = its_NumLayers - 1;
    } else if (layer < 0) {
      VkLogError("ClipLayer() was passed an invalid layer.");
      return kVkBadLayer;
    } else {
      first = last = layer;
    }
  } else {
    if (layer == kVkAllLayers || layer == kVkTopLayer) return kVkBadLayer;
    if (layer >= 0)
      VkLogError("ClipLayer() cannot clip layer %ld: no layers are created.", layer);
    else
      VkLogError("ClipLayer() was passed an invalid layer (%ld)", layer);
    return kVkBadLayer;
  }
  ClampInsets(&top, &left, &bottom, &right, its_IdealWidth, its_IdealHeight);
  RECT v;
  v.top = VkTrunc(static_cast<double>(top) * its_ScaleY);
  v.left = VkTrunc(static_cast<double>(left) * its_ScaleX);
  // Bottom and right are distances from the far edge: at a vertical scale of 2 and a render height
  // of 960, top 10 and bottom 20 give a view from 20 to 920.
  v.bottom = its_RenderHeight - VkTrunc(static_cast<double>(bottom) * its_ScaleY);
  v.right = its_RenderWidth - VkTrunc(static_cast<double>(right) * its_ScaleX);
  KeepVisible(&v.top, &v.bottom, its_RenderHeight);
  KeepVisible(&v.left, &v.right, its_RenderWidth);
  for (long i = first; i <= last; ++i) {
    VkLayer& l = *its_Layers[static_cast<size_t>(i)];
    l.insetTop = top;
    l.insetLeft = left;
    l.insetBottom = bottom;
    l.insetRight = right;
    l.view = v;
  }
  return kVkOk;
}

long VELDRAKON::ClipLayer(long layer, int top, int left, int bottom, int right) {
  return ClipLayer(layer, float(top), float(left), float(bottom), float(right));
}

namespace {
// The messages are format strings with fixed arguments: noLayers and negativeNoLayers take one
// long, tooHigh takes two ints, and negative takes none.
struct EnableTexts {
  const char* noLayers;
  const char* tooHigh;
  const char* negative;
  const char* negativeNoLayers;
};
}  // namespace

// Shared by EnableLayer and DisableLayer, which differ only in the value and the texts. The
// special values are sorted out before the range checks, and an invalid layer changes nothing.
static long SetEnabled(std::vector<std::unique_ptr<VkLayer>>& layers, long count, long layer, int on,
                       const EnableTexts& t) {
  if (count < 1) {
    if (layer == kVkAllLayers || layer == kVkTopLayer) return kVkBadLayer;
    if (layer >= 0)
      VkLogError(t.noLayers, layer);
    else
      VkLogError(t.negativeNoLayers, layer);
    return kVkBadLayer;
  }
  long first = layer, last = layer;
  if (layer == kVkAllLayers) {
    first = 0;
    last = count - 1;
  } else if (layer == kVkTopLayer) {
    first = last = count - 1;
  } else if (layer >= count) {
    VkLogError(t.tooHigh, static_cast<int>(layer), static_cast<int>(count));
    return kVkBadLayer;
  } else if (layer < 0) {
    VkLogError("%s", t.negative);
    return kVkBadLayer;
  }
  for (long i = first; i <= last; ++i) layers[static_cast<size_t>(i)]->enabled = on;
  return kVkOk;
}

// A disabled layer is passed over by its_ComposeLayers and cannot count as the covering layer. Its
// tiles, camera and clip stay as they are for a later EnableLayer.
long VELDRAKON::DisableLayer(long layer) {
  static const EnableTexts texts{"DisableLayer() cannot disable layer %ld: no layers are created.",
                                 "Cannot disable layer %d: only %d layers exist.",
                                 "DisableLayer() was passed an invalid layer.",
                                 "DisableLayer() was passed an invalid layer (%ld)"};
  return SetEnabled(its_Layers, its_NumLayers, layer, 0, texts);
}

long VELDRAKON::EnableLayer(long layer) {
  static const EnableTexts texts{
      "EnableLayer() cannot enable layer %ld: no layers are created.", "Cannot enable layer %d: only %d layers exist.",
      "EnableLayer() was passed an invalid layer.", "EnableLayer() was passed an invalid layer (%ld)"};
  return SetEnabled(its_Layers, its_NumLayers, layer, 1, texts);
}

// A plain query that logs nothing: an invalid layer, or no layers at all, answers 0. For
// kVkAllLayers one enabled layer is enough for a 1, so that answer does not mean that all are
// enabled.
long VELDRAKON::IsLayerEnabled(long layer) {
  if (its_NumLayers < 1) return 0;
  if (layer == kVkAllLayers) {
    for (const auto& l : its_Layers)
      if (l->enabled) return 1;
    return 0;
  }
  if (layer == kVkTopLayer) layer = its_NumLayers - 1;
  if (layer < 0 || layer >= its_NumLayers) return 0;
  return its_Layers[static_cast<size_t>(layer)]->enabled ? 1 : 0;
}
