// Drawing the clip's current frame into the back buffer while its layer is composed.
#include <cmath>

#include "engine/clip_rects.h"
#include "engine/clip_state.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/watch_timer.h"

namespace {

// How long a failed frame blit waits for the frame before its one retry.
constexpr uint32_t kCompletionWaitMs = 100;

}  // namespace

// With no clip its_ClipLayer is -1, so no layer index from 0 up matches. The blit's result is
// dropped here.
void VELDRAKON::its_BltLayerClip(long layer) {
  if (layer != its_ClipLayer) return;
  its_BltClip(&its_Layers[static_cast<size_t>(layer)]->view);
}

// Returns 0 only when both blits fail; having nothing to draw counts as 1.
long VELDRAKON::its_BltClip(RECT* view) {
  VkClipCall call(*this);
  VkClipState& c = call.clip();
  if (!c.playing || !c.stream) return 1;
  its_ClipTimer->Kick();
  plat::VideoClip& stream = *c.stream;
  // A pending start wins over a pending resume and clears both. A paused clip is rewound but not
  // run.
  if (c.startPending) {
    if (!c.paused) stream.Run();
    stream.Seek(0);
    c.startPending = 0;
    c.resumePending = 0;
  } else if (c.resumePending) {
    if (!c.paused) stream.Run();
    c.resumePending = 0;
  }
  plat::VideoResult r = stream.Update(0);
  if (r == plat::VideoResult::DecodeFailed)
    VkLogWarning("The clip \"%s\" cannot be decoded any further: it ends here.", c.fileName.c_str());
  // A decode failure ends even a looping clip. The count is set after the release, which zeroes
  // it.
  if (r == plat::VideoResult::EndOfStream || r == plat::VideoResult::DecodeFailed) {
    if (!c.loop || r == plat::VideoResult::DecodeFailed) {
      its_ReleaseClipLocked();
      c.iterations = 1;
      return 1;
    }
    // The second update fetches a frame from the start, so this pass does not draw the old one.
    stream.Seek(0);
    ++c.iterations;
    stream.Update(0);
  }
  // The stream has already advanced by here, so a clip without a view still moves on.
  if (!view || !its_BackBuffer) return 1;
  const VkClipPlacement placement{c.x, c.y, c.width, c.height};
  RECT dst, src;
  if (!VkClipRects(placement, its_ScaleX, its_ScaleY, stream.Width(), stream.Height(), *view, &dst, &src)) return 1;
  its_ReleaseScreenAccess();
  if (plat::Succeeded(its_BackBuffer->Blt(&dst, stream.Frame(), &src))) return 1;
  stream.CompletionStatus(kCompletionWaitMs);
  return plat::Succeeded(its_BackBuffer->Blt(&dst, stream.Frame(), &src)) ? 1 : 0;
}
