// Engine calls the shell makes whose engine side is not built yet. Each stands in under
// namespace `pending` with the engine method's name and the engine object as first argument;
// once the engine defines the method, the call becomes engine.Method(...) again.
#pragma once
#include "engine/veldrakon.h"
#include "platform/win_types.h"

namespace pending {

long ActivateDevice(VELDRAKON& engine, HWND window, unsigned device, int mode, int idealWidth, int idealHeight,
                    RECT* rect, int clear, int backBuffers);
long ChangeRenderAttr(VELDRAKON& engine, int idealWidth, int idealHeight, RECT const* rect, int clear, int step);
long IsDeviceActive(VELDRAKON& engine);
long SetAspectCorrection(VELDRAKON& engine, unsigned long method);
long SetGlobalGamma(VELDRAKON& engine, double r, double g, double b);
long ClearBackRender(VELDRAKON& engine, unsigned char r, unsigned char g, unsigned char b);
long Blt(VELDRAKON& engine, unsigned long flags);

}  // namespace pending
