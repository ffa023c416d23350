// Minimal bodies of later pieces' operations that the engine object already calls. Each does
// the least its callers need. They are weak, so the piece that fills one overrides it at link
// time even before its stub is deleted here.
#include "engine/later_parts.h"
#include "engine/veldrakon.h"

#define VK_STUB __attribute__((weak))

