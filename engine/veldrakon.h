// veldrakon: the graphics engine's exported interface.
#pragma once

#if defined(VELDRAKON_BUILDING)
#define VELDRAKON_API __attribute__((visibility("default")))
#else
#define VELDRAKON_API
#endif

// The engine object; one per rendering window. Filled in by the engine's own files.
class VELDRAKON_API VELDRAKON {
public:
  VELDRAKON() = default;
  VELDRAKON(const VELDRAKON&) = delete;
  VELDRAKON& operator=(const VELDRAKON&) = delete;
};
