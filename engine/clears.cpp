// Screen clears, the discarding of a frame's queued drawing, and the layers' GDI drawing.
#include "engine/layer.h"
#include "engine/line_queue.h"
#include "engine/log.h"

long VELDRAKON::ClearVBltr() {
  for (auto& layer : its_Layers)
    if (layer->lines) layer->lines->Clear();
  its_ClearAllVHDC();
  return kVkOk;
}

// Layer device contexts are not recorded yet, so there is none to close.
void VELDRAKON::its_ClearAllVHDC() {
  for (auto& layer : its_Layers) layer->dc = nullptr;
}
