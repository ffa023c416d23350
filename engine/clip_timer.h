// The video clip's watchdog timer; the clip player gives it its thread.
#pragma once

class VELDRAKON;

class VkClipTimer {
public:
  using Callback = void (*)(VELDRAKON* engine);
  void Bind(Callback callback, VELDRAKON* engine, unsigned intervalMs) {
    callback_ = callback;
    engine_ = engine;
    intervalMs_ = intervalMs;
  }
  unsigned IntervalMs() const { return intervalMs_; }

private:
  Callback callback_ = nullptr;
  VELDRAKON* engine_ = nullptr;
  unsigned intervalMs_ = 1500;
};
