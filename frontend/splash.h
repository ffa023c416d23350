// Splash: the two start-up logos shown before the menus.
#pragma once

class VELDRAKON;

class Splash {
public:
  explicit Splash(VELDRAKON& engine);
  // One step: 0 while running, 1 when finished.
  int Run();

private:
  double startTime_ = -1;
};
