// An effects system with the match's pools, without sprites (particles then live only as long
// as their rules give them without frames), at a fixed game time that the test moves on.
#pragma once
#include <gtest/gtest.h>

#include "base/frame_clock.h"
#include "game/effect_system.h"
#include "game/effects/particle.h"
#include "game/effects/particle_emitter.h"

namespace effects_test {

inline constexpr int8_t kMatchFactor = 16;
inline constexpr double kFrameSeconds = 1.0 / 60;

class Effects : public testing::Test {
protected:
  void SetUp() override {
    GameTime = 100;
    ASSERT_TRUE(effects.Init(kMatchFactor, {}));
  }
  void TearDown() override { GameTime = savedTime_; }
  void Frame() {
    effects.Update();
    GameTime += kFrameSeconds;
  }
  // The running emitter started last.
  const ParticleEmitter* Newest() const { return effects.FirstActive(); }

  EffectSystem effects;

private:
  double savedTime_ = GameTime;
};

}  // namespace effects_test
