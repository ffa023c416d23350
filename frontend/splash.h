// Splash: the two start-up logos shown before the menus, each fading in, holding and fading
// out by its texture gamma.
#pragma once
#include <cstdint>

class VELDRAKON;
class ___VKSPRITE___;

// The logos' two texture groups, the first ids the program draws from its engine.
struct SplashGroupIdPair {
  long first = 0, second = 0;
  bool drawn = false;
};
extern SplashGroupIdPair SplashGroupIds;
// Draws the two ids, once in the program's life; later calls keep them.
void DrawSplashGroupIds(VELDRAKON& engine);

class Splash {
public:
  explicit Splash(VELDRAKON& engine);
  // One step: 0 while running, 1 when finished.
  int Run();

  struct Logo {
    long group = 0;
    ___VKSPRITE___* sprite = nullptr;
    float brightness = 0;
    float fade = 1;
    double holdDeadline = 0;  // game-clock seconds
  };
  const Logo& FirstLogo() const { return logos_[0]; }
  const Logo& SecondLogo() const { return logos_[1]; }

private:
  enum State : uint8_t { kFirstLogo = 0, kSecondLogo = 2, kFinished = 3 };
  struct Timing;
  void LoadLogo(Logo& logo, const char* file, unsigned long caps);
  // One step of a logo's fades; true once it has faded out.
  bool StepLogo(Logo& logo, const Timing& timing);
  void TearDown();

  VELDRAKON& engine_;
  State state_ = kFirstLogo;
  bool tornDown_ = false;
  Logo logos_[2];
};
