#include "game/engine_pending.h"

namespace pending {

// Does the least its callers need until the engine's activation lands: reports failure, so
// callers fall back as they would on a display that cannot be had.
long ActivateDevice(VELDRAKON&, HWND, unsigned, int, int, int, RECT*, int, int) { return -1; }

// Does the least its callers need until the engine's activation lands: nothing is active.
long ChangeRenderAttr(VELDRAKON&, int, int, RECT const*, int, int) { return -1; }

// Does the least its callers need until the engine's activation lands: never active.
long IsDeviceActive(VELDRAKON&) { return 0; }

// Does the least its callers need until the engine's render attributes land: not kept.
long SetAspectCorrection(VELDRAKON&, unsigned long) { return 0; }

// Does the least its callers need until the engine's render attributes land: not kept.
long SetGlobalGamma(VELDRAKON&, double, double, double) { return 0; }

// Does the least its callers need until the engine's clears land: nothing to clear.
long ClearBackRender(VELDRAKON&, unsigned char, unsigned char, unsigned char) { return 0; }

// Does the least its callers need until the engine's presentation lands: nothing is shown.
long Blt(VELDRAKON&, unsigned long) { return 0; }

}  // namespace pending
